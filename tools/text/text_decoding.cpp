// One pass turns the bytes into UTF-8, a second in place drops the NUL characters and finds the line of the
// first replacement, so that the text is held twice at most.
#include "text/text_decoding.h"

#include "text/line_ends.h"
#include "text/utf8_sequence.h"

#include <array>
#include <cstddef>

namespace QEL::Tool {
namespace {

// Both marks are spelled in the order their bytes stand in the file, so they are compared with the
// input before any unit is put together.
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Windows-1252's 0x80 to 0x9F; zero where it defines no character.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

enum class Source { Utf8, Windows1252, Latin1, Utf16Le, Utf16Be };

// Gathers the output of whichever decoding function runs, counts its replacements and keeps the
// place of the first. That place stays valid while decoding because text is only ever added at the
// end.
class Decoder {
  public:
    // The input's size is a starting capacity, not a limit: the single Windows-1252 byte 0x80
    // becomes U+20AC, three bytes of UTF-8.
    explicit Decoder(std::size_t size) { m_out.reserve(size); }

    void Append(char32_t code) { AppendUtf8(m_out, code); }
    void Append(std::string_view utf8) { m_out += utf8; }

    // The place is taken before the mark is added, so it is where the mark starts. A U+FFFD that
    // the input itself holds comes through Append and is not counted.
    void Replace() {
        if (m_replaced++ == 0) {
            m_first = m_out.size();
        }
        m_out += kReplacement;
    }

    // Handed out as a mutable reference because DecodeText compacts the text in place and then
    // moves it out.
    std::string& Text() { return m_out; }
    std::size_t Replaced() const { return m_replaced; }
    std::size_t First() const { return m_first; }

  private:
    std::string m_out;
    std::size_t m_replaced = 0;
    std::size_t m_first = 0; // where the first U+FFFD of a replacement starts in m_out
};

void DecodeUtf8(std::string_view bytes, Decoder& decoder) {
    for (std::size_t at = 0; at < bytes.size();) {
        // ASCII runs are copied whole: most files are nothing else.
        std::size_t run = at;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) {
            ++run;
        }
        decoder.Append(bytes.substr(at, run - at));
        // Past this check a byte of 0x80 or more stands at the position, which NextUtf8Sequence
        // needs to read its lead.
        if ((at = run) == bytes.size()) {
            break;
        }
        const Utf8Sequence sequence = NextUtf8Sequence(bytes, at);
        if (IsWellFormed(sequence)) {
            decoder.Append(bytes.substr(at, sequence.length));
        } else {
            // One mark for each byte taken, so that the count in the note is a count of bytes:
            // 0xE2 0x82 before an "A" gives two marks, and the "A" is read as usual.
            for (std::size_t i = 0; i < sequence.length; ++i) {
                decoder.Replace();
            }
        }
        at += sequence.length;
    }
}

void DecodeSingleBytes(std::string_view bytes, bool windows1252, Decoder& decoder) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (windows1252 && byte >= 0x80 && byte <= 0x9F) {
            // A zero entry fails the condition: 0x80 takes entry 0 and gives U+20AC, while 0x81
            // takes entry 1, which is zero, and is replaced.
            if (const char16_t code = kWindows1252High[byte - 0x80]) {
                decoder.Append(code);
            } else {
                decoder.Replace();
            }
        } else {
            // Here the byte's value is its code point: 0xE9 is U+00E9, written as 0xC3 0xA9. For
            // Latin1 this holds for 0x80 to 0x9F too, so that encoding never replaces anything.
            decoder.Append(byte);
        }
    }
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, Decoder& decoder) {
    // Reads two bytes without a check, so each call must know that at + 1 is inside the bytes.
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::size_t at = 0;
    // Written as a sum because size() - 1 would wrap around on empty input.
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        // A high surrogate looks ahead only if both bytes of the next unit are there.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half gives ten bits: 0xD83D 0xDE00 is 0x10000 + 0xF400 + 0x200, which is
                // U+1F600.
                decoder.Append(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Together with the loop's own step this passes over both units of the pair.
                at += 2;
                continue;
            }
        }
        // Only this unit is replaced. The one after a lone high surrogate is read again on its
        // own, so 0xD83D 0x0041 gives U+FFFD and then "A".
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            decoder.Replace();
        } else {
            decoder.Append(unit);
        }
    }
    // The loop leaves at on the last byte when their number is odd, and that byte counts as one
    // more replacement.
    if (at < bytes.size()) {
        decoder.Replace();
    }
}

std::string LineNote(std::size_t line, const std::string& text) {
    return "line " + std::to_string(line) + text;
}

