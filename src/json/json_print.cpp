// Compact printer: every node is printed into a text of its own from the allocate hook, and a container's
// text is assembled, in one buffer sized in advance, from its children's texts, each released as soon as it
// is copied. Numbers never go through a locale; strings are escaped with word-at-a-time scans and copies of
// plain runs. Each text goes up to its container with its length, so that no container measures its children
// again.
#include "json.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace QEL::Json {

using detail::JsonAllocate;
using detail::JsonStrDup;

namespace {

// A printed text with its length, so that a container never has to measure what its children just wrote.
struct Text {
    char* bytes;        // from the allocate hook, NUL-terminated; null on failure
    std::size_t length; // without the NUL
};

// ---- Strings ----

// Bytes added by escaping each byte: 1 for the two-character escapes, 5 for \u00XX, 0 for bytes written as
// is.
constexpr auto kEscapeExtra = [] {
    struct Table {
        unsigned char extra[256];
    } table{};
    for (int byte = 0; byte < 0x20; ++byte) {
        table.extra[byte] = 5;
    }
    constexpr unsigned char kShortEscapes[] = {'"', '\\', '\b', '\f', '\n', '\r', '\t'};
    for (unsigned char byte : kShortEscapes) {
        table.extra[byte] = 1;
    }
    return table;
}();

// The letter after the backslash of a two-character escape; 0 for bytes escaped as \u00XX (or not at all).
constexpr auto kEscapeLetter = [] {
    struct Table {
        char letter[256];
    } table{};
    table.letter[static_cast<unsigned char>('"')] = '"';
    table.letter[static_cast<unsigned char>('\\')] = '\\';
    table.letter[static_cast<unsigned char>('\b')] = 'b';
    table.letter[static_cast<unsigned char>('\f')] = 'f';
    table.letter[static_cast<unsigned char>('\n')] = 'n';
    table.letter[static_cast<unsigned char>('\r')] = 'r';
    table.letter[static_cast<unsigned char>('\t')] = 't';
    return table;
}();

constexpr char kHexDigits[] = "0123456789abcdef";

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t LoadWord(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Non-zero when some byte of the word is below 0x20, a quotation mark or a backslash. Such a test can flag
// bytes above the first true one spuriously (a borrow carries upwards), but never misses one and never flags
// below it.
inline std::uint64_t EscapeMask(std::uint64_t word) {
    const std::uint64_t quote = word ^ (kEachByte * '"');
    const std::uint64_t backslash = word ^ (kEachByte * '\\');
    return ((word - kEachByte * 0x20) & ~word & kHighBits) | ((quote - kEachByte) & ~quote & kHighBits) |
           ((backslash - kEachByte) & ~backslash & kHighBits);
}

// Bytes that escaping adds to the length bytes of text. Words that need no escape, nearly all of them, are
// passed over whole; the bytes of the others are counted one by one.
std::int64_t EscapeExtra(const unsigned char* text, std::size_t length) {
    std::int64_t extra = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        if (EscapeMask(LoadWord(text + i)) != 0) {
            for (std::size_t k = 0; k < 8; ++k) {
                extra += kEscapeExtra.extra[text[i + k]];
            }
        }
    }
    if (i < length && length >= 8 && EscapeMask(LoadWord(text + length - 8)) == 0) {
        return extra; // the last word, overlapping the one before, needs no escape: neither do the bytes left
    }
    for (; i < length; ++i) {
        extra += kEscapeExtra.extra[text[i]];
    }
    return extra;
}

// The position of the first byte at or after from that needs an escape, or length when there is none.
inline std::size_t FindEscape(const unsigned char* text, std::size_t from, std::size_t length) {
    std::size_t i = from;
    for (; i + 8 <= length; i += 8) {
        const std::uint64_t mask = EscapeMask(LoadWord(text + i));
        if (mask != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return i + static_cast<std::size_t>(std::countr_zero(mask) / 8);
            } else {
                while (kEscapeExtra.extra[text[i]] == 0) {
                    ++i;
                }
                return i;
            }
        }
    }
    while (i < length && kEscapeExtra.extra[text[i]] == 0) {
        ++i;
    }
    return i;
}

// Writes the escaped bytes of text to out and returns the position after them.
char* WriteEscaped(const unsigned char* text, std::size_t length, char* out) {
    std::size_t runStart = 0;
    for (;;) {
        const std::size_t next = FindEscape(text, runStart, length);
        std::memcpy(out, text + runStart, next - runStart);
        out += next - runStart;
        if (next == length) {
            return out;
        }
        const unsigned char byte = text[next];
        out[0] = '\\';
        if (const char letter = kEscapeLetter.letter[byte]; letter != 0) {
            out[1] = letter;
            out += 2;
        } else {
            out[1] = 'u';
            out[2] = '0';
            out[3] = '0';
            out[4] = kHexDigits[byte >> 4];
            out[5] = kHexDigits[byte & 0xF];
            out += 6;
        }
        runStart = next + 1;
    }
}

