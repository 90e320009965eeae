// Parser: a tolerant recursive descent over a NUL-terminated text that builds the tree node by node. Each
// string is read twice, once to measure and once to decode, so that it takes one allocation of its final
// size. Failures leave the position of the innermost fault in a per-thread error position and free the
// partial tree.
#include "json.h"

#include <cstdint>
#include <cstring>

namespace QEL::Json {
namespace {

// Per thread, so that parses on different threads never report each other's faults.
thread_local const char* t_errorPosition = nullptr;
thread_local JsonParseFault t_errorFault = JsonParseFault::None;

// A string whose decoded size would reach this cannot be counted in a 32-bit signed size; it fails like a
// failed allocation.
constexpr std::size_t kMaxStringCount = INT32_MAX;

// Every byte from 1 to 32 is whitespace: the unsigned subtraction sends the NUL to the top of the range.
inline bool IsWhitespace(char c) {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - 1) < 32;
}

inline const char* JsonSkipWhitespace(const char* p) {
    while (IsWhitespace(*p)) {
        ++p;
    }
    return p;
}

inline const char* Fail(const char* position, JsonParseFault fault = JsonParseFault::Syntax) {
    t_errorPosition = position;
    t_errorFault = fault;
    return nullptr;
}

// Bytes that end a run of plain string bytes in the measuring pass.
constexpr auto kStringStop = [] {
    struct Table {
        bool stop[256];
    } table{};
    table.stop[0] = true;
    table.stop[static_cast<unsigned char>('"')] = true;
    table.stop[static_cast<unsigned char>('\\')] = true;
    return table;
}();

// Hexadecimal digit values, -1 for every other byte (the NUL and the closing quote included, which is what
// keeps the reading of a \u escape inside the string).
constexpr auto kHexValue = [] {
    struct Table {
        signed char value[256];
    } table{};
    for (int byte = 0; byte < 256; ++byte) {
        table.value[byte] = -1;
    }
    for (int digit = 0; digit < 10; ++digit) {
        table.value['0' + digit] = static_cast<signed char>(digit);
    }
    for (int digit = 0; digit < 6; ++digit) {
        table.value['a' + digit] = static_cast<signed char>(10 + digit);
        table.value['A' + digit] = static_cast<signed char>(10 + digit);
    }
    return table;
}();

// Reads up to four hexadecimal digits at p into *code and returns the position after the digits read. A \u
// escape with fewer than four digits (the closing quote, the end of the text, a sign, white space or any
// other byte among the four) is malformed: the caller writes nothing for it and decoding resumes at the first
// byte that is no digit. That keeps the decoding in step with the measuring pass, which counted the digits as
// plain bytes: the decoder ends exactly where the measure ended and, writing nothing for the escape, stays
// within the count.
inline const char* ReadHex4(const char* p, std::uint32_t* code, bool* complete) {
    std::uint32_t value = 0;
    int digits = 0;
    for (; digits < 4; ++digits, ++p) {
        const int digit = kHexValue.value[static_cast<unsigned char>(*p)];
        if (digit < 0) {
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    *code = value;
    *complete = digits == 4;
    return p;
}

// Decodes the code point escape whose four digits start at p (just after the 'u'); writes its UTF-8 at *out
// and returns the position after what it consumed. Writes at most 3 bytes for the 5 counted, or 4 for a
// pair's 10.
const char* DecodeCodePoint(const char* p, char** out) {
    std::uint32_t code = 0;
    bool complete = false;
    p = ReadHex4(p, &code, &complete);
    if (!complete || code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
        return p; // malformed, an escaped NUL, or a low surrogate on its own: nothing is written
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (p[0] != '\\' || p[1] != 'u') {
            return p; // a high surrogate without partner writes nothing
        }
        std::uint32_t low = 0;
        p = ReadHex4(p + 2, &low, &complete);
        if (!complete || low < 0xDC00 || low > 0xDFFF) {
            return p; // nothing for either escape
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    auto* o = reinterpret_cast<unsigned char*>(*out);
    if (code < 0x80) {
        *o++ = static_cast<unsigned char>(code);
    } else if (code < 0x800) {
        *o++ = static_cast<unsigned char>(0xC0 | (code >> 6));
        *o++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *o++ = static_cast<unsigned char>(0xE0 | (code >> 12));
        *o++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else {
        *o++ = static_cast<unsigned char>(0xF0 | (code >> 18));
        *o++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    *out = reinterpret_cast<char*>(o);
    return p;
}

// Kept out of line, as is JsonParseNumber, so that the recursive routines keep small frames.
[[gnu::noinline]] const char* JsonParseString(JsonNode* node, const char* p) {
    if (*p != '"') {
        return Fail(p);
    }
    const char* const start = p + 1;

    // Measure: an escape is a backslash with the byte after it and counts 1. A backslash that is the last
    // byte of the text ends the string before it.
    const char* s = start;
    std::size_t escapes = 0;
    for (;;) {
        while (!kStringStop.stop[static_cast<unsigned char>(*s)]) {
            ++s;
        }
        if (*s != '\\' || s[1] == '\0') {
            break;
        }
        ++escapes;
        s += 2;
    }
    const char* const contentEnd = s;
    const std::size_t count = static_cast<std::size_t>(contentEnd - start) - escapes;
    if (count >= kMaxStringCount) {
        return nullptr;
    }
    auto* const copy = static_cast<char*>(JsonAllocate(count + 1));
    if (copy == nullptr) {
        return nullptr;
    }

    // Decode: plain runs are copied whole; the escapes found by the measure are the only backslashes met
    // here.
    char* out = copy;
    if (escapes == 0) {
        std::memcpy(out, start, count);
        out += count;
    } else {
        const char* q = start;
        while (q < contentEnd) {
            const auto* backslash =
                static_cast<const char*>(std::memchr(q, '\\', static_cast<std::size_t>(contentEnd - q)));
            const char* runEnd = backslash != nullptr ? backslash : contentEnd;
            std::memcpy(out, q, static_cast<std::size_t>(runEnd - q));
            out += runEnd - q;
            if (backslash == nullptr) {
                break;
            }
            const char escaped = backslash[1];
            q = backslash + 2;
            switch (escaped) {
            case 'b':
                *out++ = '\b';
                break;
            case 'f':
                *out++ = '\f';
                break;
            case 'n':
                *out++ = '\n';
                break;
            case 'r':
                *out++ = '\r';
                break;
            case 't':
                *out++ = '\t';
                break;
            case 'u':
                q = DecodeCodePoint(q, &out);
                break;
            default:
                *out++ = escaped;
                break; // '"', '\\', '/' and any other byte stand for themselves
            }
        }
    }
    *out = '\0';
    node->m_valueString = copy;
    node->m_type = JsonType::String;

    // After the closing quote, or at the terminating NUL for an unterminated string (a final backslash
    // included).
    return *contentEnd == '\0' ? contentEnd : contentEnd + 1;
}

[[gnu::noinline]] const char* JsonParseNumber(JsonNode* node, const char* p) {
    double value = 0.0;
    const char* end = JsonReadNumber(p, &value);
    node->m_valueDouble = value;
    node->m_valueInt = JsonIntView(value);
    node->m_type = JsonType::Number;
    return end;
}

const char* JsonParseArray(JsonNode* node, const char* p, int depth);
const char* JsonParseObject(JsonNode* node, const char* p, int depth);

// depth is the number of containers around the value.
const char* JsonParseValue(JsonNode* node, const char* p, int depth) {
    switch (*p) {
    case 'n':
        if (p[1] == 'u' && p[2] == 'l' && p[3] == 'l') {
            node->m_type = JsonType::Null;
            return p + 4;
        }
        break;
    case 'f':
        if (p[1] == 'a' && p[2] == 'l' && p[3] == 's' && p[4] == 'e') {
            node->m_type = JsonType::False;
            return p + 5;
        }
        break;
    case 't':
        if (p[1] == 'r' && p[2] == 'u' && p[3] == 'e') {
            node->m_type = JsonType::True;
            node->m_valueInt = 1;
            return p + 4;
        }
        break;
    case '"':
        return JsonParseString(node, p);
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return JsonParseNumber(node, p);
    case '[':
        return depth < kJsonMaxDepth ? JsonParseArray(node, p, depth + 1) : Fail(p, JsonParseFault::TooDeep);
    case '{':
        return depth < kJsonMaxDepth ? JsonParseObject(node, p, depth + 1) : Fail(p, JsonParseFault::TooDeep);
    default:
        break;
    }
    return Fail(p);
}

// p is at the '['; depth counts this array.
const char* JsonParseArray(JsonNode* node, const char* p, int depth) {
    node->m_type = JsonType::Array;
    p = JsonSkipWhitespace(p + 1);
    if (*p == ']') {
        return p + 1;
    }
    JsonNode* child = JsonNewNode();
    if (child == nullptr) {
        return nullptr;
    }
    node->m_child = child;
    for (;;) {
        p = JsonParseValue(child, JsonSkipWhitespace(p), depth);
        if (p == nullptr) {
            return nullptr;
        }
        p = JsonSkipWhitespace(p);
        if (*p != ',') {
            break;
        }
        JsonNode* next = JsonNewNode();
        if (next == nullptr) {
            return nullptr;
        }
        child->m_next = next;
        next->m_prev = child;
        child = next;
        ++p;
    }
    return *p == ']' ? p + 1 : Fail(p);
}

// p is at the '{'; depth counts this object.
const char* JsonParseObject(JsonNode* node, const char* p, int depth) {
    node->m_type = JsonType::Object;
    p = JsonSkipWhitespace(p + 1);
    if (*p == '}') {
        return p + 1;
    }
    JsonNode* member = JsonNewNode();
    if (member == nullptr) {
        return nullptr;
    }
    node->m_child = member;
    for (;;) {
        p = JsonParseString(member, JsonSkipWhitespace(p));
        if (p == nullptr) {
            return nullptr;
        }
        member->m_key = member->m_valueString;
        member->m_valueString = nullptr;
        p = JsonSkipWhitespace(p);
        if (*p != ':') {
            return Fail(p);
        }
        p = JsonParseValue(member, JsonSkipWhitespace(p + 1), depth);
        if (p == nullptr) {
            return nullptr;
        }
        p = JsonSkipWhitespace(p);
        if (*p != ',') {
            break;
        }
        JsonNode* next = JsonNewNode();
        if (next == nullptr) {
            return nullptr;
        }
        member->m_next = next;
        next->m_prev = member;
        member = next;
        ++p;
    }
    return *p == '}' ? p + 1 : Fail(p);
}

} // namespace

JsonNode* JsonParseWithEnd(const char* text, const char** end) {
    JsonNode* root = JsonNewNode();
    t_errorPosition = nullptr;
    t_errorFault = JsonParseFault::None;
    const char* position = nullptr;
    if (root != nullptr) {
        // A null text fails without an error position.
        position = text != nullptr ? JsonParseValue(root, JsonSkipWhitespace(text), 0) : nullptr;
        if (position == nullptr) {
            JsonDelete(root);
            root = nullptr;
        }
    }
    if (end != nullptr) {
        *end = position;
    }
    return root;
}

JsonNode* JsonParse(const char* text) { return JsonParseWithEnd(text, nullptr); }

const char* JsonGetErrorPtr() { return t_errorPosition; }

JsonParseFault JsonGetErrorFault() { return t_errorFault; }

const char* JsonSkipWhitespaceAt(const char* text) { return JsonSkipWhitespace(text); }

} // namespace QEL::Json
