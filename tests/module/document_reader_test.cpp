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

// Keeps what the reader says it stored and the values it calls not finite, and traces every other report as
// "Report@where": where is the element, the member's owner (root or an element) or the byte offset, and a
// repeated type adds "<earlier" for the key element of the pair it replaces.
class RecordingObserver final : public DocumentObserver {
  public:
    std::vector<Stored> stored;
    std::vector<std::size_t> notFinite;
    std::vector<ParseFault> parseFaults;
    std::vector<std::string> trace;

    void Tolerated(Tolerance, std::size_t offset, std::size_t, const TokenReading&) override {
        Trace("Tolerated", offset);
    }
    void ParseFailed(ParseFault fault, std::size_t offset) override {
        parseFaults.push_back(fault);
        Trace("ParseFailed", offset);
    }
    void RootNotAnObject(ItemKind) override { trace.push_back("RootNotAnObject"); }
    void MemberPassedOver(std::optional<std::size_t> owner, const char*, const char*) override {
        Trace("MemberPassedOver", owner);
    }
    void MemberInOtherCase(std::optional<std::size_t>, const char*, const char*,
                           std::size_t offset) override {
        Trace("MemberInOtherCase", offset);
    }
    void NameDefaulted(ItemKind) override { trace.push_back("NameDefaulted"); }
    void NameNotUtf8() override { trace.push_back("NameNotUtf8"); }
    void PropertiesNotAnArray(ItemKind) override { trace.push_back("PropertiesNotAnArray"); }
    void KeyNotAType(std::size_t element, ItemKind, double, KeyFault, std::int32_t) override {
        Trace("KeyNotAType", element);
    }
    void TypeNotKnown(std::size_t element, std::int32_t) override { Trace("TypeNotKnown", element); }
    void TypeRepeated(std::size_t element, std::int32_t, std::size_t earlier) override {
        trace.push_back("TypeRepeated@" + std::to_string(element) + "<" + std::to_string(earlier));
    }
    void ValueElementNotAnObject(std::size_t element, ItemKind, std::int32_t) override {
        Trace("ValueElementNotAnObject", element);
    }
    void ValueDefaulted(std::size_t element, ItemKind) override { Trace("ValueDefaulted", element); }
    void ValueNotFinite(std::size_t element, double) override {
        notFinite.push_back(element);
        Trace("ValueNotFinite", element);
    }
    void UnitDefaulted(std::size_t element, ItemKind) override { Trace("UnitDefaulted", element); }
    void UnitNotUtf8(std::size_t element) override { Trace("UnitNotUtf8", element); }
    void PropertyStored(std::size_t element, std::int32_t type,
                        const PhysicalMaterialProperty& property) override {
        const UTF16String& unit = property.physicalMaterialUnit;
        stored.push_back(
            {element, type, property.physicalMaterialValue, std::u16string(unit.Value(), unit.Length())});
    }
    void OddElement(std::size_t element) override { Trace("OddElement", element); }
    void TextAfterDocument(std::size_t offset) override { Trace("TextAfterDocument", offset); }
    void NulByte(std::size_t offset, std::size_t) override { Trace("NulByte", offset); }

  private:
    void Trace(const char* report, std::size_t where) {
        trace.push_back(std::string(report) + "@" + std::to_string(where));
    }
    void Trace(const char* report, std::optional<std::size_t> owner) {
        trace.push_back(std::string(report) + "@" + (owner ? std::to_string(*owner) : "root"));
    }
};

struct Reading {
    std::u16string name;
    std::vector<Stored> entries; // the map's entries, element unused
    StoredFrom storedFrom;
};

Reading Read(const std::string& document, DocumentObserver* observer) {
    const DocumentReading read = ReadDocument(UTF8String(document.data(), document.size()), observer);
    Reading reading{std::u16string(read.name.Value(), read.name.Length()), {}, read.storedFrom};
    for (const auto& [type, property] : read.properties) {
        const UTF16String& unit = property.physicalMaterialUnit;
        reading.entries.push_back(
            {0, type, property.physicalMaterialValue, std::u16string(unit.Value(), unit.Length())});
    }
    return reading;
}

struct Tolerated {
    std::string document;
    std::vector<std::string> trace; // what the observer hears, as RecordingObserver traces it
};

