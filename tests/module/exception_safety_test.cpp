// Exhausted memory in every allocation of each operation, one at a time: nothing leaks, and what the object
// holds afterwards is what the class promises (no object from a failed constructor, the other's name and an
// empty map after a failed assignment, an unchanged map after a failed SetMaterialProperty).
#include <material_extension_data/physical_material_extension_data2.h>

#include "material_internals.h"
#include "material_values.h"
#include "throwing_new.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

using QEL::UTF16String;
using QEL::UTF8String;
using QEL::ValueSpecified;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;
using QEL::MaterialExtensionData::Testing::EntriesOf;
using QEL::MaterialExtensionData::Testing::Entry;
using QEL::MaterialExtensionData::Testing::NameOf;
using QEL::MaterialExtensionData::Testing::Property;
using QEL::Testing::ForEachNewFailure;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

// Texts long enough to live on the heap, so that every copy of them allocates.
const char16_t* const kSourceName = u"Structural steel S355 as delivered";
// Must differ from kSourceName: after a failed assignment the name is what tells whether the name
// had already been copied.
const char16_t* const kTargetName = u"Aluminium alloy 6061 in temper T6";

// Three entries, each with a heap unit, give the counts the tests rely on. Where a test calls this
// inside ForEachNewFailure, the injected failure can also strike here, before the operation under
// test.
PhysicalMaterialExtensionData2 MakeSource() {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(UTF16String(kSourceName));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density,
                               Property(7850, u"kilograms per cubic metre"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::ThermalConductivity,
                               Property(45, u"watts per metre and kelvin"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::YieldStrength,
                               Property(3.55e8, u"newtons per square metre"));
    return object;
}

// Neither type occurs in MakeSource, so an old entry that survived an assignment would show up in
// the comparison with the source's entries.
PhysicalMaterialExtensionData2 MakeTarget() {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(UTF16String(kTargetName));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::SpecificHeatCapacity,
                               Property(897, u"joules per kilogram and kelvin"));
    object.SetMaterialProperty(static_cast<Type>(-1), Property(-1, u"a unit under a type out of range"));
    return object;
}

TEST(MaterialExceptionSafety, DefaultConstructorLeavesNothingBehind) {
    ForEachNewFailure([](bool) {
        const PhysicalMaterialExtensionData2 object;
        EXPECT_TRUE(EntriesOf(object).empty());
    });
}

// The source is built before the failures start, so they fall on the copy and its checks. A copy
// that throws never reaches the expectations, and the source is compared once more after all the
// runs.
TEST(MaterialExceptionSafety, CopyConstructorLeavesNothingBehind) {
    const PhysicalMaterialExtensionData2 source = MakeSource();
    const auto sourceEntries = EntriesOf(source);
    ForEachNewFailure([&](bool) {
        const PhysicalMaterialExtensionData2 copy(source);
        EXPECT_EQ(NameOf(copy), kSourceName);
        EXPECT_EQ(EntriesOf(copy), sourceEntries);
    });
    EXPECT_EQ(EntriesOf(source), sourceEntries);
}

TEST(MaterialExceptionSafety, FailedAssignmentLeavesOtherNameAndEmptyMap) {
    const PhysicalMaterialExtensionData2 source = MakeSource();
    const auto sourceEntries = EntriesOf(source);
    // Counts only what is thrown by the assignment itself, not by MakeTarget or the checks. One
    // allocation for the name and two for each of three entries give the lower bound of 7.
    int failuresInsideAssignment = 0;
    ForEachNewFailure([&](bool) {
        PhysicalMaterialExtensionData2 target = MakeTarget(); // a failure here is not the assignment's
        const auto targetEntries = EntriesOf(target);
        try {
            target = source;
        } catch (const std::bad_alloc&) {
            ++failuresInsideAssignment;
            // The name is assigned first, so the old name means the map has not been touched. With
            // the new name the map must be empty, even if the failure came at the second or third
            // entry: entries already copied are not kept.
            if (NameOf(target) == kTargetName) {
                // The name's own copy failed: nothing has changed yet.
                EXPECT_EQ(EntriesOf(target), targetEntries);
            } else {
                EXPECT_EQ(NameOf(target), kSourceName);
                EXPECT_TRUE(EntriesOf(target).empty());
            }
            // Without the rethrow the run would go on to the checks below, which expect a finished
            // assignment.
            throw;
        }
        EXPECT_EQ(NameOf(target), kSourceName);
        EXPECT_EQ(EntriesOf(target), sourceEntries);
    });
    // The name and each of the three entries (node and unit) can fail.
    EXPECT_GE(failuresInsideAssignment, 7);
    EXPECT_EQ(EntriesOf(source), sourceEntries);
}

