// Parser: a tolerant recursive descent over a NUL-terminated text that builds the tree node by node. Each
// string is read twice, once to measure and once to decode, so that it takes one allocation of its final
// size. Failures leave the position of the innermost fault in a per-thread error position and free the
// partial tree. Every routine is built twice from one template: silent, as JsonParse runs, and telling a
// sink what it tolerates, as JsonParseTelling runs; the silent one holds no trace of the telling.
#include "json.h"

#include <cstdint>
#include <cstring>

namespace QEL::Json {

using detail::JsonAllocate;
using detail::JsonNewNode;

namespace {

// Per thread, so that parses on different threads never report each other's faults.
thread_local const char* t_errorPosition = nullptr;
thread_local JsonParseFault t_errorFault = JsonParseFault::None;

// Every byte from 1 to 32 is whitespace: the unsigned subtraction sends the NUL to the top of the range.
inline bool IsWhitespace(char c) {
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - 1) < 32;
}

// The sink of the telling parse on this thread, and the number of tolerances told so far, by which a string
// knows whether it had any. Kept here rather than passed along, so that the silent routines take the same
// arguments as ever.
struct Telling {
    JsonToleranceSink* sink = nullptr;
    std::size_t told = 0;
};
thread_local Telling t_telling;

template <bool Tell> inline void Tolerate(JsonTolerance tolerance, const char* at, const char* end) {
    if constexpr (Tell) {
        ++t_telling.told;
        t_telling.sink->Tolerated(tolerance, at, end);
    }
}

// The white space of JSON itself; the parser's takes every other control byte too.
inline bool IsJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <bool Tell> inline const char* JsonSkipWhitespace(const char* p) {
    while (IsWhitespace(*p)) {
        if constexpr (Tell) {
            if (!IsJsonWhitespace(*p)) {
                Tolerate<Tell>(JsonTolerance::ControlWhitespace, p, p + 1);
            }
        }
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
template <bool Tell> const char* DecodeCodePoint(const char* p, char** out) {
    const char* const escape = p - 2;
    std::uint32_t code = 0;
    bool complete = false;
    p = ReadHex4(p, &code, &complete);
    if (!complete || code == 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
        // malformed, an escaped NUL, or a low surrogate on its own: nothing is written
        Tolerate<Tell>(!complete   ? JsonTolerance::MalformedEscape
                       : code == 0 ? JsonTolerance::EscapedNul
                                   : JsonTolerance::LoneLowSurrogate,
                       escape, p);
        return p;
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (p[0] != '\\' || p[1] != 'u') {
            Tolerate<Tell>(JsonTolerance::LoneHighSurrogate, escape, p);
            return p; // a high surrogate without partner writes nothing
        }
        std::uint32_t low = 0;
        p = ReadHex4(p + 2, &low, &complete);
        if (!complete || low < 0xDC00 || low > 0xDFFF) {
            Tolerate<Tell>(JsonTolerance::UnpairedHighSurrogate, escape, p);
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

// Tells of each raw control byte from p to end, which strict JSON would have escaped.
template <bool Tell> inline void TellControlBytes(const char* p, const char* end) {
    if constexpr (Tell) {
        for (; p < end; ++p) {
            if (static_cast<unsigned char>(*p) < 0x20) {
                Tolerate<Tell>(JsonTolerance::RawControlByte, p, p + 1);
            }
        }
    }
}

// Kept out of line, as is JsonParseNumber, so that the recursive routines keep small frames.
template <bool Tell> [[gnu::noinline]] const char* JsonParseString(JsonNode* node, const char* p) {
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
    if (count >= static_cast<std::size_t>(kJsonMaxTextSize)) {
        return nullptr; // no room for the NUL within the largest block: fails as a failed allocation does
    }
    auto* const copy = static_cast<char*>(JsonAllocate(count + 1));
    if (copy == nullptr) {
        return nullptr;
    }
    [[maybe_unused]] std::size_t toldBefore = 0;
    if constexpr (Tell) {
        toldBefore = t_telling.told;
        node->m_valueString = copy; // owned by the tree before a sink that may throw hears of it
    }

    // Decode: plain runs are copied whole; the escapes found by the measure are the only backslashes met
    // here.
    char* out = copy;
    if (escapes == 0) {
        TellControlBytes<Tell>(start, contentEnd);
        std::memcpy(out, start, count);
        out += count;
    } else {
        const char* q = start;
        while (q < contentEnd) {
            const auto* backslash =
                static_cast<const char*>(std::memchr(q, '\\', static_cast<std::size_t>(contentEnd - q)));
            const char* runEnd = backslash != nullptr ? backslash : contentEnd;
            TellControlBytes<Tell>(q, runEnd);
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
                q = DecodeCodePoint<Tell>(q, &out);
                break;
            case '"':
            case '\\':
            case '/':
                *out++ = escaped;
                break;
            default:
                Tolerate<Tell>(JsonTolerance::UnknownEscape, backslash, q);
                *out++ = escaped; // stands for itself, as the three above do
                break;
            }
        }
    }
    *out = '\0';
    node->m_valueString = copy;
    node->m_type = JsonType::String;
    if constexpr (Tell) {
        if (*contentEnd != '"') { // the end of the text, or a backslash just before it
            Tolerate<Tell>(JsonTolerance::UnterminatedString, p, contentEnd);
        }
        if (t_telling.told != toldBefore) {
            t_telling.sink->TokenRead(*node);
        }
    }

    // After the closing quote, or at the terminating NUL for an unterminated string (a final backslash
    // included).
    return *contentEnd == '\0' ? contentEnd : contentEnd + 1;
}

template <bool Tell> [[gnu::noinline]] const char* JsonParseNumber(JsonNode* node, const char* p) {
    double value = 0.0;
    const char* end = nullptr;
    [[maybe_unused]] detail::JsonNumberForms forms = 0;
    if constexpr (Tell) {
        end = detail::JsonReadNumberNoting(p, &value, &forms);
    } else {
        end = JsonReadNumber(p, &value);
    }
    node->m_valueDouble = value;
    node->m_valueInt = JsonIntView(value);
    node->m_type = JsonType::Number;
    if constexpr (Tell) {
        if (forms != 0) {
            for (unsigned form = 0; form < 32; ++form) {
                if (((forms >> form) & 1U) != 0) {
                    Tolerate<Tell>(static_cast<JsonTolerance>(form), p, end);
                }
            }
            t_telling.sink->TokenRead(*node);
        }
    }
    return end;
}

// A value that begins with a letter of the infinity or NaN words and is not null: earlier writers printed
// numbers that are not finite as "%.17g" does ("inf", "nan"), and reading them keeps such documents. Unlike a
// '-' that no number follows, a word that converts nothing is no value at all.
template <bool Tell> const char* JsonParseNumberWord(JsonNode* node, const char* p) {
    const char* end = JsonParseNumber<Tell>(node, p);
    return end != p ? end : Fail(p);
}

template <bool Tell> const char* JsonParseArray(JsonNode* node, const char* p, int depth);
template <bool Tell> const char* JsonParseObject(JsonNode* node, const char* p, int depth);

// depth is the number of containers around the value.
template <bool Tell> const char* JsonParseValue(JsonNode* node, const char* p, int depth) {
    switch (*p) {
    case 'n':
        if (p[1] == 'u' && p[2] == 'l' && p[3] == 'l') {
            node->m_type = JsonType::Null;
            return p + 4;
        }
        return JsonParseNumberWord<Tell>(node, p);
    case 'N':
    case 'i':
    case 'I':
        return JsonParseNumberWord<Tell>(node, p);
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
        return JsonParseString<Tell>(node, p);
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
        return JsonParseNumber<Tell>(node, p);
    case '[':
        return depth < kJsonMaxDepth ? JsonParseArray<Tell>(node, p, depth + 1)
                                     : Fail(p, JsonParseFault::TooDeep);
    case '{':
        return depth < kJsonMaxDepth ? JsonParseObject<Tell>(node, p, depth + 1)
                                     : Fail(p, JsonParseFault::TooDeep);
    default:
        break;
    }
    return Fail(p);
}

// p is at the '['; depth counts this array.
template <bool Tell> const char* JsonParseArray(JsonNode* node, const char* p, int depth) {
    node->m_type = JsonType::Array;
    p = JsonSkipWhitespace<Tell>(p + 1);
    if (*p == ']') {
        return p + 1;
    }
    JsonNode* child = JsonNewNode();
    if (child == nullptr) {
        return nullptr;
    }
    node->m_child = child;
    for (;;) {
        p = JsonParseValue<Tell>(child, JsonSkipWhitespace<Tell>(p), depth);
        if (p == nullptr) {
            return nullptr;
        }
        p = JsonSkipWhitespace<Tell>(p);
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
template <bool Tell> const char* JsonParseObject(JsonNode* node, const char* p, int depth) {
    node->m_type = JsonType::Object;
    p = JsonSkipWhitespace<Tell>(p + 1);
    if (*p == '}') {
        return p + 1;
    }
    JsonNode* member = JsonNewNode();
    if (member == nullptr) {
        return nullptr;
    }
    node->m_child = member;
    for (;;) {
        const char* const name = JsonSkipWhitespace<Tell>(p);
        p = JsonParseString<Tell>(member, name);
        if (p == nullptr) {
            return nullptr;
        }
        member->m_key = member->m_valueString;
        member->m_valueString = nullptr;
        if constexpr (Tell) {
            t_telling.sink->MemberNamed(*member, name);
        }
        p = JsonSkipWhitespace<Tell>(p);
        if (*p != ':') {
            return Fail(p);
        }
        p = JsonParseValue<Tell>(member, JsonSkipWhitespace<Tell>(p + 1), depth);
        if (p == nullptr) {
            return nullptr;
        }
        p = JsonSkipWhitespace<Tell>(p);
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

template <bool Tell> JsonNode* ParseWithEnd(const char* text, const char** end) {
    // Frees the tree when a sink throws out of the parse.
    JsonTree root(JsonNewNode());
    t_errorPosition = nullptr;
    t_errorFault = JsonParseFault::None;
    const char* position = nullptr;
    // A null text fails without an error position.
    if (root != nullptr && text != nullptr) {
        const char* const start = JsonSkipWhitespace<Tell>(text);
        position = JsonParseValue<Tell>(root.get(), start, 0);
        if constexpr (Tell) {
            if (position == start) { // only a '-' that no number follows is a value of no bytes
                Tolerate<Tell>(JsonTolerance::MinusAlone, start, start + 1);
                t_telling.sink->TokenRead(*root);
            }
        }
    }
    if (position == nullptr) {
        root.reset();
    }
    if (end != nullptr) {
        *end = position;
    }
    return root.release();
}

// Puts a sink in place for one telling call, and what was there before back afterwards, however it ends.
class TellingScope {
  public:
    explicit TellingScope(JsonToleranceSink& sink) : m_saved(t_telling) { t_telling = {&sink, 0}; }
    ~TellingScope() { t_telling = m_saved; }
    TellingScope(const TellingScope&) = delete;
    TellingScope& operator=(const TellingScope&) = delete;

  private:
    Telling m_saved;
};

} // namespace

JsonNode* JsonParseWithEnd(const char* text, const char** end) { return ParseWithEnd<false>(text, end); }

JsonNode* JsonParse(const char* text) { return ParseWithEnd<false>(text, nullptr); }

const char* JsonGetErrorPtr() { return t_errorPosition; }

JsonParseFault JsonGetErrorFault() { return t_errorFault; }

const char* JsonSkipWhitespaceAt(const char* text) { return JsonSkipWhitespace<false>(text); }

JsonNode* JsonParseTelling(const char* text, const char** end, JsonToleranceSink& sink) {
    const TellingScope scope(sink);
    return ParseWithEnd<true>(text, end);
}

const char* JsonSkipWhitespaceAt(const char* text, JsonToleranceSink& sink) {
    const TellingScope scope(sink);
    return JsonSkipWhitespace<true>(text);
}

} // namespace QEL::Json
