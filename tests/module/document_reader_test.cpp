// The document reader with an observer: what it stores is what it stores without one, every property it
// stores is reported as stored, values that are not finite are reported however the text spells them, and
// exhausted memory leaves nothing behind with an observer as without one. The words check puts on each
// report are the tool's tests' concern.
#include "document_reader.h"

#include "failing_json_hooks.h"
#include "throwing_new.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QEL::MaterialExtensionData {
namespace {

using QEL::Testing::ForEachJsonAllocationFailure;
using QEL::Testing::ForEachNewFailure;

struct Stored {
    std::size_t element;
    std::int32_t type;
    double value;
    std::u16string unit;
    bool operator==(const Stored& other) const {
        return element == other.element && type == other.type &&
               (value == other.value || (std::isnan(value) && std::isnan(other.value))) && unit == other.unit;
    }
};

// Keeps what the reader says it stored and the values it calls not finite; counts every other report.
class RecordingObserver final : public DocumentObserver {
  public:
    std::vector<Stored> stored;
    std::vector<std::size_t> notFinite;
    std::vector<ParseFault> parseFaults;
    int reports = 0;

    void ParseFailed(ParseFault fault, std::size_t) override { parseFaults.push_back(fault); }
    void RootNotAnObject(ItemKind) override { ++reports; }
    void MemberPassedOver(std::optional<std::size_t>, const char*, const char*) override { ++reports; }
    void NameDefaulted(ItemKind) override { ++reports; }
    void NameNotUtf8() override { ++reports; }
    void PropertiesNotAnArray(ItemKind) override { ++reports; }
    void KeyNotAType(std::size_t, ItemKind, double, KeyFault, std::int32_t) override { ++reports; }
    void TypeNotKnown(std::size_t, std::int32_t) override { ++reports; }
    void TypeRepeated(std::size_t, std::int32_t) override { ++reports; }
    void ValueElementNotAnObject(std::size_t, ItemKind, std::int32_t) override { ++reports; }
    void ValueDefaulted(std::size_t, ItemKind) override { ++reports; }
    void ValueNotFinite(std::size_t element, double) override { notFinite.push_back(element); }
    void UnitDefaulted(std::size_t, ItemKind) override { ++reports; }
    void UnitNotUtf8(std::size_t) override { ++reports; }
    void PropertyStored(std::size_t element, std::int32_t type,
                        const PhysicalMaterialProperty& property) override {
        const UTF16String& unit = property.physicalMaterialUnit;
        stored.push_back(
            {element, type, property.physicalMaterialValue, std::u16string(unit.Value(), unit.Length())});
    }
    void OddElement(std::size_t) override { ++reports; }
    void TextAfterDocument(std::size_t) override { ++reports; }
    void NulByte(std::size_t, std::size_t) override { ++reports; }
};

struct Reading {
    std::u16string name;
    std::vector<Stored> entries; // the map's entries, element unused
};

Reading Read(const std::string& document, DocumentObserver* observer) {
    UTF16String name;
    PropertyMap properties;
    ReadDocument(UTF8String(document.data(), document.size()), name, properties, observer);
    Reading reading{std::u16string(name.Value(), name.Length()), {}};
    for (const auto& [type, property] : properties) {
        const UTF16String& unit = property.physicalMaterialUnit;
        reading.entries.push_back(
            {0, type, property.physicalMaterialValue, std::u16string(unit.Value(), unit.Length())});
    }
    return reading;
}

// Documents full of what the reader passes over or defaults, and some it takes as they are, or as strict JSON
// would not.
const std::vector<std::string> kDocuments = {
    R"j({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"}]})j",
    R"j({"M_NAME":"a","m_name":"b","x":1,"m_physicalMaterialProperties2":[9,{"physicalMaterialUnit":"u"},1.9,7,"k",{"PhysicalMaterialValue":-inf},2,{},2,{"physicalMaterialValue":5,"physicalMaterialUnit":"v","physicalMaterialUnit":"w"},3]} tail)j",
    R"j({"m_name":5,"m_physicalMaterialProperties2":{"a":-4,"b":{"physicalMaterialValue":1e400,"physicalMaterialUnit":"\u00e9"}}})j",
    "{\"m_name\":\"\xFF\",\"m_physicalMaterialProperties2\":[0,{\"physicalMaterialValue\":-nan,"
    "\"physicalMaterialUnit\":\"\xC0\xAF\"}]}",
    "\x01{\"m_name\":\"A\\q\\ud800\\u0041\t\",\"m_physicalMaterialProperties2\":[0x10,{"
    "\"physicalMaterialValue\":007.,"
    "\"physicalMaterialUnit\":\"\\u12G4\\u0000\"}]}\x1a",
    R"j([1,{"physicalMaterialValue":1}])j",
    R"j({"m_name":"cut short","m_physicalMaterialProperties2":[0,)j",
    std::string("{\"m_name\":\"n\"}\0after", 20),
    "",
};

TEST(DocumentReader, AnObserverChangesNothingThatIsStored) {
    for (const std::string& document : kDocuments) {
        SCOPED_TRACE(document);
        RecordingObserver observer;
        const Reading observed = Read(document, &observer);
        const Reading plain = Read(document, nullptr);
        EXPECT_EQ(observed.name, plain.name);
        EXPECT_EQ(observed.entries, plain.entries);
    }
}

