// PhysicalMaterialExtensionData2: a new object, the first-record rule of SetMaterialProperty, types outside
// 0..7, the output record of MaterialProperty, deep copies and assignment. The map is inspected directly.
#include <material_extension_data/physical_material_extension_data2.h>

#include "material_internals.h"
#include "material_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using QEL::UTF16String;
using QEL::ValueNotSpecified;
using QEL::ValueSpecified;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;
using QEL::MaterialExtensionData::Testing::EntriesOf;
using QEL::MaterialExtensionData::Testing::Entry;
using QEL::MaterialExtensionData::Testing::NameOf;
using QEL::MaterialExtensionData::Testing::Property;
using QEL::MaterialExtensionData::Testing::RecordAddressOf;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

// Turns a plain number into the enum type, so that a test can loop over types and pass numbers
// outside 0..7, such as -1 or 8.
Type AsType(int value) { return static_cast<Type>(value); }

TEST(PhysicalMaterialExtensionData2, NewObjectIsEmptyAndLeavesTheOutputAlone) {
    const PhysicalMaterialExtensionData2 object;
    EXPECT_TRUE(object.MaterialName().IsEmpty());
    EXPECT_TRUE(EntriesOf(object).empty());
    // Types 0 to 7 and one neighbour on each side, so that a miss is checked both inside and just
    // outside the range.
    for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, -1, 8}) {
        // The record is refilled for each type with a value and unit unlike the defaults. A lookup
        // that reset its output on a miss would turn 12.5 into 0 and empty the unit, which a
        // default record would not show.
        PhysicalMaterialProperty out = Property(12.5, u"left as it was");
        EXPECT_EQ(object.MaterialProperty(AsType(type), out), ValueNotSpecified) << type;
        EXPECT_EQ(out.physicalMaterialValue, 12.5) << type;
        EXPECT_EQ(out.physicalMaterialUnit, UTF16String(u"left as it was")) << type;
    }
}

TEST(PhysicalMaterialExtensionData2, FirstRecordOfATypeIsKept) {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    // Both later records differ from the first in value and unit, so an overwrite of either field
    // would be seen. The last one, zero with an empty unit, shows that such a record does not
    // clear an entry either.
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(2700, u"g/cm^3"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(0, u""));

    PhysicalMaterialProperty out;
    ASSERT_EQ(object.MaterialProperty(PhysicalMaterialExtensionData2::Density, out), ValueSpecified);
    EXPECT_EQ(out.physicalMaterialValue, 7850);
    EXPECT_EQ(out.physicalMaterialUnit, UTF16String(u"kg/m^3"));
    // The lookup above returns one record only; the whole map shows that the two later calls did
    // not add entries of their own.
    EXPECT_EQ(EntriesOf(object), (std::vector<Entry>{{0, 7850, u"kg/m^3"}}));
}

TEST(PhysicalMaterialExtensionData2, AnyTypeIsStoredAndOrderedAsSignedInt) {
    PhysicalMaterialExtensionData2 object;
    // The types are given out of order, so the sorted result below can only come from comparing
    // keys, not from the order of insertion. Each type has its own value, which exposes entries
    // that were mixed up.
    const std::vector<std::pair<int, double>> stored = {{8, 8.0},       {5, 5.0},       {0, 0.5}, {-1, -1.0},
                                                        {INT_MIN, 1.0}, {INT_MAX, 2.0}, {2, 2.5}};
    for (const auto& [type, value] : stored) {
        object.SetMaterialProperty(AsType(type), Property(value, u"u"));
    }
    for (const auto& [type, value] : stored) {
        PhysicalMaterialProperty out;
        ASSERT_EQ(object.MaterialProperty(AsType(type), out), ValueSpecified) << type;
        EXPECT_EQ(out.physicalMaterialValue, value) << type;
    }
    // Signed comparison puts INT_MIN and -1 before 0. Compared as unsigned, -1 would be the
    // largest key and the order would be 0, 2, 5, 8, INT_MAX, INT_MIN, -1.
    EXPECT_EQ(EntriesOf(object), (std::vector<Entry>{{INT_MIN, 1.0, u"u"},
                                                     {-1, -1.0, u"u"},
                                                     {0, 0.5, u"u"},
                                                     {2, 2.5, u"u"},
                                                     {5, 5.0, u"u"},
                                                     {8, 8.0, u"u"},
                                                     {INT_MAX, 2.0, u"u"}}));
    PhysicalMaterialProperty out;
    // 9 falls between the stored keys 8 and INT_MAX, so a search that accepted the next larger key
    // instead of an exact match would fail here.
    EXPECT_EQ(object.MaterialProperty(AsType(9), out), ValueNotSpecified);
}

