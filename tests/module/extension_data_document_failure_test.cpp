// The document conversions when memory runs out: JSON allocations that fail one after another, and a global
// operator new that throws at every call in turn, in both directions. Nothing may leak, the writer's carrier
// must be one of the outcomes its failure handling allows, and a failed reader must leave no object behind.
#include "material_internals.h"
#include "material_values.h"

#include "failing_json_hooks.h"
#include "throwing_new.h"

#include <json.h>
#include <qel/assert_option.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QEL::MaterialExtensionData {
namespace {

using QEL::Testing::CountingJsonHooks;
using QEL::Testing::ForEachJsonAllocationFailure;
using QEL::Testing::ForEachNewFailure;
using Testing::EntriesOf;
using Testing::Entry;
using Testing::NameOf;
using Testing::Text;

constexpr char kTypeId[] = "66A95D96-E267-4B3C-940D-EFC0B536759F";

// Names and units longer than any short-string buffer, so that the host's strings allocate too.
PhysicalMaterialExtensionData2 Material() {
    PhysicalMaterialExtensionData2 object;
    object.SetMaterialName(u"Stainless steel X5CrNi18-10 \u00e9\U0001F600, cold rolled");
    PhysicalMaterialProperty property;
    property.physicalMaterialValue = 7900;
    property.physicalMaterialUnit = UTF16String(u"kilogram per cubic metre (kg/m^3)");
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::Density, property);
    property.physicalMaterialValue = 0.1;
    property.physicalMaterialUnit = UTF16String();
    object.SetMaterialProperty(PhysicalMaterialExtensionData2::PoissonsRatio, property);
    property.physicalMaterialValue = -16.2e-6;
    property.physicalMaterialUnit = UTF16String(u"per kelvin, at twenty degrees Celsius");
    object.SetMaterialProperty(static_cast<PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum>(-4),
                               property);
    return object;
}

std::string MaterialText() {
    PhysicalMaterialExtensionData2 object = Material();
    return Text(object.AsExtensionDataContent().Data());
}

ExtensionDataContent Carrier(const std::string& data) {
    ExtensionDataContent content;
    content.SetData(UTF8String(data.c_str()));
    return content;
}

// How many items of source are missing from or defaulted in copy, counting a property that is absent, or one
// whose value or unit is not the source's, as one each; a property of a type the source lacks counts 100.
int LostItems(const PhysicalMaterialExtensionData2& source, const PhysicalMaterialExtensionData2& copy) {
    int lost = NameOf(copy) == NameOf(source) ? 0 : 1;
    const std::vector<Entry> expected = EntriesOf(source);
    for (const Entry& entry : EntriesOf(copy)) {
        bool known = false;
        for (const Entry& original : expected) {
            if (original.type == entry.type) {
                known = true;
                lost += original.value == entry.value ? 0 : 1;
                lost += original.unit == entry.unit ? 0 : 1;
            }
        }
        lost += known ? 0 : 100;
    }
    lost += static_cast<int>(expected.size() - EntriesOf(copy).size());
    return lost;
}

// ---- JSON allocations that fail ----

TEST(DocumentJsonFailure, RootObjectFailureGivesADefaultCarrierAfterOneConsultation) {
    PhysicalMaterialExtensionData2 object = Material();
    CountingJsonHooks hooks(1); // the root object is the writer's first JSON allocation
    const std::uint64_t before = AssertOption::ConsultationCount();
    const ExtensionDataContent content = object.AsExtensionDataContent();
    EXPECT_TRUE(hooks.Failed());
    EXPECT_EQ(AssertOption::ConsultationCount() - before, 1u);
    EXPECT_EQ(Text(content.TypeId()), "");
    EXPECT_EQ(Text(content.Data()), "");
    EXPECT_EQ(hooks.LiveBlocks(), 0);
}

TEST(DocumentJsonFailure, PrintingFailureGivesTheTypeIdentifierWithoutData) {
    PhysicalMaterialExtensionData2 object = Material();
    std::int64_t total = 0;
    {
        CountingJsonHooks hooks;
        static_cast<void>(object.AsExtensionDataContent());
        total = hooks.Allocations();
    }
    // The printer obtains the root's buffer last, once all its members' texts exist.
    CountingJsonHooks hooks(total);
    const std::uint64_t before = AssertOption::ConsultationCount();
    const ExtensionDataContent content = object.AsExtensionDataContent();
    EXPECT_TRUE(hooks.Failed());
    EXPECT_EQ(AssertOption::ConsultationCount() - before, 0u);
    EXPECT_EQ(Text(content.TypeId()), kTypeId);
    EXPECT_EQ(Text(content.Data()), "");
    EXPECT_EQ(hooks.LiveBlocks(), 0);
}

