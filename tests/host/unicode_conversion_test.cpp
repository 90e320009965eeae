// UTF-8 <-> UTF-16 conversion of the host strings: exact for every valid text, one U+FFFD per maximal invalid
// subpart, and never a read past the end of the input (the white-box cases hand the converter buffers of the
// exact size, so that AddressSanitizer sees any overrun).
#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include "unicode_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using QEL::UTF16String;
using QEL::UTF8String;

// Passing the length keeps embedded NULs, which a conversion from the bare pointer would cut off.
// ToBytes does the same for UTF-8.
std::u16string ToU16(const UTF16String& text) { return std::u16string(text.Value(), text.Length()); }
std::string ToBytes(const UTF8String& text) { return std::string(text.Value(), text.Length()); }

// The bytes go through both public classes, so constructors and stored lengths are covered along
// with the conversion itself.
std::u16string DecodeThroughHost(const std::string& bytes) {
    return ToU16(UTF16String(UTF8String(bytes.data(), bytes.size())));
}
std::string EncodeThroughHost(const std::u16string& units) {
    return ToBytes(UTF8String(UTF16String(units.data(), units.size())));
}

// Decodes from a heap block of exactly the input's size.
std::u16string DecodeExactBuffer(const std::string& bytes) {
    // A std::string keeps a terminator after its data, which would hide a read one byte too far;
    // this block has none. Empty input gets one byte of storage, but the view passed on still has
    // length zero.
    const std::unique_ptr<char[]> block(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    return QEL::Unicode::Utf8ToUtf16(std::string_view(block.get(), bytes.size()));
}

std::string Hex(const std::string& bytes) {
    std::string out;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside the
        // digits. As unsigned it gives 12 and 3, printed as C3.
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
        out += ' ';
    }
    return out;
}

// The reference encoders, written out independently of the converter.
std::string EncodeUtf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 is 233: 233 / 64 is 3 and the remainder is 41, which gives C3 A9.
        s += static_cast<char>(0xC0 + cp / 64);
        s += static_cast<char>(0x80 + cp % 64);
    } else if (cp < 0x10000) {
        // U+20AC is 8364: the parts are 2, 2 and 44, which gives E2 82 AC.
        s += static_cast<char>(0xE0 + cp / 4096);
        s += static_cast<char>(0x80 + cp / 64 % 64);
        s += static_cast<char>(0x80 + cp % 64);
    } else {
        // U+1F600 is 128512: the parts are 0, 31, 24 and 0, which gives F0 9F 98 80.
        s += static_cast<char>(0xF0 + cp / 262144);
        s += static_cast<char>(0x80 + cp / 4096 % 64);
        s += static_cast<char>(0x80 + cp / 64 % 64);
        s += static_cast<char>(0x80 + cp % 64);
    }
    return s;
}
// Callers must leave out surrogates and values above 0x10FFFF, since neither encoder checks for
// them.
std::u16string EncodeUtf16(std::uint32_t cp) {
    if (cp < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(cp));
    }
    // For U+1F600 the offset from 0x10000 is 62976. Divided by 1024 that is 61 with remainder 512,
    // which gives D83D DE00.
    return {static_cast<char16_t>(0xD800 + (cp - 0x10000) / 1024),
            static_cast<char16_t>(0xDC00 + (cp - 0x10000) % 1024)};
}

// One row serves both directions, because valid text loses nothing either way.
struct ValidCase {
    const char* description;
    std::string utf8;
    std::u16string utf16;
};

