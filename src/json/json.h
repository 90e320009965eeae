// The JSON library: a tree of JsonNode records with building, look-up and editing operations, a tolerant
// recursive-descent parser and a compact printer. It knows nothing of the host framework or of the module;
// every byte it uses comes from the allocation hooks, and it reports failure only through null results.
//
// This is the library's one header. The functions marked internal are shared between its source files and its
// tests; callers outside the library use the others.
#pragma once

#include <cstddef>
#include <cstdint>

namespace QEL::Json {

// Type codes live in the low byte of JsonNode::m_type; IsReference is the only flag above them.
namespace JsonType {
enum : std::int32_t { False = 0, True = 1, Null = 2, Number = 3, String = 4, Array = 5, Object = 6 };
inline constexpr std::int32_t IsReference = 0x100;
inline constexpr std::int32_t TypeMask = 0xFF;
} // namespace JsonType

// The deepest nesting of arrays and objects that the parser accepts. The parser, the printer and JsonDelete
// recurse once per level; this bound keeps any tree the parser can build safe on a thread with a 256 KiB
// stack.
inline constexpr int kJsonMaxDepth = 256;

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
// Internal: allocate and release through the current hooks.
void* JsonAllocate(std::size_t size);
void JsonFree(void* pointer);
char* JsonStrDup(const char* text);
// Compares member names, folding ASCII letters only, whatever locale the process has.
std::int32_t JsonStrCaseCmp(const char* a, const char* b);

// ---- Node model and building (json_node.cpp) ----

JsonNode* JsonNewNode(); // internal: a zero-filled node
JsonNode* JsonCreateObject();
JsonNode* JsonCreateArray();
JsonNode* JsonCreateString(const char* text);
JsonNode* JsonCreateNumber(double value);
// The 32-bit integer view of a number: truncated toward zero, INT32_MIN when out of range or not finite.
std::int32_t JsonIntView(double value);
void JsonAddItemToArray(JsonNode* container, JsonNode* item);
void JsonAddItemToObject(JsonNode* container, const char* name, JsonNode* item);
// Internal: appends item after tail, which must be the container's last child (null for an empty container),
// with exactly the links JsonAddItemToArray would make, but without walking the chain. Returns the new last
// child (tail itself when item is null). Lets a writer build n elements in n steps.
JsonNode* JsonAddItemToArrayAfter(JsonNode* container, JsonNode* tail, JsonNode* item);
std::int32_t JsonGetArraySize(const JsonNode* container);
JsonNode* JsonGetArrayItem(const JsonNode* container, std::int32_t position);
JsonNode* JsonGetObjectItem(const JsonNode* container, const char* name);
// Frees the node and every later sibling along m_next, with all they own.
void JsonDelete(JsonNode* node);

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
// Internal: the first position at or after text that is not the parser's white space, so that a reader can
// tell text after a document from the white space the parser would pass over.
const char* JsonSkipWhitespaceAt(const char* text);

// ---- Printer (json_print.cpp) ----

// A compact text from the allocate hook, released by the caller with the matching free; null on failure.
char* JsonPrintUnformatted(const JsonNode* node);

// ---- Number conversion (json_number_read.cpp, json_number_format.cpp), internal ----

// Reads a number the way strtod does in the C locale, from text whose first byte is '-' or a digit: decimal,
// hexadecimal after "0x", and after '-' the infinity and NaN words. Stores the value and returns the position
// where the number ends; when nothing converts, stores 0 and returns text. Never touches any locale.
const char* JsonReadNumber(const char* text, double* value);
// Writes value as printf's "%.<precision>g" does in the C locale, without the terminating NUL; returns the
// number of bytes written. buffer must hold kJsonNumberBufferSize bytes. Never touches any locale.
inline constexpr int kJsonNumberBufferSize = 32;
int JsonFormatNumber(double value, int precision, char* buffer);
// Writes value in decimal, preceded by "-" when negative is set (so a negative zero gives "-0"), without the
// terminating NUL; returns the number of bytes written (at most 11). Never touches any locale.
int JsonFormatInteger(std::int32_t value, bool negative, char* buffer);

// ---- Tree editing (json_edit.cpp) ----

JsonNode* JsonCreateTrue();
JsonNode* JsonCreateFalse();
JsonNode* JsonCreateBool(std::int32_t value);
JsonNode* JsonCreateNull();
JsonNode* JsonCreateIntArray(const std::int32_t* numbers, std::int32_t count);
JsonNode* JsonCreateFloatArray(const float* numbers, std::int32_t count);
JsonNode* JsonCreateDoubleArray(const double* numbers, std::int32_t count);
JsonNode* JsonCreateStringArray(const char* const* texts, std::int32_t count);
JsonNode* JsonCreateReference(const JsonNode* node); // internal
void JsonAddItemReferenceToArray(JsonNode* container, const JsonNode* node);
void JsonAddItemReferenceToObject(JsonNode* container, const char* name, const JsonNode* node);
JsonNode* JsonDetachItemFromArray(JsonNode* container, std::int32_t position);
JsonNode* JsonDetachItemFromObject(JsonNode* container, const char* name);
void JsonDeleteItemFromObject(JsonNode* container, const char* name);
void JsonReplaceItemInArray(JsonNode* container, std::int32_t position, JsonNode* item);
void JsonReplaceItemInObject(JsonNode* container, const char* name, JsonNode* item);

} // namespace QEL::Json
