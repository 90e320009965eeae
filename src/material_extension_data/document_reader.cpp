// The document reader: takes what it finds in a carrier's data and passes over what is missing or malformed,
// on any bytes. It walks the parsed tree once; everything it tells an observer is worked out only when there
// is one, so that the module's own reading pays nothing for it.
#include "document_reader.h"

#include "document_format.h"

#include <json.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QEL::MaterialExtensionData {

const int kMaxNestingDepth = Json::kJsonMaxDepth;

namespace {

using Json::JsonNode;
using Json::JsonTree;
using Type = PhysicalMaterialExtensionData2::MaterialPropertyTypeEnum;

ItemKind KindOf(const JsonNode* node) {
    if (node == nullptr) {
        return ItemKind::Missing;
    }
    switch (node->m_type & Json::JsonType::TypeMask) {
    case Json::JsonType::False:
        return ItemKind::False;
    case Json::JsonType::True:
        return ItemKind::True;
    case Json::JsonType::Null:
        return ItemKind::Null;
    case Json::JsonType::Number:
        return ItemKind::Number;
    case Json::JsonType::String:
        return ItemKind::String;
    case Json::JsonType::Array:
        return ItemKind::Array;
    case Json::JsonType::Object:
        return ItemKind::Object;
    default:
        return ItemKind::Other;
    }
}

// A member that is present but not a string has no text; the host reads a missing text as the empty one.
UTF16String TextOf(const JsonNode& member) { return UTF16String(UTF8String(member.m_valueString)); }

// The host turns bytes that are not UTF-8 into U+FFFD on the way to UTF-16, so a text that reads back to its
// own bytes reached the object unchanged.
bool ReachedUnchanged(const JsonNode& member, const UTF16String& text) {
    return UTF8String(text) == UTF8String(member.m_valueString);
}

// Where the keys that spell a member name of the document in another letter case begin: the reader learns
// only once the tree is built which of them it read.
using KeyOffsets = std::unordered_map<const JsonNode*, std::size_t>;

// Passes what the parser tolerates on to the observer, with offsets into the text, each with the token it
// was met in; keeps where the keys that may be read in another letter case are.
class ToleranceRelay final : public Json::JsonToleranceSink {
  public:
    ToleranceRelay(const char* text, DocumentObserver& observer) : m_text(text), m_observer(observer) {}

    const KeyOffsets& Keys() const { return m_keys; }

    void Tolerated(Tolerance tolerance, const char* at, const char* end) override {
        const Pending pending{tolerance, Offset(at), static_cast<std::size_t>(end - at)};
        if (tolerance == Tolerance::ControlWhitespace) {
            Tell(pending, {ItemKind::Missing, nullptr, 0.0}); // between tokens: there is no token to wait for
        } else {
            m_pending.push_back(pending);
        }
    }

    void TokenRead(const JsonNode& node) override {
        const TokenReading reading{KindOf(&node), node.m_valueString, node.m_valueDouble};
        for (const Pending& pending : m_pending) {
            Tell(pending, reading);
        }
        m_pending.clear();
    }

    void MemberNamed(const JsonNode& member, const char* at) override {
        for (const char* name : {kNameMember, kPropertiesMember, kValueMember, kUnitMember}) {
            if (Json::JsonStrCaseCmp(member.m_key, name) == 0 && std::strcmp(member.m_key, name) != 0) {
                m_keys.emplace(&member, Offset(at));
            }
        }
    }

  private:
    struct Pending {
        Tolerance tolerance;
        std::size_t offset;
        std::size_t length;
    };

    std::size_t Offset(const char* at) const { return static_cast<std::size_t>(at - m_text); }
    void Tell(const Pending& pending, const TokenReading& reading) {
        m_observer.Tolerated(pending.tolerance, pending.offset, pending.length, reading);
    }