TEST(DocumentJsonFailure, WriterSurvivesEveryFailingAllocation) {
    PhysicalMaterialExtensionData2 object = Material();
    const std::string complete = MaterialText();
    int defaultCarriers = 0;
    int withoutData = 0;
    std::vector<std::string> partialDocuments;
    ForEachJsonAllocationFailure([&](bool failureInjected) {
        const std::uint64_t before = AssertOption::ConsultationCount();
        const ExtensionDataContent content = object.AsExtensionDataContent();
        const std::uint64_t consultations = AssertOption::ConsultationCount() - before;
        const std::string data = Text(content.Data());
        if (!failureInjected) {
            EXPECT_EQ(data, complete);
        }
        if (Text(content.TypeId()).empty()) {
            ++defaultCarriers;
            EXPECT_EQ(data, "");
            EXPECT_EQ(consultations, 1u);
        } else {
            EXPECT_EQ(Text(content.TypeId()), kTypeId);
            EXPECT_EQ(consultations, 0u);
            if (data.empty()) {
                ++withoutData;
            } else {
                EXPECT_EQ(data.front(), '{') << data;
                EXPECT_EQ(data.back(), '}') << data;
                partialDocuments.push_back(data);
            }
        }
    });
    EXPECT_EQ(defaultCarriers, 1);
    EXPECT_GT(withoutData, 0);
    // Read back once the hooks are gone. One failed allocation loses one item at most (or, for the array, all
    // properties): the text stays JSON and the pairs never shift, so every property read back is the source's
    // or lacks only its value or its unit.
    for (const std::string& data : partialDocuments) {
        const PhysicalMaterialExtensionData2 back(Carrier(data));
        const bool allPropertiesLost = EntriesOf(back).empty();
        EXPECT_LE(LostItems(object, back), allPropertiesLost ? static_cast<int>(EntriesOf(object).size()) : 1)
            << data;
    }
    // The object is untouched by the failures.
    EXPECT_EQ(MaterialText(), complete);
}

TEST(DocumentJsonFailure, ReaderGivesAnEmptyObjectWhenParsingRunsOutOfMemory) {
    const ExtensionDataContent content = Carrier(MaterialText());
    const PhysicalMaterialExtensionData2 expected(content);
    ForEachJsonAllocationFailure([&](bool failureInjected) {
        const std::uint64_t before = AssertOption::ConsultationCount();
        const PhysicalMaterialExtensionData2 object(content);
        const std::uint64_t consultations = AssertOption::ConsultationCount() - before;
        if (failureInjected) {
            // Every JSON allocation of the reader is the parser's, and a parse that fails leaves nothing to
            // read.
            EXPECT_EQ(NameOf(object), u"");
            EXPECT_TRUE(EntriesOf(object).empty());
            EXPECT_EQ(consultations, 0u);
        } else {
            EXPECT_EQ(NameOf(object), NameOf(expected));
            EXPECT_EQ(EntriesOf(object), EntriesOf(expected));
            EXPECT_EQ(consultations, 9u); // two look-ups, the count, two per pair
        }
    });
}

// ---- operator new that throws ----

// Counts the JSON blocks of one conversion and checks, also while an exception passes, that none is left.
struct JsonLeakCheck {
    CountingJsonHooks hooks;
    ~JsonLeakCheck() { EXPECT_EQ(hooks.LiveBlocks(), 0) << "JSON blocks left behind"; }
};

TEST(DocumentNewFailure, WriterLeaksNothingWhenOperatorNewThrows) {
    PhysicalMaterialExtensionData2 object = Material();
    const std::string complete = MaterialText();
    int failures = 0;
    ForEachNewFailure([&](bool failureInjected) {
        failures += failureInjected ? 1 : 0;
        const JsonLeakCheck check;
        const ExtensionDataContent content = object.AsExtensionDataContent();
        EXPECT_EQ(Text(content.TypeId()), kTypeId);
        EXPECT_EQ(Text(content.Data()), complete);
    });
    EXPECT_GT(failures, 10) << "the writer should allocate for its strings and its carrier";
    EXPECT_EQ(MaterialText(), complete);
}

TEST(DocumentNewFailure, ReaderLeaksNothingWhenOperatorNewThrows) {
    const ExtensionDataContent content = Carrier(MaterialText());
    const PhysicalMaterialExtensionData2 expected(content);
    const std::u16string expectedName = NameOf(expected);
    const std::vector<Entry> expectedEntries = EntriesOf(expected);
    int failures = 0;
    ForEachNewFailure([&](bool failureInjected) {
        failures += failureInjected ? 1 : 0;
        const JsonLeakCheck check;
        const PhysicalMaterialExtensionData2 object(content);
        EXPECT_EQ(NameOf(object), expectedName);
        EXPECT_EQ(EntriesOf(object), expectedEntries);
    });
    EXPECT_GT(failures, 10) << "the reader should allocate for its record, map entries and strings";
}

} // namespace
} // namespace QEL::MaterialExtensionData
