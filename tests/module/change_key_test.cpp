// The change-key contribution of an object, compared with keys built item by item through the host's
// ChangeKeyUtil: the name, then types 0, 1, 4, 5, 3, 2, 6, 7 as value (and unit) or placeholder.
#include <material_extension_data/physical_material_extension_data2.h>

#include "material_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using QEL::ChangeKeyUtil;
using QEL::SnapshotVersionEnum;
using QEL::UTF16String;
using QEL::UTF8String;
using QEL::MaterialExtensionData::PhysicalMaterialExtensionData2;
using QEL::MaterialExtensionData::PhysicalMaterialProperty;
using QEL::MaterialExtensionData::Testing::Property;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

// Starts from an empty key, so the result is the object's contribution alone. The return copies
// the bytes into a std::string before the local key is destroyed.
std::string KeyOf(const PhysicalMaterialExtensionData2& object,
                  SnapshotVersionEnum version = QEL::SnapshotVersionCurrent) {
    UTF8String key;
    object.ChangeKey(key, version);
    return key.Value();
}

// Builds the expected key by hand.
class ExpectedKey {
  public:
    // Appends through the same host function for every text, so the cases state which items come
    // in which order and leave the key's spelling to ChangeKeyUtil. Each builder method returns
    // the object so that calls chain.
    ExpectedKey& Text(const char16_t* text) {
        ChangeKeyUtil::Append(m_key, UTF16String(text));
        return *this;
    }
    // The parameter is a double, so integer literals in the cases, such as 7850, are converted
    // before Append picks its overload.
    ExpectedKey& Value(double value) {
        ChangeKeyUtil::Append(m_key, value);
        return *this;
    }
    // One placeholder stands for one unset type, so in each case with a name the values and
    // placeholders add up to eight.
    ExpectedKey& Placeholders(int count) {
        for (int i = 0; i < count; ++i) {
            ChangeKeyUtil::AppendPlaceholder(m_key);
        }
        return *this;
    }
    // Returns a copy, so it may be called at the end of a chain on a temporary builder.
    std::string Key() const { return m_key.Value(); }

  private:
    UTF8String m_key;
};

// One row of the table: fill receives a default-constructed object, and expected is the complete
// key that object must then give.
struct KeyCase {
    const char* description;
    std::function<void(PhysicalMaterialExtensionData2&)> fill;
    std::string expected;
};

TEST(MaterialChangeKey, AppendsNameThenTypesInFixedOrder) {
    const std::vector<KeyCase> cases = {
        {"empty name, no properties: nothing", [](PhysicalMaterialExtensionData2&) {}, ""},
        {"empty name with all eight properties: nothing",
         [](PhysicalMaterialExtensionData2& o) {
             // Every type from 0 to 7 is set and only the name is missing, so the empty result
             // shows that the name alone decides whether anything is appended.
             for (int type = 0; type < 8; ++type) {
                 o.SetMaterialProperty(static_cast<Type>(type), Property(type, u"u"));
             }
         },
         ""},
        {"name only: name and eight placeholders",
         [](PhysicalMaterialExtensionData2& o) { o.SetMaterialName(UTF16String(u"Steel")); },
         ExpectedKey().Text(u"Steel").Placeholders(8).Key()},
        {"all eight: values in the order 0 1 4 5 3 2 6 7",
         [](PhysicalMaterialExtensionData2& o) {
             o.SetMaterialName(UTF16String(u"Steel"));
             // Each value is 100 plus its type, so the key shows which type supplied each item:
             // 104 directly after 101 means that type 4 follows type 1. The empty units must add
             // nothing between the values.
             for (int type = 0; type < 8; ++type) {
                 o.SetMaterialProperty(static_cast<Type>(type), Property(100 + type, u""));
             }
         },
         ExpectedKey()
             .Text(u"Steel")
             .Value(100)
             .Value(101)
             .Value(104)
             .Value(105)
             .Value(103)
             .Value(102)
             .Value(106)
             .Value(107)
             .Key()},
        {"units follow their values; unset types are placeholders",
         [](PhysicalMaterialExtensionData2& o) {
             // The properties are set in another order than the key lists them. Density comes
             // first with its unit, three unset types follow, then conductivity with its unit and
             // heat capacity without one, then two unset types: 1 + 3 + 1 + 1 + 2 = 8.
             o.SetMaterialName(UTF16String(u"Steel"));
             o.SetMaterialProperty(PhysicalMaterialExtensionData2::ThermalConductivity,
                                   Property(45, u"W/(m K)"));
             o.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
             o.SetMaterialProperty(PhysicalMaterialExtensionData2::SpecificHeatCapacity, Property(460, u""));
         },
         ExpectedKey()
             .Text(u"Steel")
             .Value(7850)
             .Text(u"kg/m^3")
             .Placeholders(3)
             .Value(45)
             .Text(u"W/(m K)")
             .Value(460)
             .Placeholders(2)
             .Key()},
        {"zero with an empty unit is a value, not a placeholder",
         [](PhysicalMaterialExtensionData2& o) {
             o.SetMaterialName(UTF16String(u"M"));
             // The expected key has 0.0 in the last place after seven placeholders, so being set
             // counts and not the number itself.
             o.SetMaterialProperty(PhysicalMaterialExtensionData2::YieldStrength, Property(0.0, u""));
         },
         ExpectedKey().Text(u"M").Placeholders(7).Value(0.0).Key()},
        {"types outside 0..7 take no part",
         [](PhysicalMaterialExtensionData2& o) {
             o.SetMaterialName(UTF16String(u"M"));
             // -1 and 8 are the nearest numbers on either side of the valid range. Their values 1
             // and 2 must not appear, while the third item, 0.3, still does: 2 + 1 + 5 = 8.
             o.SetMaterialProperty(static_cast<Type>(-1), Property(1, u"a"));
             o.SetMaterialProperty(static_cast<Type>(8), Property(2, u"b"));
             o.SetMaterialProperty(PhysicalMaterialExtensionData2::PoissonsRatio, Property(0.3, u""));
         },
         ExpectedKey().Text(u"M").Placeholders(2).Value(0.3).Placeholders(5).Key()},
    };
    for (const auto& c : cases) {
        PhysicalMaterialExtensionData2 object;
        c.fill(object);
        EXPECT_EQ(KeyOf(object), c.expected) << c.description;
    }
}