std::string ReplacementNote(Source source, std::size_t line, std::size_t column, std::size_t count) {
    struct Wording {
        std::string_view one, several;
    };
    const Wording what =
        source == Source::Utf8 ? Wording{"a byte that is not UTF-8", "bytes that are not UTF-8"}
        : source == Source::Windows1252
            ? Wording{"a byte that Windows-1252 leaves undefined", "bytes that Windows-1252 leaves undefined"}
            : Wording{"a UTF-16 unit without its pair", "UTF-16 units without their pair"};
    const bool utf16 = source == Source::Utf16Le || source == Source::Utf16Be;
    std::string note = LineNote(line, (utf16 ? ", character " : ", byte ") + std::to_string(column) + ": ");
    note += count == 1 ? std::string(what.one) + ", read as U+FFFD"
                       : "the first of " + std::to_string(count) + " " + std::string(what.several) +
                             ", each read as U+FFFD";
    if (source == Source::Utf8) {
        note += "; --encoding windows-1252 may be what the file needs";
    }
    return note;
}

} // namespace

DecodedText DecodeText(std::string_view bytes, TextEncoding encoding) {
    Source source = encoding == TextEncoding::Windows1252 ? Source::Windows1252
                    : encoding == TextEncoding::Latin1    ? Source::Latin1
                                                          : Source::Utf8;
    // The mark is looked for before the caller's choice is used, and is removed so that it is
    // neither decoded nor counted in a column. substr shortens its result at the end, so input of
    // fewer bytes than a mark simply does not match.
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        source = Source::Utf8;
        bytes = WithoutByteOrderMark(bytes);
    } else if (bytes.substr(0, 2) == kUtf16LeBom || bytes.substr(0, 2) == kUtf16BeBom) {
        source = bytes.substr(0, 2) == kUtf16LeBom ? Source::Utf16Le : Source::Utf16Be;
        bytes.remove_prefix(2);
    }
    Decoder decoder(bytes.size());
    switch (source) {
    case Source::Utf8:
        DecodeUtf8(bytes, decoder);
        break;
    case Source::Windows1252:
    case Source::Latin1:
        DecodeSingleBytes(bytes, source == Source::Windows1252, decoder);
        break;
    case Source::Utf16Le:
    case Source::Utf16Be:
        DecodeUtf16(bytes, source == Source::Utf16Be, decoder);
        break;
    }

    DecodedText decoded;
    std::string& text = decoder.Text();
    if (decoder.Replaced() == 0 && text.find('\0') == std::string::npos) {
        decoded.text = std::move(text); // nothing to drop and nothing to say: most files
        return decoded;
    }
    // The text is compacted within itself: at reads, kept writes and is never ahead of at, so the
    // bytes from at onwards are still as decoded. With "a", NUL, "b" the reading ends at 3 and the
    // writing at 2.
    std::size_t kept = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0; // in the text before NULs are dropped
    std::size_t nuls = 0;      // on this line
    std::string replacementNote;
    // Uses the current line number, so it has to run before line is raised.
    const auto endLine = [&] {
        if (nuls != 0) {
            decoded.notes.push_back(
                LineNote(line, nuls == 1 ? ": a NUL byte, passed over"
                                         : ": " + std::to_string(nuls) + " NUL bytes, passed over"));
        }
        nuls = 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        // First() is a place in the text as decoded, so it is compared with the reading position
        // and not with kept.
        if (decoder.Replaced() != 0 && at == decoder.First()) {
            // A byte column where a byte is a character or UTF-8 is the source; else a character's.
            std::size_t column = 1;
            for (std::size_t i = lineStart; i < at; ++i) {
                column += source == Source::Utf8 || !IsContinuationByte(text[i]) ? 1 : 0;
            }
            replacementNote = ReplacementNote(source, line, column, decoder.Replaced());
        }
        if (text[at] == '\0') {
            ++nuls;
            ++at;
            continue;
        }
        if (const std::size_t end = LineEndAt(text, at)) {
            endLine();
            // The line end is copied unchanged and in one go, so that one of several bytes counts
            // as a single line.
            for (std::size_t i = 0; i < end; ++i) {
                text[kept++] = text[at++];
            }
            ++line;
            lineStart = at;
            continue;
        }
        text[kept++] = text[at++];
    }
    // The last line may have no line end, and its NULs would otherwise go without a note.
    endLine();
    // Cuts off the leftover bytes behind the last one written.
    text.resize(kept);
    if (!replacementNote.empty()) {
        // Put in front of the NUL notes even when its line comes after theirs.
        decoded.notes.insert(decoded.notes.begin(), replacementNote);
    }
    decoded.text = std::move(text);
    return decoded;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding,
                       const std::function<void(const std::string& note)>& note) {
    DecodedText decoded = DecodeText(bytes, encoding);
    // With no notes the function is never called; an empty std::function would throw at the first
    // one.
    for (const std::string& text : decoded.notes) {
        note(text);
    }
    // A member of a local is not moved on return by itself, so without std::move the text would be
    // copied.
    return std::move(decoded.text);
}

} // namespace QEL::Tool
