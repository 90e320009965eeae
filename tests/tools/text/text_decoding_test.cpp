// Decoding the text of other programs' files: each encoding and byte order mark, what cannot be read and
// where the note puts it, NUL characters, and line ends as the notes count them.
#include "text/text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// The encoding is what the caller asks for; a byte order mark in the bytes can overrule it. Bytes
// that hold a NUL need the std::string constructor with a length, as a plain literal would end at
// the first NUL. An empty notes list demands that the decoder report nothing.
struct DecodingCase {
    std::string description;
    std::string bytes;
    TextEncoding encoding;
    std::string text;
    std::vector<std::string> notes;
};

// U+FFFD written in UTF-8, three bytes for each unreadable byte or unit.
const std::string kReplacement = "\xEF\xBF\xBD";
// Ends the notes on broken UTF-8 only; the expected notes for Windows-1252 and UTF-16 do not carry
// it.
const std::string kHint = "; --encoding windows-1252 may be what the file needs";

TEST(TextDecoding, EachEncodingGivesItsText) {
    const std::vector<DecodingCase> cases = {
        {"UTF-8 as it is", "Stahl Gro\xC3\x9F\r\n", TextEncoding::Utf8, "Stahl Gro\xC3\x9F\r\n", {}},
        {"a UTF-8 BOM is dropped", "\xEF\xBB\xBFx", TextEncoding::Utf8, "x", {}},
        {"a UTF-8 BOM says UTF-8 whatever is given",
         "\xEF\xBB\xBF\xC2\xB5",
         TextEncoding::Latin1,
         "\xC2\xB5",
         {}},
        {"UTF-16 LE with its BOM, a pair of surrogates too",
         std::string("\xFF\xFEG\0\xDF\0\x3D\xD8\x00\xDE", 10),
         TextEncoding::Utf8,
         "G\xC3\x9F\xF0\x9F\x98\x80",
         {}},
        {"UTF-16 BE with its BOM",
         std::string("\xFE\xFF\0k\0g\0/\0m\0\xB3", 12),
         TextEncoding::Windows1252,
         "kg/m\xC2\xB3",
         {}},
        {"Windows-1252",
         "Gro\xDF \x80 \x96 \xB5m",
         TextEncoding::Windows1252,
         "Gro\xC3\x9F \xE2\x82\xAC \xE2\x80\x93 \xC2\xB5m",
         {}},
        {"Latin-1, whose 0x80 to 0x9F are the C1 controls",
         "Gro\xDF \x80",
         TextEncoding::Latin1,
         "Gro\xC3\x9F \xC2\x80",
         {}},
        {"bytes that are not UTF-8: each one U+FFFD, one note where the first is",
         "ok\r\rline\nab\xDF"
         "c \xFF\xFE",
         TextEncoding::Utf8,
         "ok\r\rline\nab" + kReplacement + "c " + kReplacement + kReplacement,
         {"line 4, byte 3: the first of 3 bytes that are not UTF-8, each read as U+FFFD" + kHint}},
        {"CR CR LF is one line end for the count",
         "a\r\r\n\xFF",
         TextEncoding::Utf8,
         "a\r\r\n" + kReplacement,
         {"line 2, byte 1: a byte that is not UTF-8, read as U+FFFD" + kHint}},
        {"a surrogate written in UTF-8 is no UTF-8",
         "\xED\xA0\x80",
         TextEncoding::Utf8,
         kReplacement + kReplacement + kReplacement,
         {"line 1, byte 1: the first of 3 bytes that are not UTF-8, each read as U+FFFD" + kHint}},
        {"the five bytes that Windows-1252 leaves undefined",
         "\xC4\x81\x8D\n\x8F\x90\x9D",
         TextEncoding::Windows1252,
         "\xC3\x84" + kReplacement + kReplacement + "\n" + kReplacement + kReplacement + kReplacement,
         {"line 1, byte 2: the first of 5 bytes that Windows-1252 leaves undefined, each read as U+FFFD"}},
        {"UTF-16: a lone surrogate and an odd last byte",
         std::string("\xFF\xFEx\0\n\0y\0\x00\xDC!", 11),
         TextEncoding::Utf8,
         "x\ny" + kReplacement + kReplacement,
         {"line 2, character 2: the first of 2 UTF-16 units without their pair, each read as U+FFFD"}},
        {"NUL characters are passed over, a note for each line that holds any",
         std::string("a\0b\n\nc\0\0\rd", 10),
         TextEncoding::Utf8,
         "ab\n\nc\rd",
         {"line 1: a NUL byte, passed over", "line 3: 2 NUL bytes, passed over"}},
        {"NUL characters of UTF-16 too",
         std::string("\xFF\xFE\0\0x\0", 6),
         TextEncoding::Utf8,
         "x",
         {"line 1: a NUL byte, passed over"}},
        {"nothing", "", TextEncoding::Utf8, "", {}},
    };
    for (const DecodingCase& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes, c.encoding);
        // EXPECT lets the remaining cases run after a failure, and text and notes are checked
        // apart because either can be wrong alone.
        EXPECT_EQ(decoded.text, c.text) << c.description;
        EXPECT_EQ(decoded.notes, c.notes) << c.description;
    }
}

// Uses the decoder as its own check: whatever the first pass makes of the bytes, a second pass as
// UTF-8 must have nothing to note. That rules out broken sequences and leftover NULs in the
// output.
TEST(TextDecoding, EveryByteOfEveryEncodingGivesUtf8) {
    std::string bytes;
    // The counter is an int because an 8-bit one could never reach 256. The bytes ascend from 0,
    // so the text does not start with a byte order mark and the encoding given is the one used.
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Latin1}) {
        // The notes of this first pass are left aside: the NUL alone already causes one, and 0x80
        // to 0xFF in a row are not valid UTF-8.
        const std::string text = DecodeText(bytes, encoding).text;
        EXPECT_EQ(DecodeText(text, TextEncoding::Utf8).notes, std::vector<std::string>{});
    }
}

} // namespace
} // namespace QEL::Tool
