// The JSON library: a tree of JsonNode records with building, look-up and editing operations, a tolerant
// recursive-descent parser and a compact printer. It knows nothing of the host framework or of the module;
// every byte it uses comes from the allocation hooks, and it reports failure only through null results.
//
// This is the library's one header. What sits in the namespace detail is shared between the library's source
// files, its tests and its benchmarks; callers outside the library use the rest, and detail may change under
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace QEL::Json {

// Type codes live in the low byte of JsonNode::m_type; IsReference is the only flag above them.
namespace JsonType {
enum : std::int32_t { False = 0, True = 1, Null = 2, Number = 3, String = 4, Array = 5, Object = 6 };
inline constexpr std::int32_t IsReference = 0x100;
inline constexpr std::int32_t TypeMask = 0xFF;
} // namespace JsonType

// ---- Limits ----

// The deepest nesting of arrays and objects that the parser accepts. The parser, the printer and JsonDelete
// recurse once per level; this bound keeps any tree the parser can build safe on a thread with a 256 KiB
// stack.
inline constexpr int kJsonMaxDepth = 256;
// The largest block, terminating NUL included, that the parser gives a string or the printer gives a text:
// their lengths are held as 32-bit signed counts. Beyond it the parse or the print fails as if memory were
// exhausted.
inline constexpr std::int64_t kJsonMaxTextSize = INT32_MAX;

namespace detail {
// The room for a number's text: "%.17g" of any double takes at most 24 bytes ("-2.2250738585072014e-308"), a
// 32-bit integer at most 11; the formatter hands its text over in one copy of this fixed size.
inline constexpr int kJsonNumberBufferSize = 32;
} // namespace detail

struct JsonNode {
    JsonNode* m_next;    // next sibling, null for the last child and for a root
    JsonNode* m_prev;    // previous sibling, null for the first child and for a root
    JsonNode* m_child;   // first child of an Array or Object
    std::int32_t m_type; // JsonType code in the low byte, flags above
    char* m_valueString; // text of a String node
    std::int32_t m_valueInt;
    double m_valueDouble;
    char* m_key; // member name of a node that belongs to an Object
};

struct JsonHooks {
    void* (*m_allocate)(std::size_t size);
    void (*m_free)(void* pointer);
};

// ---- Hooks and text routines (json_node.cpp) ----

// Null, or a null field, selects malloc / free. Call only while no other operation of the library runs.
void JsonInitHooks(const JsonHooks* hooks);
// Releases through the current free hook; the way to release a text that JsonPrintUnformatted gives.
void JsonFree(void* pointer);
// Compares member names, folding ASCII letters only, whatever locale the process has.
std::int32_t JsonStrCaseCmp(const char* a, const char* b);

namespace detail {
// Allocates through the current allocate hook.
void* JsonAllocate(std::size_t size);
// A copy of text from the allocate hook, null when it cannot be had.
char* JsonStrDup(const char* text);
// The C locale's tolower, written out: member names and number words fold alike under any process locale.
constexpr unsigned char AsciiLower(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}
} // namespace detail

// ---- Node model and building (json_node.cpp) ----

namespace detail {
// A zero-filled node, and one with its type set: the start of every node the library makes.
JsonNode* JsonNewNode();
JsonNode* JsonNewNodeOfType(std::int32_t type);
} // namespace detail
JsonNode* JsonCreateObject();
JsonNode* JsonCreateArray();
JsonNode* JsonCreateString(const char* text);
JsonNode* JsonCreateNumber(double value);
// The 32-bit integer view of a number: truncated toward zero, INT32_MIN when out of range or not finite.
std::int32_t JsonIntView(double value);
void JsonAddItemToArray(JsonNode* container, JsonNode* item);
void JsonAddItemToObject(JsonNode* container, const char* name, JsonNode* item);
// Appends item after tail, which must be the container's last child (null for an empty container), with
// exactly the links JsonAddItemToArray would make, but without walking the chain. Returns the new last child
// (tail itself when item is null). Public because a writer of n elements needs it to take n steps, not n^2.
JsonNode* JsonAddItemToArrayAfter(JsonNode* container, JsonNode* tail, JsonNode* item);
std::int32_t JsonGetArraySize(const JsonNode* container);
JsonNode* JsonGetArrayItem(const JsonNode* container, std::int32_t position);
JsonNode* JsonGetObjectItem(const JsonNode* container, const char* name);
// Frees the node and every later sibling along m_next, with all they own.
void JsonDelete(JsonNode* node);

// The owner of a tree that a creator or the parser gives, so that an exception or an early return on the
// caller's side frees it too.
struct JsonTreeDeleter {
    void operator()(JsonNode* root) const noexcept { JsonDelete(root); }
};
using JsonTree = std::unique_ptr<JsonNode, JsonTreeDeleter>;

// ---- Parser (json_parse.cpp) ----

JsonNode* JsonParse(const char* text);
// JsonParse that also gives, through end, the position just after the top-level value (null on failure).
JsonNode* JsonParseWithEnd(const char* text, const char** end);
// The position of the calling thread's last failed parse, or null.
const char* JsonGetErrorPtr();
// Why the calling thread's last parse failed at JsonGetErrorPtr(). Exhausted memory and a null text leave no
// position and no fault.
enum class JsonParseFault : std::uint8_t {
    None,
    Syntax,  // the text is not JSON at the error position
    TooDeep, // a container opens at the error position beyond kJsonMaxDepth levels
};
JsonParseFault JsonGetErrorFault();

// What follows is public for readers that tell their users what the text held beyond strict JSON, and where
// a document ends: they need the parser's own account, which no look at the tree can give.

// The first position at or after text that is not the parser's white space, so that a reader can tell text
// after a document from the white space the parser would pass over.
const char* JsonSkipWhitespaceAt(const char* text);

// What the parser takes that strict JSON refuses or reads otherwise. Failures are not among them: they stay
// JsonGetErrorPtr's.
enum class JsonTolerance : std::uint8_t {
    ControlWhitespace,     // a control byte other than tab, line feed and carriage return, as white space
    LeadingZeros,          // "007": 7
    PointWithoutFraction,  // "5.": 5
    PointWithoutInteger,   // "-.5": -0.5
    Hexadecimal,           // "0x10": 16, "-0x1p3": -8
    NumberWord,            // "inf", "-nan", "Infinity", in any letter case
    MinusAlone,            // a top-level '-' that no number follows: 0
    RawControlByte,        // a control byte inside a string (tab included), copied as it is
    UnknownEscape,         // a backslash before a byte that JSON does not escape: that byte
    MalformedEscape,       // "\u" without four hexadecimal digits: nothing, the bytes after it follow
    EscapedNul,            // "\u0000": nothing
    LoneLowSurrogate,      // nothing
    LoneHighSurrogate,     // a high surrogate that no "\u" follows: nothing
    UnpairedHighSurrogate, // a high surrogate whose next escape is no low one: nothing for either
    UnterminatedString,    // a string that the end of the text closes
};

// Told, in the order of the text, what a parse tolerated. Only a parse that asks for it pays for it.
class JsonToleranceSink {
  public:
    // The bytes from at to end were tolerated. Within a string or a number this comes before TokenRead.
    virtual void Tolerated(JsonTolerance tolerance, const char* at, const char* end) = 0;
    // The string or number in which something was tolerated, as read: a member name is still the node's
    // string here.
    virtual void TokenRead(const JsonNode& node) = 0;
    // Every member, once its name is its key; at is the name's opening quote.
    virtual void MemberNamed(const JsonNode& member, const char* at) = 0;

  protected:
    ~JsonToleranceSink() = default;
};

// JsonParseWithEnd that tells sink what it tolerates and where each member's name begins. The tree, the end
// and the error position are JsonParseWithEnd's. When sink throws, the partial tree is freed on the way out.
JsonNode* JsonParseTelling(const char* text, const char** end, JsonToleranceSink& sink);
// JsonSkipWhitespaceAt that tells sink of each control byte it passes as white space.
const char* JsonSkipWhitespaceAt(const char* text, JsonToleranceSink& sink);

// ---- Printer (json_print.cpp) ----

// A compact text from the allocate hook, released by the caller with the matching free; null on failure.
char* JsonPrintUnformatted(const JsonNode* node);

// The owner of a printed text: it goes back through the free hook that matches the allocate hook it came
// from, also on an exception.
struct JsonTextDeleter {
    void operator()(char* text) const noexcept { JsonFree(text); }
};
using JsonText = std::unique_ptr<char, JsonTextDeleter>;

// ---- Number conversion (json_number_read.cpp, json_number_format.cpp) ----

// Reads a number the way strtod does in the C locale, from text whose first byte is '-', a digit, or a letter
// of the infinity and NaN words: decimal, hexadecimal after "0x", and the words "inf", "infinity" and "nan"
// with its sequence, in any letter case. Stores the value and returns the position where the number ends;
// when nothing converts, stores 0 and returns text. Never touches any locale. Public so that a document's
// reader can say what the parser would make of a number given apart from any document.
const char* JsonReadNumber(const char* text, double* value);

namespace detail {
// The forms beyond JSON's that a number read took, one bit each: 1 << JsonTolerance.
using JsonNumberForms = std::uint32_t;
// JsonReadNumber that also sets in *forms the bits of the forms it took.
const char* JsonReadNumberNoting(const char* text, double* value, JsonNumberForms* forms);
// Writes value as printf's "%.<precision>g" does in the C locale, without the terminating NUL; returns the
// number of bytes written. buffer must hold kJsonNumberBufferSize bytes. Never touches any locale.
int JsonFormatNumber(double value, int precision, char* buffer);
// Writes value in decimal, preceded by "-" when negative is set (so a negative zero gives "-0"), without the
// terminating NUL; returns the number of bytes written (at most 11). Never touches any locale.
int JsonFormatInteger(std::int32_t value, bool negative, char* buffer);
} // namespace detail

// ---- Tree editing (json_edit.cpp) ----

JsonNode* JsonCreateTrue();
JsonNode* JsonCreateFalse();
JsonNode* JsonCreateBool(std::int32_t value);
JsonNode* JsonCreateNull();
JsonNode* JsonCreateIntArray(const std::int32_t* numbers, std::int32_t count);
JsonNode* JsonCreateFloatArray(const float* numbers, std::int32_t count);
JsonNode* JsonCreateDoubleArray(const double* numbers, std::int32_t count);
JsonNode* JsonCreateStringArray(const char* const* texts, std::int32_t count);
namespace detail {
// A node that shares node's value, children and text (flagged IsReference), without key or siblings.
JsonNode* JsonCreateReference(const JsonNode* node);
} // namespace detail
void JsonAddItemReferenceToArray(JsonNode* container, const JsonNode* node);
void JsonAddItemReferenceToObject(JsonNode* container, const char* name, const JsonNode* node);
JsonNode* JsonDetachItemFromArray(JsonNode* container, std::int32_t position);
JsonNode* JsonDetachItemFromObject(JsonNode* container, const char* name);
void JsonDeleteItemFromObject(JsonNode* container, const char* name);
void JsonReplaceItemInArray(JsonNode* container, std::int32_t position, JsonNode* item);
void JsonReplaceItemInObject(JsonNode* container, const char* name, JsonNode* item);

} // namespace QEL::Json