    const char* m_text;
    DocumentObserver& m_observer;
    std::vector<Pending> m_pending; // told within the token that the parser reads now
    KeyOffsets m_keys;
};

// The members of object that the reader does not take: the look-up took the first member of each name, so
// every other member either repeats one of the names or has a name the reader does not know. Those it takes
// under another letter case are told too.
template <std::size_t N>
void ReportPassedOver(const JsonNode& object, const std::array<const JsonNode*, N>& taken,
                      const std::array<const char*, N>& names, std::optional<std::size_t> owner,
                      const KeyOffsets& keys, DocumentObserver& observer) {
    for (const JsonNode* member = object.m_child; member != nullptr; member = member->m_next) {
        bool read = false;
        const char* repeats = nullptr;
        for (std::size_t i = 0; i < N && !read && repeats == nullptr; ++i) {
            read = member == taken[i];
            if (read && std::strcmp(member->m_key, names[i]) != 0) {
                observer.MemberInOtherCase(owner, member->m_key, names[i], keys.at(member));
            }
            // The member read under the name is there: it is the first whose key matches.
            if (!read && Json::JsonStrCaseCmp(member->m_key, names[i]) == 0) {
                repeats = taken[i]->m_key;
            }
        }
        if (!read) {
            observer.MemberPassedOver(owner, member->m_key != nullptr ? member->m_key : "", repeats);
        }
    }
}

void ReportParseFailure(const char* text, DocumentObserver& observer) {
    const char* const error = Json::JsonGetErrorPtr();
    if (error == nullptr) {
        observer.ParseFailed(ParseFault::OutOfMemory, 0);
        return;
    }
    const ParseFault fault =
        Json::JsonGetErrorFault() == Json::JsonParseFault::TooDeep ? ParseFault::TooDeep : ParseFault::Syntax;
    observer.ParseFailed(fault, static_cast<std::size_t>(error - text));
}

void ReportEnd(const UTF8String& data, const char* end, ToleranceRelay& relay, DocumentObserver& observer) {
    const char* const text = data.Value();
    if (end != nullptr) {
        const char* const after = Json::JsonSkipWhitespaceAt(end, relay);
        if (*after != '\0') {
            observer.TextAfterDocument(static_cast<std::size_t>(after - text));
        }
    }
    // The data is a NUL-terminated text: the parser never saw what follows its first NUL.
    const std::size_t length = std::strlen(text);
    if (length < data.Length()) {
        observer.NulByte(length, data.Length() - length - 1);
    }
}

// earlier: the key element of the last pair of this type before, if any.
void ReportKey(const JsonNode& key, std::size_t element, std::int32_t type, const std::size_t* earlier,
               DocumentObserver& observer) {
    const ItemKind kind = KindOf(&key);
    if (kind != ItemKind::Number) {
        observer.KeyNotAType(element, kind, 0.0, KeyFault::NotANumber, type);
    } else if (const double number = key.m_valueDouble; static_cast<double>(type) != number) {
        KeyFault fault = KeyFault::NotWhole;
        if (!std::isfinite(number)) {
            fault = KeyFault::NotFinite;
        } else if (std::trunc(number) < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
                   std::trunc(number) > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
            fault = KeyFault::OutOfRange;
        }
        observer.KeyNotAType(element, kind, number, fault, type);
    }
    if (!IsKnownPropertyType(type)) {
        observer.TypeNotKnown(element, type);
    }
    if (earlier != nullptr) {
        observer.TypeRepeated(element, type, *earlier);
    }
}

void ReportValueElement(const JsonNode& object, std::size_t element, std::int32_t type, const JsonNode* value,
                        const JsonNode* unitMember, const UTF16String& unit, const KeyOffsets& keys,
                        DocumentObserver& observer) {
    const ItemKind kind = KindOf(&object);
    if (kind != ItemKind::Object) {
        observer.ValueElementNotAnObject(element, kind, type);
        return;
    }
    ReportPassedOver<2>(object, {value, unitMember}, {kValueMember, kUnitMember}, element, keys, observer);
    if (const ItemKind valueKind = KindOf(value); valueKind != ItemKind::Number) {
        observer.ValueDefaulted(element, valueKind);
    } else if (!std::isfinite(value->m_valueDouble)) {
        observer.ValueNotFinite(element, value->m_valueDouble);
    }
    if (const ItemKind unitKind = KindOf(unitMember); unitKind != ItemKind::String) {
        observer.UnitDefaulted(element, unitKind);
    } else if (!ReachedUnchanged(*unitMember, unit)) {
        observer.UnitNotUtf8(element);
    }
}

// storedFrom is null for the module's own reading and set whenever there is an observer; keys matters only
// with an observer.
void ReadProperties(const JsonNode& member, PropertyMap& map, StoredFrom* storedFrom, const KeyOffsets* keys,
                    DocumentObserver* observer) {
    // Whatever the member's kind, its children form the pairs (an object's keys are ignored); a trailing odd
    // element is ignored.
    ConsultAssertSwitch();
    // One walk along the chain, which also finds where the pairs end: looking each element up by position, or
    // counting them first, would take more.
    const JsonNode* key = member.m_child;
    std::size_t element = 0;
    for (; key != nullptr && key->m_next != nullptr; element += 2) {
        const JsonNode* const valueElement = key->m_next;
        // The integer view of whatever the key element is: 0 for a non-number, 1 for true.
        const std::int32_t type = key->m_valueInt;
        if (observer != nullptr) {
            const auto earlier = storedFrom->find(type);
            ReportKey(*key, element, type, earlier != storedFrom->end() ? &earlier->second : nullptr,
                      *observer);
        }

        // Every pair starts afresh, so the last pair of a type replaces its earlier ones whole.
        double value = 0.0;
        UTF16String unit;
        const JsonNode* const valueMember = Json::JsonGetObjectItem(valueElement, kValueMember);
        ConsultAssertSwitch();
        if (valueMember != nullptr) {
            value = valueMember->m_valueDouble;
        }
        const JsonNode* const unitMember = Json::JsonGetObjectItem(valueElement, kUnitMember);
        ConsultAssertSwitch();
        if (unitMember != nullptr) {
            unit = TextOf(*unitMember);
        }
        if (observer != nullptr) {
            ReportValueElement(*valueElement, element + 1, type, valueMember, unitMember, unit, *keys,
                               *observer);
        }

        PhysicalMaterialProperty& entry = map[static_cast<Type>(type)];
        entry.physicalMaterialValue = value;
        entry.physicalMaterialUnit = std::move(unit);
        if (storedFrom != nullptr) {
            (*storedFrom)[type] = element;
        }
        if (observer != nullptr) {
            observer->PropertyStored(element, type, entry);
        }
        key = valueElement->m_next;
    }
    if (observer != nullptr && key != nullptr) {
        observer->OddElement(element);
    }
}

// keys matters only with an observer.
void ReadRoot(const JsonNode& root, UTF16String& name, PropertyMap& map, StoredFrom* storedFrom,
              const KeyOffsets* keys, DocumentObserver* observer) {
    // A root that is not an object has no members to find; that is all there is to say of it.
    if (observer != nullptr && KindOf(&root) != ItemKind::Object) {
        observer->RootNotAnObject(KindOf(&root));
        observer = nullptr;
    }

    const JsonNode* const nameMember = Json::JsonGetObjectItem(&root, kNameMember);
    ConsultAssertSwitch();
    if (nameMember != nullptr) {
        name = TextOf(*nameMember);
    }
    const JsonNode* const properties = Json::JsonGetObjectItem(&root, kPropertiesMember);
    ConsultAssertSwitch();

    if (observer != nullptr) {
        ReportPassedOver<2>(root, {nameMember, properties}, {kNameMember, kPropertiesMember}, std::nullopt,
                            *keys, *observer);
        if (const ItemKind kind = KindOf(nameMember); kind != ItemKind::String) {
            observer->NameDefaulted(kind);
        } else if (!ReachedUnchanged(*nameMember, name)) {
            observer->NameNotUtf8();
        }
        if (const ItemKind kind = KindOf(properties); kind != ItemKind::Array) {
            observer->PropertiesNotAnArray(kind);
        }
    }
    if (properties != nullptr) {
        ReadProperties(*properties, map, storedFrom, keys, observer);
    }
}

} // namespace