// What the reports of stored properties add up to, the last report of a type winning, is the map.
TEST(DocumentReader, EveryStoredPropertyIsReported) {
    for (const std::string& document : kDocuments) {
        SCOPED_TRACE(document);
        RecordingObserver observer;
        const Reading reading = Read(document, &observer);
        std::vector<Stored> replayed;
        for (const Stored& report : observer.stored) {
            Stored entry = report;
            entry.element = 0;
            bool replaced = false;
            for (Stored& earlier : replayed) {
                if (earlier.type == entry.type) {
                    earlier = entry;
                    replaced = true;
                }
            }
            if (!replaced) {
                replayed.push_back(entry);
            }
        }
        std::sort(replayed.begin(), replayed.end(),
                  [](const Stored& a, const Stored& b) { return a.type < b.type; });
        EXPECT_EQ(replayed, reading.entries);
    }
}

TEST(DocumentReader, ValuesThatAreNotFiniteAreReportedHoweverSpelled) {
    const std::string pairs =
        R"j(0,{"physicalMaterialValue":1e400},1,{"physicalMaterialValue":-inf},)j"
        R"j(2,{"physicalMaterialValue":-nan},3,{"physicalMaterialValue":-1e999},)j"
        R"j(4,{"physicalMaterialValue":1.7976931348623157e308},5,{"physicalMaterialValue":-0})j";
    RecordingObserver observer;
    Read(R"j({"m_name":"n","m_physicalMaterialProperties2":[)j" + pairs + "]}", &observer);
    EXPECT_EQ(observer.notFinite, (std::vector<std::size_t>{1, 3, 5, 7}));
}

// Records each tolerance and each member read in another letter case as "what@offset+length=reading".
class ToleranceTrace final : public DocumentObserver {
  public:
    std::vector<std::string> trace;

    void Tolerated(Tolerance tolerance, std::size_t offset, std::size_t length,
                   const TokenReading& reading) override {
        std::string item = std::to_string(static_cast<int>(tolerance)) + "@" + std::to_string(offset) + "+" +
                           std::to_string(length);
        if (reading.kind == ItemKind::String) {
            item += "=\"" + std::string(reading.text) + "\"";
        } else if (reading.kind == ItemKind::Number) {
            item += "=" + std::to_string(reading.number);
        }
        trace.push_back(item);
    }
    void MemberInOtherCase(std::optional<std::size_t> owner, const char* key, const char* name,
                           std::size_t offset) override {
        trace.push_back(std::string(key) + "@" + std::to_string(offset) + "=" + name +
                        (owner ? "@" + std::to_string(*owner) : ""));
    }
};

// What the parser tolerates reaches the observer with offsets into the data and with the token it was met
// in; a member read in another letter case with its key's offset and owner. Tolerances come first, as the
// parser meets them, then the reader's walk, then what lies after the document.
TEST(DocumentReader, TellsWhatTheParserToleratesWhereItIs) {
    using T = Tolerance;
    const auto code = [](T tolerance) { return std::to_string(static_cast<int>(tolerance)); };
    const std::string document = "\x01{\"M_Name\":\"A\\q\tB\",\"m_physicalMaterialProperties2\":[0,"
                                 "{\"physicalMaterialValue\":0x10,\"PHYSICALMATERIALUNIT\":\"u\"}]}\x1a";
    ToleranceTrace observer;
    const Reading reading = Read(document, &observer);
    const std::vector<std::string> expected = {
        code(T::ControlWhitespace) + "@0+1",
        code(T::UnknownEscape) + "@13+2=\"Aq\tB\"",
        code(T::RawControlByte) + "@15+1=\"Aq\tB\"",
        code(T::Hexadecimal) + "@79+4=" + std::to_string(16.0),
        "M_Name@2=m_name",
        "PHYSICALMATERIALUNIT@84=physicalMaterialUnit@1",
        code(T::ControlWhitespace) + "@" + std::to_string(document.size() - 1) + "+1",
    };
    EXPECT_EQ(observer.trace, expected);
    EXPECT_EQ(reading.name, u"Aq\tB");
    EXPECT_EQ(reading.entries, (std::vector<Stored>{{0, 0, 16.0, u"u"}}));
}

// The observer's own work allocates too (texts read back to find bytes that are not UTF-8); a failure
// anywhere leaves no block behind.
TEST(DocumentReader, ExhaustedMemoryWithAnObserverLeavesNothingBehind) {
    const std::string& document = kDocuments[1];
    ForEachNewFailure([&](bool) {
        RecordingObserver observer;
        Read(document, &observer);
    });
    ForEachJsonAllocationFailure([&](bool failureInjected) {
        RecordingObserver observer;
        const Reading reading = Read(document, &observer);
        if (failureInjected) {
            // Only the parser allocates from the JSON hooks: a failure there is a text that did not parse.
            EXPECT_EQ(observer.parseFaults, std::vector<ParseFault>{ParseFault::OutOfMemory});
            EXPECT_TRUE(reading.entries.empty());
            EXPECT_TRUE(observer.stored.empty());
        } else {
            EXPECT_TRUE(observer.parseFaults.empty());
            EXPECT_FALSE(observer.stored.empty());
        }
    });
}

} // namespace
} // namespace QEL::MaterialExtensionData