// Kept out of line, like the number writer, so that the frames of the recursion stay small.
[[gnu::noinline]] Text JsonPrintString(const char* text) {
    if (text == nullptr) {
        auto* empty = static_cast<char*>(JsonAllocate(1));
        if (empty != nullptr) {
            empty[0] = '\0';
        }
        return {empty, 0};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    const std::int64_t extra = EscapeExtra(bytes, length);
    const std::int64_t size = static_cast<std::int64_t>(length) + extra + 3;
    if (size > kJsonMaxTextSize) {
        return {nullptr, 0};
    }
    auto* out = static_cast<char*>(JsonAllocate(static_cast<std::size_t>(size)));
    if (out == nullptr) {
        return {nullptr, 0};
    }
    out[0] = '"';
    if (extra == 0) {
        std::memcpy(out + 1, bytes, length); // nothing to escape, the usual case
    } else {
        WriteEscaped(bytes, length, out + 1);
    }
    const auto written = static_cast<std::size_t>(size) - 1;
    out[written - 1] = '"';
    out[written] = '\0';
    return {out, written};
}

// ---- Numbers ----

[[gnu::noinline]] Text JsonPrintNumber(const JsonNode* node) {
    const double value = node->m_valueDouble;
    char buffer[detail::kJsonNumberBufferSize];
    int length;
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; null keeps the document readable.
        std::memcpy(buffer, "null", 4);
        length = 4;
    } else if (value == static_cast<double>(node->m_valueInt)) {
        // Exactly whole: %g would write these digits at any magnitude the integer view can hold.
        length = detail::JsonFormatInteger(node->m_valueInt, std::signbit(value), buffer);
    } else {
        // 17 significant digits bring every double back to the same bits.
        length = detail::JsonFormatNumber(value, 17, buffer);
    }
    auto* text = static_cast<char*>(JsonAllocate(static_cast<std::size_t>(length) + 1));
    if (text == nullptr) {
        return {nullptr, 0};
    }
    std::memcpy(text, buffer, static_cast<std::size_t>(length));
    text[length] = '\0';
    return {text, static_cast<std::size_t>(length)};
}

// ---- Containers ----

Text JsonPrintValue(const JsonNode* node);

// The number of children, or -1 when even their separators alone would overflow the text size.
std::int32_t CountChildren(const JsonNode* node) {
    std::int64_t count = 0;
    for (const JsonNode* child = node->m_child; child != nullptr; child = child->m_next) {
        if (++count > (kJsonMaxTextSize - 7) / 2) {
            return -1;
        }
    }
    return static_cast<std::int32_t>(count);
}

// A container's block is asked for at a size fixed by its children's texts, not at the exact one: a base
// (brackets, NUL and slack) and, per child, its texts' lengths plus a share for the separators. Each covers
// what is written, and the allocate hook sees the same requests for the same tree in every build.
constexpr std::int64_t kArrayBase = 5;
constexpr std::int64_t kObjectBase = 7;
constexpr std::int64_t kPerChild = 2;

// The lengths of the first children's texts are kept on the stack from the sizing pass to the copying pass;
// later children, of long containers only, are measured again. The bound keeps the recursion's frames small.
constexpr std::int32_t kKeptLengths = 32;

// The texts of a container's children in child order, in a table of one pointer per child from the allocate
// hook. It owns the table and every text it holds: whatever is still held when it goes is released, so that
// each way out of a container's printer, by failure or by success, gives back exactly what it obtained.
class TextTable {
  public:
    explicit TextTable(std::int32_t count)
        : m_texts(static_cast<char**>(JsonAllocate(sizeof(char*) * static_cast<std::size_t>(count)))) {}
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;
    ~TextTable() {
        if (m_texts == nullptr) {
            return;
        }
        for (std::int32_t i = m_copied; i < m_held; ++i) {
            JsonFree(m_texts[i]);
        }
        JsonFree(m_texts);
    }

    // False when the table itself could not be obtained.
    explicit operator bool() const { return m_texts != nullptr; }

    // Takes text, which must not be null, as the next entry; kept holds the lengths of the first entries.
    void Hold(const Text& text, std::uint32_t* kept) {
        if (m_held < kKeptLengths) {
            kept[m_held] = static_cast<std::uint32_t>(text.length);
        }
        m_texts[m_held++] = text.bytes;
    }