TEST(MaterialExceptionSafety, FailedSetMaterialPropertyLeavesTheMapUnchanged) {
    struct Case {
        const char* description;
        Type type;
    };
    // PoissonsRatio is not among the types MakeSource stores and Density is, so one case inserts a
    // new entry and the other meets an existing one.
    for (const Case c : {Case{"absent type", PhysicalMaterialExtensionData2::PoissonsRatio},
                         Case{"type already stored", PhysicalMaterialExtensionData2::Density}}) {
        SCOPED_TRACE(c.description);
        // Built outside the runs, so the allocation of its own unit is neither made to fail nor
        // counted; only the copies made by SetMaterialProperty are.
        const PhysicalMaterialProperty property = Property(0.3, u"a unit long enough for the heap");
        // Starts again at zero for each case, because both must reach the same count on their own.
        int failuresInsideSet = 0;
        ForEachNewFailure([&](bool) {
            PhysicalMaterialExtensionData2 object = MakeSource();
            const auto before = EntriesOf(object);
            try {
                object.SetMaterialProperty(c.type, property);
            } catch (const std::bad_alloc&) {
                ++failuresInsideSet;
                EXPECT_EQ(EntriesOf(object), before);
                throw;
            }
            PhysicalMaterialProperty out;
            ASSERT_EQ(object.MaterialProperty(c.type, out), ValueSpecified);
            // A type already stored keeps its first property: density stays 7850 with its old unit
            // and does not become 0.3. Only the absent type takes the new value.
            if (c.type == PhysicalMaterialExtensionData2::Density) {
                EXPECT_EQ(EntriesOf(object), before);
            } else {
                EXPECT_EQ(out.physicalMaterialValue, 0.3);
            }
        });
        // The temporary pair's unit, the entry and the entry's unit are made even when the type is stored.
        EXPECT_EQ(failuresInsideSet, 3);
    }
}

// Both getters hand out copies, which allocate and can therefore fail although the object is
// const.
TEST(MaterialExceptionSafety, FailedReadsLeaveTheObjectAlone) {
    const PhysicalMaterialExtensionData2 object = MakeSource();
    const auto entries = EntriesOf(object);
    ForEachNewFailure([&](bool) {
        const UTF16String name = object.MaterialName();
        EXPECT_EQ(name, UTF16String(kSourceName));
    });
    ForEachNewFailure([&](bool) {
        // The record starts with a value and a unit that differ from the stored ones, so after a
        // failure each field shows whether it was written. This line allocates too, but outside
        // the try block, so its own failure skips the checks in the handler.
        PhysicalMaterialProperty out = Property(1, u"an earlier unit of the output record");
        try {
            ASSERT_EQ(object.MaterialProperty(PhysicalMaterialExtensionData2::Density, out), ValueSpecified);
        } catch (const std::bad_alloc&) {
            // The value is written before the unit is assigned; the unit's assignment itself is all or
            // nothing.
            EXPECT_EQ(out.physicalMaterialValue, 7850);
            EXPECT_EQ(out.physicalMaterialUnit, UTF16String(u"an earlier unit of the output record"));
            throw;
        }
        EXPECT_EQ(out.physicalMaterialUnit, UTF16String(u"kilograms per cubic metre"));
    });
    EXPECT_EQ(NameOf(object), kSourceName);
    EXPECT_EQ(EntriesOf(object), entries);
}

// ChangeKey appends straight to the caller's key, so items added before the failure stay in it.
TEST(MaterialExceptionSafety, FailedChangeKeyLeavesAPrefixOfTheKey) {
    const PhysicalMaterialExtensionData2 object = MakeSource();
    // The full key starts with the same text as the key in each run, which makes the two
    // comparable from the first byte.
    UTF8String fullKey("an earlier part of the key");
    object.ChangeKey(fullKey, QEL::SnapshotVersionCurrent);
    const std::string full = fullKey.Value();
    ForEachNewFailure([&](bool) {
        UTF8String key("an earlier part of the key");
        try {
            object.ChangeKey(key, QEL::SnapshotVersionCurrent);
        } catch (const std::bad_alloc&) {
            const std::string partial = key.Value();
            // Compares only as many bytes of the full key as the partial one has, so zero means
            // that the partial key is a prefix of it.
            EXPECT_EQ(full.compare(0, partial.size(), partial), 0) << partial;
            // The earlier text is 26 bytes long and must survive whole. The prefix check alone
            // would also accept a key that had been emptied or cut short.
            EXPECT_EQ(partial.compare(0, 26, "an earlier part of the key"), 0);
            throw;
        }
        EXPECT_EQ(std::string(key.Value()), full);
    });
}

} // namespace