TEST(PhysicalMaterialExtensionData2, MaterialPropertyReplacesTheOutputUnit) {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::PoissonsRatio, Property(0.29, u""));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::YieldStrength, Property(2.5e8, u"N/m^2"));

    // The output starts with a long unit and the stored one is empty: a lookup that skipped empty
    // units would leave the old text beside the new value.
    PhysicalMaterialProperty out = Property(99, u"an earlier unit of the output record");
    ASSERT_EQ(object.MaterialProperty(PhysicalMaterialExtensionData2::PoissonsRatio, out), ValueSpecified);
    EXPECT_EQ(out.physicalMaterialValue, 0.29);
    EXPECT_TRUE(out.physicalMaterialUnit.IsEmpty());

    // The same output record is used again, now going from an empty unit to a filled one.
    ASSERT_EQ(object.MaterialProperty(PhysicalMaterialExtensionData2::YieldStrength, out), ValueSpecified);
    EXPECT_EQ(out.physicalMaterialValue, 2.5e8);
    EXPECT_EQ(out.physicalMaterialUnit, UTF16String(u"N/m^2"));

    // The output is a copy: changing it leaves the stored record alone.
    out.physicalMaterialUnit = UTF16String(u"changed");
    // YieldStrength is type 7 and PoissonsRatio type 4, so in key order the last entry is the one
    // that was read into the output.
    EXPECT_EQ(EntriesOf(object).back(), (Entry{7, 2.5e8, u"N/m^2"}));
}

TEST(PhysicalMaterialExtensionData2, NameCanBeSetAndClearedAndIsReturnedAsACopy) {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(UTF16String(u"Stainless steel 1.4301"));
    UTF16String name = object.MaterialName();
    EXPECT_EQ(name, UTF16String(u"Stainless steel 1.4301"));
    name = UTF16String(u"changed");
    EXPECT_EQ(NameOf(object), u"Stainless steel 1.4301");
    // An empty name is stored like any other and replaces the earlier one; no separate call is
    // needed to clear it.
    object.SetMaterialName(UTF16String());
    EXPECT_TRUE(object.MaterialName().IsEmpty());
}

