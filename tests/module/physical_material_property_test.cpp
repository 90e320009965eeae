// PhysicalMaterialProperty: its default, and the six special members, of which the two move members copy.
#include <material_extension_data/physical_material_extension_data2.h>

#include "material_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using QEL::UTF16String;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;
using QEL::MaterialExtensionData::Testing::Property;

// Long enough that the unit lives on the heap, where a move would steal it.
const char16_t* const kUnit = u"J/(kg K) measured at 293.15 K";

TEST(PhysicalMaterialProperty, DefaultIsPositiveZeroAndEmptyUnit) {
    const PhysicalMaterialProperty property;
    EXPECT_EQ(property.physicalMaterialValue, 0.0);
    // -0.0 compares equal to 0.0, so the check above accepts either; only the sign bit tells them
    // apart.
    EXPECT_FALSE(std::signbit(property.physicalMaterialValue));
    EXPECT_TRUE(property.physicalMaterialUnit.IsEmpty());
}

TEST(PhysicalMaterialProperty, CopyAndMoveConstructionLeaveTheSourceIntact) {
    // Neither field has its default value, so a source that was reset by the move would be
    // noticed.
    PhysicalMaterialProperty source = Property(-460.5, kUnit);

    const PhysicalMaterialProperty copied(source);
    EXPECT_EQ(copied.physicalMaterialValue, -460.5);
    EXPECT_EQ(copied.physicalMaterialUnit, UTF16String(kUnit));

    const PhysicalMaterialProperty moved(std::move(source));
    EXPECT_EQ(moved.physicalMaterialValue, -460.5);
    EXPECT_EQ(moved.physicalMaterialUnit, UTF16String(kUnit));
    // The move members copy: the source keeps its value and its unit.
    EXPECT_EQ(source.physicalMaterialValue, -460.5); // NOLINT(bugprone-use-after-move)
    // A unit whose buffer had been handed over to the new record would be empty or altered here.
    EXPECT_EQ(source.physicalMaterialUnit, UTF16String(kUnit));

    // Copies are independent of the source.
    source.physicalMaterialUnit = UTF16String(u"changed");
    // Had either record shared its text with the source, it would now read "changed".
    EXPECT_EQ(copied.physicalMaterialUnit, UTF16String(kUnit));
    EXPECT_EQ(moved.physicalMaterialUnit, UTF16String(kUnit));
}

TEST(PhysicalMaterialProperty, CopyAndMoveAssignmentReplaceBothFields) {
    PhysicalMaterialProperty source = Property(7850.0, kUnit);

    // The target starts with another value and another unit, so a field that the assignment missed
    // would keep its old content and fail below.
    PhysicalMaterialProperty copyTarget = Property(1.0, u"a unit that is replaced, not extended");
    PhysicalMaterialProperty& copyResult = (copyTarget = source);
    // Comparing addresses shows that the operator returns the target itself and not a copy of it.
    EXPECT_EQ(&copyResult, &copyTarget);
    EXPECT_EQ(copyTarget.physicalMaterialValue, 7850.0);
    EXPECT_EQ(copyTarget.physicalMaterialUnit, UTF16String(kUnit));

    PhysicalMaterialProperty moveTarget = Property(2.0, u"another unit to be replaced here");
    // The source is still complete at this point, since the copy assignment above only read from
    // it.
    PhysicalMaterialProperty& moveResult = (moveTarget = std::move(source));
    EXPECT_EQ(&moveResult, &moveTarget);
    EXPECT_EQ(moveTarget.physicalMaterialValue, 7850.0);
    EXPECT_EQ(moveTarget.physicalMaterialUnit, UTF16String(kUnit));
    EXPECT_EQ(source.physicalMaterialValue, 7850.0); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.physicalMaterialUnit, UTF16String(kUnit));

    // An empty unit replaces a non-empty one.
    copyTarget = PhysicalMaterialProperty();
    // The right-hand side was a temporary, so this also covers assignment from an rvalue: 7850
    // becomes 0 and the long unit becomes empty.
    EXPECT_EQ(copyTarget.physicalMaterialValue, 0.0);
    EXPECT_TRUE(copyTarget.physicalMaterialUnit.IsEmpty());
}

TEST(PhysicalMaterialProperty, SelfAssignmentChangesNothing) {
    // With -0.0 a reset to the default 0.0 is visible in the sign bit, although the two values
    // compare equal.
    PhysicalMaterialProperty property = Property(-0.0, kUnit);
    PhysicalMaterialProperty& alias = property;
    property = alias;
    EXPECT_TRUE(std::signbit(property.physicalMaterialValue));
    EXPECT_EQ(property.physicalMaterialUnit, UTF16String(kUnit));
    // The same object is now target and rvalue source. Releasing the target's unit before reading
    // the source's would leave it empty.
    property = std::move(alias);
    EXPECT_TRUE(std::signbit(property.physicalMaterialValue));
    EXPECT_EQ(property.physicalMaterialUnit, UTF16String(kUnit));
}

} // namespace