// Neither looks at the type identifier: any carrier holding such a document is read.
void ReadDocumentInto(const UTF8String& data, UTF16String& name, PropertyMap& properties) {
    const JsonTree root(Json::JsonParse(data.Value()));
    if (root != nullptr) {
        ReadRoot(*root, name, properties, nullptr, nullptr, nullptr);
    }
}

DocumentReading ReadDocument(const UTF8String& data, DocumentObserver* observer) {
    DocumentReading reading;
    const char* const text = data.Value();
    if (observer == nullptr) {
        const JsonTree root(Json::JsonParse(text));
        if (root != nullptr) {
            ReadRoot(*root, reading.name, reading.properties, &reading.storedFrom, nullptr, nullptr);
        }
        return reading;
    }
    // The same parse, telling what it tolerates; the tree it builds is the silent parse's.
    ToleranceRelay relay(text, *observer);
    const char* end = nullptr;
    const JsonTree root(Json::JsonParseTelling(text, &end, relay));
    if (root != nullptr) {
        ReadRoot(*root, reading.name, reading.properties, &reading.storedFrom, &relay.Keys(), observer);
    } else {
        ReportParseFailure(text, *observer);
    }
    ReportEnd(data, end, relay, *observer);
    return reading;
}

PhysicalMaterialExtensionData2 MakeMaterial(const DocumentReading& reading) {
    PhysicalMaterialExtensionData2 material;
    material.SetMaterialName(reading.name);
    for (const auto& [type, property] : reading.properties) {
        material.SetMaterialProperty(type, property);
    }
    return material;
}

double ReadDocumentNumber(const char* text) {
    double value = 0.0;
    Json::JsonReadNumber(text, &value);
    return value;
}

} // namespace QEL::MaterialExtensionData