// The contribution is taken once with the current version and must reappear unchanged behind
// existing text for every other version number, including a negative one.
TEST(MaterialChangeKey, AppendsToTheGivenKeyAndIgnoresTheVersion) {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(UTF16String(u"Steel"));
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    const std::string contribution = KeyOf(object);
    for (const int version : {0, 1, -7, 1000}) {
        UTF8String key("earlier items;");
        object.ChangeKey(key, static_cast<SnapshotVersionEnum>(version));
        EXPECT_EQ(std::string(key.Value()), "earlier items;" + contribution) << version;
    }
    UTF8String unnamedKey("earlier items;");
    // Without a name the caller's key must come back exactly as it was given, not cleared.
    PhysicalMaterialExtensionData2().ChangeKey(unnamedKey, QEL::SnapshotVersionInitial);
    EXPECT_STREQ(unnamedKey.Value(), "earlier items;");
}

// The second object gets the same name and properties in the reverse order of calls, so equal keys
// show that the order of setting leaves no trace.
TEST(MaterialChangeKey, ContentDecidesTheKey) {
    PhysicalMaterialExtensionData2 first;
    first.SetMaterialName(UTF16String(u"Steel"));
    first.SetMaterialProperty(PhysicalMaterialExtensionData2::ShearModulus, Property(8e10, u"N/m^2"));
    first.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    PhysicalMaterialExtensionData2 second;
    second.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u"kg/m^3"));
    second.SetMaterialProperty(PhysicalMaterialExtensionData2::ShearModulus, Property(8e10, u"N/m^2"));
    second.SetMaterialName(UTF16String(u"Steel"));
    EXPECT_EQ(KeyOf(first), KeyOf(second));

    // A unit, a set zero and a moved value each change the key.
    PhysicalMaterialExtensionData2 noUnit;
    // Differs from first only in the empty density unit; the value 7850 is the same.
    noUnit.SetMaterialName(UTF16String(u"Steel"));
    noUnit.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(7850, u""));
    noUnit.SetMaterialProperty(PhysicalMaterialExtensionData2::ShearModulus, Property(8e10, u"N/m^2"));
    EXPECT_NE(KeyOf(noUnit), KeyOf(first));

    PhysicalMaterialExtensionData2 unset;
    unset.SetMaterialName(UTF16String(u"Steel"));
    // Copying unset keeps the name equal, so the density set on the next line is the only
    // difference between the two objects.
    PhysicalMaterialExtensionData2 zero(unset);
    zero.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, Property(0.0, u""));
    EXPECT_NE(KeyOf(unset), KeyOf(zero));

    PhysicalMaterialExtensionData2 otherType(unset);
    // Holds the same zero and empty unit as the object above but under another type, so only the
    // position of the value among the placeholders can tell the keys apart.
    otherType.SetMaterialProperty(PhysicalMaterialExtensionData2::YoungsModulus, Property(0.0, u""));
    EXPECT_NE(KeyOf(otherType), KeyOf(zero));
}

} // namespace
