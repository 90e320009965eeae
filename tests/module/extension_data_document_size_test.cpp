// Large documents: a million array elements read, and hundreds of thousands of properties written. The work
// is not timed here; CTest's time limit on this executable is far above what linear work needs, even under
// the sanitizers, and far below what a walk along the element chain per pair or per append would need (on the
// order of 10^11 steps for these sizes).
#include "material_internals.h"
#include "material_values.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace QEL::MaterialExtensionData {
namespace {

using Testing::PropertiesOf;
using Testing::Text;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

TEST(DocumentSize, AMillionArrayElementsAreRead) {
    constexpr int kPairs = 500000;
    std::string document = R"({"m_name":"big","m_physicalMaterialProperties2":[)";
    for (int i = 0; i < kPairs; ++i) {
        // Types descend, so that every pair makes a new entry and the map's order differs from the
        // document's.
        document += std::to_string(kPairs - i) + R"(,{"physicalMaterialValue":)" + std::to_string(i) + "},";
    }
    document += "0]}"; // a trailing odd element
    ExtensionDataContent content;
    content.SetData(UTF8String(document.c_str()));

    const PhysicalMaterialExtensionData2 object(content);
    const PropertyMap& properties = PropertiesOf(object);
    ASSERT_EQ(properties.size(), static_cast<std::size_t>(kPairs));
    EXPECT_EQ(properties.begin()->first, 1);
    EXPECT_EQ(properties.begin()->second.physicalMaterialValue, kPairs - 1);
    EXPECT_EQ(properties.rbegin()->first, kPairs);
    EXPECT_EQ(properties.rbegin()->second.physicalMaterialValue, 0);
}

TEST(DocumentSize, ThreeHundredThousandPropertiesAreWritten) {
    constexpr int kTypes = 300000;
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(u"big");
    std::string expected = R"({"m_name":"big","m_physicalMaterialProperties2":[)";
    PhysicalMaterialProperty property;
    property.physicalMaterialUnit = UTF16String(u"u");
    for (int type = 0; type < kTypes; ++type) {
        property.physicalMaterialValue = kTypes - type;
        object.SetMaterialProperty(static_cast<Type>(type), property);
        expected += (type == 0 ? "" : ",") + std::to_string(type) + R"(,{"physicalMaterialValue":)" +
                    std::to_string(kTypes - type) + R"(,"physicalMaterialUnit":"u"})";
    }
    expected += "]}";

    EXPECT_EQ(Text(object.AsExtensionDataContent().Data()), expected);
}

} // namespace
} // namespace QEL::MaterialExtensionData