// Common starting object for the copy, assignment and move tests: a name and entries of types 0
// and 3. The entry lists and the counts of 2 and 3 in those tests depend on exactly these two
// entries.
PhysicalMaterialExtensionData2 MakeSteel() {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(UTF16String(u"Steel"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::ThermalConductivity, Property(45, u"W/(m K)"));
    return object;
}

TEST(PhysicalMaterialExtensionData2, CopiesAreDeepInBothDirections) {
    PhysicalMaterialExtensionData2 original = MakeSteel();
    PhysicalMaterialExtensionData2 copy(original);
    // Checked first, because two objects sharing one record would pass the equality checks that
    // follow.
    EXPECT_NE(RecordAddressOf(copy), RecordAddressOf(original));
    EXPECT_EQ(NameOf(copy), u"Steel");
    EXPECT_EQ(EntriesOf(copy), EntriesOf(original));

    // Each side gets a new name and a type that the other lacks, 1 for the original and 4 for the
    // copy. With a shared map both types would turn up in both lists.
    original.SetMaterialName(UTF16String(u"Original"));
    original.SetMaterialProperty(PhysicalMaterialExtensionData2::YoungsModulus, Property(2.1e11, u"N/m^2"));
    copy.SetMaterialName(UTF16String(u"Copy"));
    copy.SetMaterialProperty(PhysicalMaterialExtensionData2::PoissonsRatio, Property(0.3, u""));

    EXPECT_EQ(NameOf(original), u"Original");
    EXPECT_EQ(NameOf(copy), u"Copy");
    EXPECT_EQ(EntriesOf(original),
              (std::vector<Entry>{{0, 7850, u"kg/m^3"}, {1, 2.1e11, u"N/m^2"}, {3, 45, u"W/(m K)"}}));
    EXPECT_EQ(EntriesOf(copy),
              (std::vector<Entry>{{0, 7850, u"kg/m^3"}, {3, 45, u"W/(m K)"}, {4, 0.3, u""}}));
}

TEST(PhysicalMaterialExtensionData2, AssignmentReplacesNameAndAllProperties) {
    PhysicalMaterialExtensionData2 target;
    target.SetMaterialName(UTF16String(u"Aluminium"));
    // Density is also in the source, with 7850. Assignment that merely added the source's entries
    // under the first-record rule would keep this 2700.
    target.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(2700, u"kg/m^3"));
    target.SetMaterialProperty(PhysicalMaterialExtensionData2::SpecificHeatCapacity,
                               Property(897, u"J/(kg K)"));
    target.SetMaterialProperty(AsType(-1), Property(1, u"x"));
    // Taken before the assignment, to show that the target keeps its own record and has the
    // contents replaced, rather than receiving a new record or the source's.
    const void* record = RecordAddressOf(target);

    PhysicalMaterialExtensionData2 source = MakeSteel();
    PhysicalMaterialExtensionData2& result = (target = source);
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(RecordAddressOf(target), record);
    EXPECT_EQ(NameOf(target), u"Steel");
    // Types the target held and the source does not are gone; the source's density replaced the target's.
    EXPECT_EQ(EntriesOf(target), (std::vector<Entry>{{0, 7850, u"kg/m^3"}, {3, 45, u"W/(m K)"}}));

    // Both sides are changed after the assignment. The source grows to types 0, 3 and 7 while the
    // target stays at two entries; the target's later ShearModulus must not raise the source's
    // count to four.
    source.SetMaterialProperty(PhysicalMaterialExtensionData2::YieldStrength, Property(2.5e8, u"N/m^2"));
    source.SetMaterialName(UTF16String(u"Changed source"));
    EXPECT_EQ(NameOf(target), u"Steel");
    EXPECT_EQ(EntriesOf(target).size(), 2u);
    target.SetMaterialProperty(PhysicalMaterialExtensionData2::ShearModulus, Property(8e10, u"N/m^2"));
    EXPECT_EQ(EntriesOf(source).size(), 3u);

    // An empty source empties the target.
    target = PhysicalMaterialExtensionData2();
    EXPECT_TRUE(target.MaterialName().IsEmpty());
    EXPECT_TRUE(EntriesOf(target).empty());
}

TEST(PhysicalMaterialExtensionData2, SelfAssignmentChangesNothing) {
    PhysicalMaterialExtensionData2 object = MakeSteel();
    // EntriesOf builds a separate vector, so this snapshot keeps the state from before the
    // assignment. An assignment that cleared the target's map before reading the source would lose
    // both entries here.
    const auto entries = EntriesOf(object);
    const PhysicalMaterialExtensionData2& alias = object;
    object = alias;
    EXPECT_EQ(NameOf(object), u"Steel");
    EXPECT_EQ(EntriesOf(object), entries);
}

TEST(PhysicalMaterialExtensionData2, MovingCopiesAndKeepsTheSource) {
    PhysicalMaterialExtensionData2 source = MakeSteel();
    // The source has to stay fully usable: its name and entries are read again below, and it is
    // moved from a second time.
    const PhysicalMaterialExtensionData2 moved(std::move(source));
    EXPECT_EQ(NameOf(source), u"Steel"); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(EntriesOf(source), EntriesOf(moved));
    EXPECT_NE(RecordAddressOf(source), RecordAddressOf(moved));

    PhysicalMaterialExtensionData2 target;
    // Works only because the first move left the source complete; the target starts empty, so both
    // of its entries must come from this assignment.
    target = std::move(source);
    EXPECT_EQ(NameOf(source), u"Steel"); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(EntriesOf(source).size(), 2u);
    EXPECT_EQ(EntriesOf(target), EntriesOf(moved));
}

} // namespace