// Documents full of what the reader passes over or defaults, and some it takes as they are, or as strict JSON
// would not.
const std::vector<Tolerated> kDocuments = {
    {R"j({"m_name":"Steel","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":"kg/m^3"}]})j",
     {}},
    {R"j({"M_NAME":"a","m_name":"b","x":1,"m_physicalMaterialProperties2":[9,{"physicalMaterialUnit":"u"},1.9,7,"k",{"PhysicalMaterialValue":-inf},2,{},2,{"physicalMaterialValue":5,"physicalMaterialUnit":"v","physicalMaterialUnit":"w"},3]} tail)j",
     {"Tolerated@132", "MemberInOtherCase@1", "MemberPassedOver@root", "MemberPassedOver@root",
      "TypeNotKnown@0", "ValueDefaulted@1", "KeyNotAType@2", "ValueElementNotAnObject@3", "KeyNotAType@4",
      "MemberInOtherCase@108", "ValueNotFinite@5", "UnitDefaulted@5", "ValueDefaulted@7", "UnitDefaulted@7",
      "TypeRepeated@8<6", "MemberPassedOver@9", "OddElement@10", "TextAfterDocument@231"}},
    {R"j({"m_name":5,"m_physicalMaterialProperties2":{"a":-4,"b":{"physicalMaterialValue":1e400,"physicalMaterialUnit":"\u00e9"}}})j",
     {"NameDefaulted", "PropertiesNotAnArray", "TypeNotKnown@0", "ValueNotFinite@1"}},
    {"{\"m_name\":\"\xFF\",\"m_physicalMaterialProperties2\":[0,{\"physicalMaterialValue\":-nan,"
     "\"physicalMaterialUnit\":\"\xC0\xAF\"}]}",
     {"Tolerated@74", "NameNotUtf8", "ValueNotFinite@1", "UnitNotUtf8@1"}},
    {"\x01{\"m_name\":\"A\\q\\ud800\\u0041\t\",\"m_physicalMaterialProperties2\":[0x10,{"
     "\"physicalMaterialValue\":007.,"
     "\"physicalMaterialUnit\":\"\\u12G4\\u0000\"}]}\x1a",
     {"Tolerated@0", "Tolerated@13", "Tolerated@15", "Tolerated@27", "Tolerated@63", "Tolerated@93",
      "Tolerated@93", "Tolerated@122", "Tolerated@128", "TypeNotKnown@0", "Tolerated@138"}},
    {R"j([1,{"physicalMaterialValue":1}])j", {"RootNotAnObject"}},
    {R"j({"m_name":"cut short","m_physicalMaterialProperties2":[0,)j", {"ParseFailed@57"}},
    {std::string("{\"m_name\":\"n\"}\0after", 20), {"PropertiesNotAnArray", "NulByte@14"}},
    {"", {"ParseFailed@0"}},
};

// Which document yields which reports, in the order the reader makes them.
TEST(DocumentReader, ReportsWhatItPassesOverOrDefaults) {
    for (const Tolerated& c : kDocuments) {
        SCOPED_TRACE(c.document);
        RecordingObserver observer;
        Read(c.document, &observer);
        EXPECT_EQ(observer.trace, c.trace);
    }
}

TEST(DocumentReader, AnObserverChangesNothingThatIsStored) {
    for (const auto& [document, trace] : kDocuments) {
        SCOPED_TRACE(document);
        RecordingObserver observer;
        const Reading observed = Read(document, &observer);
        const Reading plain = Read(document, nullptr);
        EXPECT_EQ(observed.name, plain.name);
        EXPECT_EQ(observed.entries, plain.entries);
        EXPECT_EQ(observed.storedFrom, plain.storedFrom);
    }
}

// What the reports of stored properties add up to, the last report of a type winning, is the map, and where
// the reading says each property came from.
TEST(DocumentReader, EveryStoredPropertyIsReported) {
    for (const auto& [document, trace] : kDocuments) {
        SCOPED_TRACE(document);
        RecordingObserver observer;
        const Reading reading = Read(document, &observer);
        std::vector<Stored> replayed;
        StoredFrom storedFrom;
        for (const Stored& report : observer.stored) {
            storedFrom[report.type] = report.element;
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
        EXPECT_EQ(storedFrom, reading.storedFrom);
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
    const std::string& document = kDocuments[1].document;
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
