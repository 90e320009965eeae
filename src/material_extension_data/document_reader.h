// The document reader, and the observer to which it reports what it passes over or defaults. The module's
// constructor from a carrier reads without an observer; qel-material's check reads with one, so that what it
// says is what the reader did. Internal: neither is exported nor named in the public header.
#pragma once

#include "physical_material_impl.h"

#include <json.h>

#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace QEL::MaterialExtensionData {

// What an item of the document is; Missing where the reader looked for a member and found none.
enum class ItemKind : std::uint8_t { Missing, False, True, Null, Number, String, Array, Object, Other };

enum class ParseFault : std::uint8_t {
    OutOfMemory, // no position
    Syntax,      // the text is not JSON at the position
    TooDeep,     // a container opens at the position beyond kMaxNestingDepth levels
};

// Why a key element's number is not the type it reads as.
enum class KeyFault : std::uint8_t { NotANumber, NotFinite, OutOfRange, NotWhole };

// The deepest nesting that the parser takes.
extern const int kMaxNestingDepth;

// What the parser takes that strict JSON refuses or reads otherwise.
using Tolerance = Json::JsonTolerance;

// What the string or number in which the parser tolerated something was read as: kind is String (text) or
// Number (number), or Missing for white space, which is no token.
struct TokenReading {
    ItemKind kind;
    const char* text;
    double number;
};

// Every member does nothing, so that an observer overrides only what it needs. Elements are numbered by
// their position in the properties member (the key of pair i is element 2i, its value element 2i + 1);
// offsets count bytes from the start of the carrier's data. A member owner is the root when empty, otherwise
// the value element of that number.
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;

    // The parser took the length bytes at offset, which strict JSON refuses or reads otherwise, and read the
    // token that holds them as reading says. Told as the parser meets them, before the reader walks the tree
    // (white space after the document last), also when the text then does not parse.
    virtual void Tolerated(Tolerance /*tolerance*/, std::size_t /*offset*/, std::size_t /*length*/,
                           const TokenReading& /*reading*/) {}
    // The text does not parse; the object stays empty.
    virtual void ParseFailed(ParseFault /*fault*/, std::size_t /*offset*/) {}
    // The root has no members; the reader finds neither member, and nothing more is reported of it.
    virtual void RootNotAnObject(ItemKind /*kind*/) {}
    // A member that is not read: one that repeats the name of a member that is read (repeats is that
    // member's key, as spelled there; the first one is read), or one of another name (repeats is null).
    virtual void MemberPassedOver(std::optional<std::size_t> /*owner*/, const char* /*key*/,
                                  const char* /*repeats*/) {}
    // A member that is read as name, whose key spells it in another letter case; offset is the key's opening
    // quote.
    virtual void MemberInOtherCase(std::optional<std::size_t> /*owner*/, const char* /*key*/,
                                   const char* /*name*/, std::size_t /*offset*/) {}
    // The name member is missing or not a string: the name is empty.
    virtual void NameDefaulted(ItemKind /*kind*/) {}
    // The text holds bytes that are not UTF-8; each became U+FFFD.
    virtual void NameNotUtf8() {}
    // The properties member is missing or not an array: an object's member values are read as the
    // elements, any other kind gives no properties.
    virtual void PropertiesNotAnArray(ItemKind /*kind*/) {}
    // The key element is not a whole 32-bit number; number is its value when it is a number.
    virtual void KeyNotAType(std::size_t /*element*/, ItemKind /*kind*/, double /*number*/,
                             KeyFault /*fault*/, std::int32_t /*type*/) {}
    // The type is outside the known ones: kept, but not part of the change key.
    virtual void TypeNotKnown(std::size_t /*element*/, std::int32_t /*type*/) {}
    // An earlier pair had this type, the last such one with its key at earlier; this one replaces it whole.
    virtual void TypeRepeated(std::size_t /*element*/, std::int32_t /*type*/, std::size_t /*earlier*/) {}
    // The value element has no members: its type gets the value 0 and an empty unit.
    virtual void ValueElementNotAnObject(std::size_t /*element*/, ItemKind /*kind*/, std::int32_t /*type*/) {}
    // The value member is missing or not a number: the value is 0.
    virtual void ValueDefaulted(std::size_t /*element*/, ItemKind /*kind*/) {}
    // The value is an infinity or a NaN, which the writer can only write as null.
    virtual void ValueNotFinite(std::size_t /*element*/, double /*value*/) {}
    // The unit member is missing or not a string: the unit is empty.
    virtual void UnitDefaulted(std::size_t /*element*/, ItemKind /*kind*/) {}
    virtual void UnitNotUtf8(std::size_t /*element*/) {}
    // The reader stored this property under its type, for the pair whose key is at element.
    virtual void PropertyStored(std::size_t /*element*/, std::int32_t /*type*/,
                                const PhysicalMaterialProperty& /*property*/) {}
    // A last element without a partner; passed over.
    virtual void OddElement(std::size_t /*element*/) {}
    // Bytes other than white space follow the document; passed over.
    virtual void TextAfterDocument(std::size_t /*offset*/) {}
    // The carrier's data holds a NUL byte, where the text ends; after counts the bytes beyond it.
    virtual void NulByte(std::size_t /*offset*/, std::size_t /*after*/) {}
};

// For each stored type, the key element of the pair that its property was stored from (the last of that
// type).
using StoredFrom = std::map<std::int32_t, std::size_t>;

// What the reader read from a document.
struct DocumentReading {
    UTF16String name;
    PropertyMap properties;
    StoredFrom storedFrom;
};

// Reads the document that data holds, reporting to observer when there is one. Tolerant of any bytes; linear
// in their number.
DocumentReading ReadDocument(const UTF8String& data, DocumentObserver* observer);

// The module's own reading, into an object's name and properties, which start empty: the same as
// ReadDocument's without an observer, working out nothing else.
void ReadDocumentInto(const UTF8String& data, UTF16String& name, PropertyMap& properties);

// The material holding what was read: the object the module's constructor makes from such a carrier.
PhysicalMaterialExtensionData2 MakeMaterial(const DocumentReading& reading);

// What the parser makes of a number that text spells and that a document could hold: an overflow reads as an
// infinity, an underflow as the nearest double (zero or a subnormal). text holds the number alone.
double ReadDocumentNumber(const char* text);

} // namespace QEL::MaterialExtensionData