TEST(UnicodeConversion, ValidTextsConvertExactlyBothWays) {
    // The rows include the first and last code points of the longer forms: U+0080 and U+07FF,
    // U+0800 and U+FFFF, U+10000 and U+10FFFF. The row with an embedded NUL needs explicit
    // lengths, as a bare literal would end at the NUL.
    const std::vector<ValidCase> cases = {
        {"empty", "", u""},
        {"ASCII", "Steel kg/m^3", u"Steel kg/m^3"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte form", "\xC3\xA9\xC2\x80\xDF\xBF", u"\u00E9\u0080\u07FF"},
        {"three-byte form", "\xE2\x82\xAC\xE0\xA0\x80\xEF\xBF\xBF", u"\u20AC\u0800\uFFFF"},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
        {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD"},
        {"four-byte forms as surrogate pairs", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
         u"\U00010000\U0001F600\U0010FFFF"},
        {"mixed", "W/(m\xC2\xB7K) \xCE\xBB=45", u"W/(m\u00B7K) \u03BB=45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeThroughHost(c.utf8), c.utf16) << c.description;
        EXPECT_EQ(EncodeThroughHost(c.utf16), c.utf8) << c.description;
        EXPECT_EQ(DecodeExactBuffer(c.utf8), c.utf16) << c.description;
    }
}

// These rows go one way only: a replacement does not tell which bytes it stands for.
struct InvalidUtf8Case {
    const char* description;
    std::string utf8;
    std::u16string expected;
};

// A sequence cut short counts once for all the bytes that could still have begun a valid one, so
// E2 82 at the end gives one replacement. In E0 80 80 the second byte can't follow E0, so E0 is
// replaced alone and each 80 is then a stray: three in all.
TEST(UnicodeConversion, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    const std::u16string r = u"\uFFFD";
    // Some literals are split because a hex escape takes in every hex digit after it, so a
    // following letter a or b would become part of the byte. In the last row F1 80 80, E1 80 and
    // C2 give one replacement each before the b, while the final 80 BF are two strays and give
    // two.
    const std::vector<InvalidUtf8Case> cases = {
        {"stray continuation byte", "\x80", r},
        {"stray continuation inside text",
         "a\xBF"
         "b",
         u"a\uFFFDb"},
        {"two stray continuation bytes", "\x80\xBF", r + r},
        {"C0 overlong NUL", "\xC0\x80", r + r},
        {"C1 overlong", "\xC1\xBF", r + r},
        {"three-byte overlong", "\xE0\x80\x80", r + r + r},
        {"three-byte overlong below U+0800", "\xE0\x9F\xBF", r + r + r},
        {"four-byte overlong", "\xF0\x8F\xBF\xBF", r + r + r + r},
        {"encoded high surrogate", "\xED\xA0\x80", r + r + r},
        {"encoded low surrogate", "\xED\xBF\xBF", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"lead F5", "\xF5\x80\x80\x80", r + r + r + r},
        {"bytes FE and FF", "\xFE\xFF", r + r},
        {"truncated two-byte at end", "a\xC3", u"a\uFFFD"},
        {"truncated three-byte at end", "\xE2\x82", r},
        {"truncated four-byte at end", "\xF0\x9F\x98", r},
        {"truncated then ASCII",
         "\xE2\x82"
         "a",
         u"\uFFFDa"},
        {"truncated then a valid sequence", "\xF0\x9F\x98\xE2\x82\xAC", u"\uFFFD\u20AC"},
        {"bad second byte is read afresh", "\xE2\x28\xA1", u"\uFFFD(\uFFFD"},
        {"lead followed by lead", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
        {"the standard's worked example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeThroughHost(c.utf8), c.expected) << c.description << ": " << Hex(c.utf8);
        EXPECT_EQ(DecodeExactBuffer(c.utf8), c.expected) << c.description << ": " << Hex(c.utf8);
    }
}

struct InvalidUtf16Case {
    const char* description;
    std::u16string utf16;
    std::string expected;
};

TEST(UnicodeConversion, LoneSurrogatesBecomeReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<InvalidUtf16Case> cases = {
        {"lone high surrogate", std::u16string(1, char16_t(0xD800)), r},
        {"lone low surrogate", std::u16string(1, char16_t(0xDFFF)), r},
        {"high surrogate at the end", std::u16string{u'a', char16_t(0xDBFF)}, "a" + r},
        {"high surrogate before a letter", std::u16string{char16_t(0xD83D), u'x'}, r + "x"},
        {"pair in reverse order", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, r + r},
        {"two highs then a low", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         r + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeThroughHost(c.utf16), c.expected) << c.description;
    }
}

TEST(UnicodeConversion, EveryCodePointRoundTrips) {
    int failures = 0;
    // The loop ends after five failures, so a broken converter does not flood the log with over a
    // million messages.
    for (std::uint32_t cp = 0; cp <= 0x10FFFF && failures < 5; ++cp) {
        // Surrogates are no characters and have no valid encoding in either form, so they can't
        // round trip.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const std::string utf8 = EncodeUtf8(cp);
        const std::u16string utf16 = EncodeUtf16(cp);
        const std::u16string decoded = QEL::Unicode::Utf8ToUtf16(utf8);
        const std::string encoded = QEL::Unicode::Utf16ToUtf8(utf16);
        // Each direction is compared with the reference encoders and not with the other direction,
        // so two errors that cancel out are still seen.
        if (decoded != utf16 || encoded != utf8) {
            ADD_FAILURE() << "code point U+" << std::hex << cp << " does not round trip";
            ++failures;
        }
    }
    // The same through the host's classes, for all code points in one text.
    std::string allUtf8;
    std::u16string allUtf16;
    // Joined into one text, the characters fall at changing offsets, and the result grows to over
    // four million bytes.
    for (std::uint32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF) {
            allUtf8 += EncodeUtf8(cp);
            allUtf16 += EncodeUtf16(cp);
        }
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both huge texts, as EXPECT_EQ
    // would.
    EXPECT_TRUE(DecodeThroughHost(allUtf8) == allUtf16);
    EXPECT_TRUE(EncodeThroughHost(allUtf16) == allUtf8);
}

// Encodes from a heap block of exactly the input's size.
std::string EncodeExactBuffer(const std::u16string& units) {
    // As in DecodeExactBuffer, nothing follows the last unit, so a read beyond it leaves the
    // block.
    const std::unique_ptr<char16_t[]> block(new char16_t[units.size() + (units.empty() ? 1 : 0)]);
    std::copy(units.begin(), units.end(), block.get());
    return QEL::Unicode::Utf16ToUtf8(std::u16string_view(block.get(), units.size()));
}

// ASCII is converted a word at a time. Whatever sits between ASCII runs of every length around the word size
// must convert as it does alone: the runs are the same bytes, and ASCII ends any sequence before it.
TEST(UnicodeConversion, AsciiRunsOfEveryLengthAroundAnyText) {
    // The middles mix valid, truncated and invalid sequences, with 0x7F and 0x80 on either side of
    // the ASCII limit.
    const std::vector<std::string> middles8 = {"",
                                               "\x7F",
                                               "\x80",
                                               "\xC3\xA9",
                                               "\xC3",
                                               "\xE2\x82\xAC",
                                               "\xE2\x82",
                                               "\xF0\x9F\x98\x80",
                                               "\xF0\x9F\x98",
                                               "\xED\xA0\x80",
                                               "\xC0\x80",
                                               "\xFF",
                                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"};
    // Units such as 0x0100 and 0xFF7F have a low byte that looks like ASCII. A word test that
    // checked only the low bytes would let them through and lose their high bits.
    const std::vector<std::u16string> middles16 = {u"",
                                                   u"\x7F",
                                                   u"\x80",
                                                   u"\xFF",
                                                   std::u16string(1, char16_t(0x100)),
                                                   std::u16string(1, char16_t(0x8000)),
                                                   u"\u07FF",
                                                   u"\u0800",
                                                   u"\uFFFF",
                                                   u"\U0001F600",
                                                   std::u16string(1, char16_t(0xD800)),
                                                   std::u16string(1, char16_t(0xDFFF)),
                                                   std::u16string{char16_t(0x0180), char16_t(0xFF7F)}};
    // Up to 17 bytes in front move the middle across every position in an eight-byte word and past
    // two whole words; the tail does the same for what follows.
    for (std::size_t before = 0; before <= 17; ++before) {
        for (std::size_t after = 0; after <= 9; ++after) {
            std::string head8;
            std::u16string head16;
            for (std::size_t k = 0; k < before; ++k) {
                // The run starts with a, 0x7E, c, 0x7C, so neighbouring bytes differ and a swapped
                // or repeated byte shows.
                head8 += static_cast<char>(k % 2 == 0 ? 'a' + k : 0x7F - k); // letters and bytes up to 0x7F
                head16 += static_cast<char16_t>(static_cast<unsigned char>(head8.back()));
            }
            // NULs are ASCII too: they must be carried over and must not end the input.
            const std::string tail8(after, '\0');
            const std::u16string tail16(after, u'\0');
            for (const std::string& middle : middles8) {
                const std::string input = head8 + middle + tail8;
                // The expected middle comes from the converter itself, so this proves only that
                // the surroundings don't matter. Whether the middle is right is settled by the
                // tests above.
                EXPECT_EQ(DecodeExactBuffer(input), head16 + DecodeExactBuffer(middle) + tail16)
                    << Hex(input);
            }
            for (const std::u16string& middle : middles16) {
                const std::u16string input = head16 + middle + tail16;
                EXPECT_EQ(EncodeExactBuffer(input), head8 + EncodeExactBuffer(middle) + tail8)
                    << "before " << before << ", after " << after << ", middle of " << middle.size();
            }
        }
    }
}

// Every short sequence over bytes that sit at the edges of the valid ranges: decoding never overruns, and its
// result is well-formed, so that encoding and decoding it again changes nothing.
TEST(UnicodeConversion, ArbitraryBytesDecodeToWellFormedText) {
    // 8F, 90, 9F and A0 are where the second byte's range changes after E0, ED, F0 and F4. C0, C1,
    // F5 and FF occur in no valid text.
    const std::vector<unsigned char> alphabet = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                                 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xED,
                                                 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> inputs = {""};
    // Each pass adds one byte to every input of the previous length. With 23 bytes and up to four
    // places this makes 292561 inputs, the empty one included.
    for (int length = 1; length <= 4; ++length) {
        // New inputs are gathered apart, because adding to the vector while looping over it would
        // invalidate the loop's iterators.
        std::vector<std::string> longer;
        for (const auto& prefix : inputs) {
            // Shorter prefixes were extended in earlier passes; taking them again would only
            // repeat inputs.
            if (prefix.size() + 1 != static_cast<std::size_t>(length)) {
                continue;
            }
            for (const unsigned char b : alphabet) {
                longer.push_back(prefix + static_cast<char>(b));
            }
        }
        inputs.insert(inputs.end(), longer.begin(), longer.end());
    }
    int failures = 0;
    for (const auto& input : inputs) {
        const std::u16string decoded = DecodeExactBuffer(input);
        const std::string reencoded = QEL::Unicode::Utf16ToUtf8(decoded);
        // Starting from true makes the test fail if the converter leaves the flag unset on clean
        // text.
        bool replaced = true;
        QEL::Unicode::Utf16ToUtf8(decoded, &replaced);
        // A set flag means the decoded text held a lone surrogate. Decoding also never yields more
        // units than bytes: a lone byte gives at most one unit, and four bytes give a pair.
        if (replaced || QEL::Unicode::Utf8ToUtf16(reencoded) != decoded || decoded.size() > input.size()) {
            ADD_FAILURE() << "input " << Hex(input);
            if (++failures == 5) {
                break;
            }
        }
    }
}

} // namespace