    // Copies the next held text to out and releases it at once; returns the position after the copy.
    char* CopyNext(char* out, const std::uint32_t* kept) {
        char* const text = m_texts[m_copied];
        const std::size_t length = m_copied < kKeptLengths ? kept[m_copied] : std::strlen(text);
        ++m_copied;
        std::memcpy(out, text, length);
        JsonFree(text);
        return out + length;
    }

  private:
    char** m_texts;
    std::int32_t m_held = 0;   // entries filled, in order
    std::int32_t m_copied = 0; // entries already copied out and released
};

// Each container's printer stays out of line, so that a level of nesting costs the frame of its own kind
// only, not one that holds the locals of both.
[[gnu::noinline]] Text JsonPrintArray(const JsonNode* node) {
    const std::int32_t count = CountChildren(node);
    if (count < 0) {
        return {nullptr, 0};
    }
    TextTable texts(count);
    if (!texts) {
        return {nullptr, 0};
    }
    std::uint32_t lengths[kKeptLengths];
    std::int64_t size = kArrayBase;
    for (const JsonNode* child = node->m_child; child != nullptr; child = child->m_next) {
        const Text text = JsonPrintValue(child);
        if (text.bytes == nullptr) {
            return {nullptr, 0};
        }
        texts.Hold(text, lengths);
        size += static_cast<std::int64_t>(text.length) + kPerChild;
        if (size > kJsonMaxTextSize) {
            return {nullptr, 0};
        }
    }
    auto* out = static_cast<char*>(JsonAllocate(static_cast<std::size_t>(size)));
    if (out == nullptr) {
        return {nullptr, 0};
    }
    char* end = out;
    *end++ = '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            *end++ = ',';
        }
        end = texts.CopyNext(end, lengths);
    }
    end[0] = ']';
    end[1] = '\0';
    return {out, static_cast<std::size_t>(end + 1 - out)};
}

[[gnu::noinline]] Text JsonPrintObject(const JsonNode* node) {
    const std::int32_t count = CountChildren(node);
    if (count < 0) {
        return {nullptr, 0};
    }
    // The values' table is obtained first, and so released last.
    TextTable values(count);
    if (!values) {
        return {nullptr, 0};
    }
    TextTable names(count);
    if (!names) {
        return {nullptr, 0};
    }
    std::uint32_t nameLengths[kKeptLengths];
    std::uint32_t valueLengths[kKeptLengths];
    std::int64_t size = kObjectBase;
    for (const JsonNode* child = node->m_child; child != nullptr; child = child->m_next) {
        const Text name = JsonPrintString(child->m_key);
        if (name.bytes == nullptr) {
            return {nullptr, 0};
        }
        names.Hold(name, nameLengths);
        const Text value = JsonPrintValue(child);
        if (value.bytes == nullptr) {
            return {nullptr, 0};
        }
        values.Hold(value, valueLengths);
        size += static_cast<std::int64_t>(name.length) + static_cast<std::int64_t>(value.length) + kPerChild;
        if (size > kJsonMaxTextSize) {
            return {nullptr, 0};
        }
    }
    auto* out = static_cast<char*>(JsonAllocate(static_cast<std::size_t>(size)));
    if (out == nullptr) {
        return {nullptr, 0};
    }
    char* end = out;
    *end++ = '{';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            *end++ = ',';
        }
        end = names.CopyNext(end, nameLengths);
        *end++ = ':';
        end = values.CopyNext(end, valueLengths);
    }
    end[0] = '}';
    end[1] = '\0';
    return {out, static_cast<std::size_t>(end + 1 - out)};
}

// "false", "true" and "null" are copied with JsonStrDup, whose block is their length plus one.
template <std::size_t Size> Text CopyWord(const char (&word)[Size]) { return {JsonStrDup(word), Size - 1}; }

Text JsonPrintValue(const JsonNode* node) {
    if (node == nullptr) {
        return {nullptr, 0};
    }
    // The flag bits above the low byte, IsReference among them, do not change how a node is written.
    switch (node->m_type & JsonType::TypeMask) {
    case JsonType::False:
        return CopyWord("false");
    case JsonType::True:
        return CopyWord("true");
    case JsonType::Null:
        return CopyWord("null");
    case JsonType::Number:
        return JsonPrintNumber(node);
    case JsonType::String:
        return JsonPrintString(node->m_valueString);
    case JsonType::Array:
        return JsonPrintArray(node);
    case JsonType::Object:
        return JsonPrintObject(node);
    default:
        return {nullptr, 0};
    }
}

} // namespace

char* JsonPrintUnformatted(const JsonNode* node) { return JsonPrintValue(node).bytes; }

} // namespace QEL::Json
