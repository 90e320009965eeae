// JsonReadNumber against strtod itself (this process never leaves the "C" locale): the same value, bit for
// bit, and the same stopping point, over a table of tricky texts and many random ones.
#include <json.h>

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace QEL::Json {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct Reading {
    std::uint64_t bits;
    std::ptrdiff_t end;
};

Reading ReadWithJson(const std::string& text) {
    double value = 12345.0; // must be overwritten
    const char* end = JsonReadNumber(text.c_str(), &value);
    return {Bits(value), end - text.c_str()};
}

Reading ReadWithLibraryStrtod(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return {Bits(value), end - text.c_str()};
}

// The C standard returns +0 when nothing converts, and ends "nan(" forms after a ')' that closes letters,
// digits and '_' only; a NaN's payload it leaves to the library. glibc keeps to that and reads payloads as
// JsonReadNumber does. MinGW's library keeps the minus of a failed conversion, takes anything up to ')' and
// reads payloads its own way: with such a library the reference is put right where the standard is clear,
// and NaNs compare by their sign alone.
bool LibraryStrtodKeepsToTheStandard() {
    const Reading failed = ReadWithLibraryStrtod("-x");
    const Reading spaced = ReadWithLibraryStrtod("nan(1 )");
    return failed.bits == Bits(0.0) && failed.end == 0 && spaced.end == 3;
}

std::ptrdiff_t StandardNanEnd(const std::string& text) {
    std::size_t p = text[0] == '-' || text[0] == '+' ? 1 : 0;
    p += 3;
    if (p < text.size() && text[p] == '(') {
        std::size_t q = p + 1;
        while (q < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[q])) != 0 || text[q] == '_')) {
            ++q;
        }
        if (q < text.size() && text[q] == ')') {
            p = q + 1;
        }
    }
    return static_cast<std::ptrdiff_t>(p);
}

Reading ReadWithStrtod(const std::string& text, const Reading& json) {
    static const bool standard = LibraryStrtodKeepsToTheStandard();
    Reading reference = ReadWithLibraryStrtod(text);
    if (standard) {
        return reference;
    }
    if (reference.end == 0) {
        reference.bits = Bits(0.0);
    }
    const double value = std::bit_cast<double>(reference.bits);
    if (std::isnan(value)) {
        reference.end = StandardNanEnd(text);
        const double read = std::bit_cast<double>(json.bits);
        if (std::isnan(read) && std::signbit(read) == std::signbit(value)) {
            reference.bits = json.bits;
        }
    }
    return reference;
}

// Exact reading of a hexadecimal form (sign, "0x", digits with at most one point, optional 'p' exponent that
// from_chars and strtod would take), rounded to nearest with ties to even, subnormals and overflow included.
// It stands in for strtod where this C library's strtod misrounds: for some subnormal results it drops the
// bit just below the 53 it keeps before shifting, and so rounds down values just above a halfway point.
double ExactHex(const std::string& text, std::ptrdiff_t end) {
    std::size_t p = 0;
    const bool negative = text[0] == '-';
    p += negative ? 3 : 2;
    std::vector<int> bits; // most significant first, leading zeros dropped
    std::int64_t fractionDigits = 0;
    bool inFraction = false;
    for (; p < static_cast<std::size_t>(end) && text[p] != 'p' && text[p] != 'P'; ++p) {
        if (text[p] == '.') {
            inFraction = true;
            continue;
        }
        const char c = text[p];
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        fractionDigits += inFraction ? 1 : 0;
        for (int bit = 3; bit >= 0; --bit) {
            if (!bits.empty() || ((digit >> bit) & 1) != 0) {
                bits.push_back((digit >> bit) & 1);
            }
        }
    }
    std::int64_t exponent = 0;
    if (p < static_cast<std::size_t>(end)) {
        exponent = std::stoll(text.substr(p + 1, static_cast<std::size_t>(end) - p - 1));
    }
    if (bits.empty()) {
        return negative ? -0.0 : 0.0;
    }
    // The value is bits (an integer) times 2^(exponent - 4 * fractionDigits); lead is the leading bit's
    // exponent.
    const std::int64_t lead = static_cast<std::int64_t>(bits.size()) - 1 + exponent - 4 * fractionDigits;
    const std::int64_t unit = std::max<std::int64_t>(lead - 52, -1074); // exponent of the last bit kept
    const std::int64_t kept = lead - unit + 1;                          // may be 0 or negative
    std::uint64_t mantissa = 0;
    for (std::int64_t i = 0; i < kept; ++i) {
        mantissa = mantissa * 2 +
                   static_cast<std::uint64_t>(i < static_cast<std::int64_t>(bits.size()) ? bits[i] : 0);
    }
    const std::int64_t roundIndex = kept; // index in bits of the first bit dropped
    bool roundBit = false;
    bool sticky = false;
    for (std::int64_t i = std::max<std::int64_t>(roundIndex, 0); i < static_cast<std::int64_t>(bits.size());
         ++i) {
        if (i == roundIndex) {
            roundBit = bits[static_cast<std::size_t>(i)] != 0;
        } else if (bits[static_cast<std::size_t>(i)] != 0) {
            sticky = true;
        }
    }
    if (roundIndex < 0) { // even the leading bit lies below the last bit kept's half
        roundBit = false;
        sticky = true;
    }
    if (roundBit && (sticky || (mantissa & 1) != 0)) {
        ++mantissa;
    }
    const double magnitude =
        unit > 1100 ? INFINITY : std::ldexp(static_cast<double>(mantissa), static_cast<int>(unit));
    return negative ? -magnitude : magnitude;
}

bool IsHexForm(const std::string& text) {
    const std::size_t p = text[0] == '-' ? 1 : 0;
    return text.size() > p + 1 && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X');
}

// Same bits and end as strtod; for hexadecimal forms where strtod differs, the correctly rounded subnormal.
void ExpectLikeStrtod(const std::string& text) {
    const Reading json = ReadWithJson(text);
    const Reading reference = ReadWithStrtod(text, json);
    ASSERT_EQ(json.end, reference.end) << '"' << text << '"';
    if (json.bits == reference.bits) {
        return;
    }
    ASSERT_TRUE(IsHexForm(text)) << '"' << text << "\" gave " << std::bit_cast<double>(json.bits)
                                 << ", strtod " << std::bit_cast<double>(reference.bits);
    const double exact = ExactHex(text, json.end);
    ASSERT_EQ(json.bits, Bits(exact)) << '"' << text << "\" is not correctly rounded";
    ASSERT_LT(std::fabs(exact), 0x1p-1022) << '"' << text << "\": strtod differs outside the subnormal range";
}

TEST(NumberRead, TrickyTextsMatchStrtod) {
    const char* const texts[] = {
        // Plain forms and stopping points.
        "0",
        "-0",
        "7",
        "-7",
        "00012",
        "-00012",
        "0.5",
        "-.5",
        ".5",
        "1.",
        "1.e5",
        "1e",
        "1e+",
        "1e-",
        "1E5",
        "1e+5",
        "1e-5",
        "1.5e3x",
        "1..2",
        "1.2.3",
        "1e5e5",
        "1,5",
        "1 5",
        "-",
        "--1",
        "-+1",
        "- 1",
        "-.",
        "-.e1",
        "-e1",
        "0e",
        "0.e1",
        "1ee2",
        // Rounding and long mantissas.
        "0.1",
        "0.30000000000000004",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-320",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "9007199254740993",
        "9007199254740992.5",
        "123456789012345678901234567890",
        "0.000000000000000000000000000000000000000001",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "1.00000000000000011102230246251565404236316680908203126",
        "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070"
        "9633028641669288791094655554785194040263065748867150582068190890200070838367627385484581771153176447"
        "5730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904"
        "174497791",
        // Out of range.
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "0.0000000000000000000000000000000000001e-300",
        "100000000000000000000e300",
        "0e99999",
        "-0e-99999",
        "0.000e400",
        // Hexadecimal.
        "0x1A",
        "0X1a",
        "-0x10",
        "0x",
        "-0x",
        "0xg",
        "0x.",
        "0x.8",
        "0x.p1",
        "0x1p",
        "0x1p+",
        "0x1p-",
        "0x1P4",
        "0x1.8p1",
        "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff8p1023",
        "0x1p1024",
        "0x1p-1074",
        "0x1p-1075",
        "0x1.0000000000001p-1075",
        "0x1p-1076",
        "0x1p-99999",
        "0x1p99999",
        "0xffffffffffffffffffffp0",
        "0x1.00000000000008p0",
        "0x1.00000000000008000001p0",
        "0x1.00000000000018p0",
        "0x-1",
        "0x+1",
        "00x1",
        "0x1e",
        "0x1e+1",
        "0x1.p1",
        "0xABCDEFp-20",
        // Infinity and NaN words.
        "-inf",
        "-INF",
        "-Inf",
        "-infinity",
        "-INFINITY",
        "-infinit",
        "-infx",
        "-in",
        "-i",
        "inf",
        "infinity",
        "-nan",
        "-NAN",
        "-NaN",
        "nan",
        "-nan(",
        "-nan()",
        "-nan(123)",
        "-nan(0x1F)",
        "-nan(0X1f)",
        "-nan(017)",
        "-nan(08)",
        "-nan(0x)",
        "-nan(0xg)",
        "-nan(abc)",
        "-nan(_)",
        "-nan(12_)",
        "-nan(99999999999999999999)",
        "nan(0xFFFFFFFFFFFFFFFF)",
        "nan(0x7FFFFFFFFFFFF)",
        "-nan(1",
        "-nan(1 )",
        "-nan(-1)",
        "-nan(1)x",
        "-na",
        "-n",
    };
    for (const char* text : texts) {
        ExpectLikeStrtod(text);
    }
}

// Where a number ends is decided by the number syntax alone: an exponent is taken only when it is whole (the
// mark, at most one sign, at least one decimal digit), otherwise the number ends before its mark. end is the
// number of bytes taken, as strtod gives it.
struct ExponentCase {
    const char* description;
    const char* text;
    std::ptrdiff_t end;
};

TEST(NumberRead, EveryExponentFormEndsWhereStrtodEndsIt) {
    const ExponentCase cases[] = {
        {"hexadecimal, p and digits", "0x1p2", 5},
        {"hexadecimal, P and digits", "0x1P2", 5},
        {"hexadecimal, p without digits", "0x1p", 3},
        {"hexadecimal, P without digits", "0x1P", 3},
        {"hexadecimal, p and a letter", "0x1pz", 3},
        {"hexadecimal, p and a hexadecimal letter", "0x1pa", 3},
        {"hexadecimal, plus sign and digits", "0x1p+2", 6},
        {"hexadecimal, minus sign and digits", "0x1P-2", 6},
        {"hexadecimal, a sign without digits", "0x1p+", 3},
        {"hexadecimal, a sign and a letter", "0x1p-x", 3},
        {"hexadecimal, a sign and a hexadecimal letter", "0x1p+f", 3},
        {"hexadecimal, a sign and a space", "0x1p+ 2", 3},
        {"hexadecimal, plus then minus", "0x1p+-2", 3},
        {"hexadecimal, plus then minus, capital P", "0x1P+-2", 3},
        {"hexadecimal, minus then plus", "0x1p-+2", 3},
        {"hexadecimal, two minus signs", "0x1p--2", 3},
        {"hexadecimal, two plus signs", "0x1p++2", 3},
        {"hexadecimal, two signs without digits", "0x1p+-", 3},
        {"hexadecimal, three signs", "0x1p+-+2", 3},
        {"hexadecimal with a point, plus then minus", "0x1.8p+-1", 5},
        {"hexadecimal, letter digits, plus then minus", "0xAp+-1", 3},
        {"hexadecimal, plus then minus, a huge exponent", "0xEp+-99999999999999999999", 3},
        {"hexadecimal, plus then minus after a minus", "-0x1p+-2", 4},
        {"hexadecimal, only a point before the exponent", "0x.8p+-1", 4},
        {"decimal, plus then minus", "1e+-2", 1},
        {"decimal, minus then plus", "1E-+2", 1},
        {"decimal, two minus signs", "1e--2", 1},
        {"decimal, a sign and a letter", "1e+x", 1},
    };
    for (const ExponentCase& c : cases) {
        EXPECT_EQ(ReadWithStrtod(c.text, ReadWithJson(c.text)).end, c.end)
            << c.description << ": strtod disagrees on " << c.text;
        EXPECT_EQ(ReadWithJson(c.text).end, c.end) << c.description << ": " << c.text;
        ExpectLikeStrtod(c.text);
    }
}

std::string RandomDigits(std::mt19937_64& random, int count, const char* digits, int base) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Runs of zeros and nines make halfway and carry cases likelier than uniform digits would.
        const auto pick = random() % 8;
        text += pick == 0   ? '0'
                : pick == 1 ? digits[base - 1]
                            : digits[random() % static_cast<unsigned>(base)];
    }
    return text;
}

std::string RandomMantissa(std::mt19937_64& random, const char* digits, int base) {
    const int length = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 60 : 20));
    std::string text = RandomDigits(random, length, digits, base);
    const auto point = random() % static_cast<unsigned>(length + 3);
    if (point <= static_cast<unsigned>(length)) {
        text.insert(point, 1, '.');
    }
    return text;
}

std::string RandomExponent(std::mt19937_64& random, char mark, int range) {
    std::string text;
    if (random() % 4 == 0) {
        return text;
    }
    text += random() % 2 == 0 ? mark : static_cast<char>(mark - 'a' + 'A');
    const auto sign = random() % 3;
    text += sign == 0 ? "" : sign == 1 ? "-" : "+";
    if (random() % 16 != 0) { // sometimes no digits, so that the mark is not taken
        text += std::to_string(random() % static_cast<unsigned>(range));
    }
    return text;
}

// Bytes that may follow a number and must not be taken, or be taken only as strtod takes them.
std::string RandomTail(std::mt19937_64& random) {
    static const char* const tails[] = {"",  "",  "",  "x", ".", "e", "+", "-",
                                        "p", "(", ")", " ", ",", "]", "0x"};
    return tails[random() % std::size(tails)];
}

TEST(NumberRead, RandomDecimalTextsMatchStrtod) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 300000; ++round) {
        std::string text = random() % 2 == 0 ? "-" : "";
        text += RandomMantissa(random, "0123456789", 10);
        // Exponents around the edges of the range as well as ordinary ones.
        text += RandomExponent(random, 'e', random() % 2 == 0 ? 40 : 700);
        text += RandomTail(random);
        ExpectLikeStrtod(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(NumberRead, RandomHexadecimalTextsMatchStrtod) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 200000; ++round) {
        std::string text = random() % 2 == 0 ? "-" : "";
        text += random() % 2 == 0 ? "0x" : "0X";
        if (random() % 32 != 0) { // sometimes nothing after the prefix
            text += RandomMantissa(random, "0123456789abcdefABCDEF", random() % 2 == 0 ? 16 : 22);
        }
        std::string exponent = RandomExponent(random, 'p', 2300);
        if (!exponent.empty() && exponent.back() >= '0' && exponent.back() <= '9' && random() % 2 == 0) {
            // Bias the exponents toward the subnormal and overflow edges.
            const std::size_t digitsStart = exponent.find_first_of("0123456789");
            exponent.replace(digitsStart, std::string::npos, std::to_string(1000 + random() % 130));
        }
        text += exponent + RandomTail(random);
        ExpectLikeStrtod(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Exponent marks followed by runs of signs, digits or letters, the forms where a converter may take more
// than strtod does.
TEST(NumberRead, RandomExponentSignRunsMatchStrtod) {
    static const char* const afters[] = {"", "2", "1074", "99999999999999999999", "x", "a", "f", " 1"};
    std::mt19937_64 random(17);
    for (int round = 0; round < 50000; ++round) {
        const bool hex = random() % 2 == 0;
        std::string text = random() % 2 == 0 ? "-" : "";
        text += hex ? "0x" + RandomMantissa(random, "0123456789abcdefABCDEF", 22)
                    : RandomMantissa(random, "0123456789", 10);
        const char mark = hex ? 'p' : 'e';
        text += random() % 2 == 0 ? mark : static_cast<char>(mark - 'a' + 'A');
        for (auto signs = random() % 4; signs > 0; --signs) {
            text += random() % 2 == 0 ? '+' : '-';
        }
        text += afters[random() % std::size(afters)];
        ExpectLikeStrtod(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(NumberRead, RandomWordsMatchStrtod) {
    static const char* const words[] = {"inf", "infinity", "infinit", "in", "nan", "na", "nan(", "nan()"};
    static const char sequence[] = "0123456789abcdefxXzZ_";
    std::mt19937_64 random(13);
    for (int round = 0; round < 50000; ++round) {
        std::string word = words[random() % std::size(words)];
        for (char& c : word) {
            if (random() % 2 == 0) {
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        std::string text = (random() % 4 == 0 ? "" : "-") + word;
        if (random() % 2 == 0) { // an n-char-sequence, also after the words that take none
            if (text.back() != '(') {
                text += '(';
            }
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) {
                text += sequence[random() % (sizeof sequence - 1)];
            }
            if (random() % 4 != 0) {
                text += ')';
            }
        }
        text += RandomTail(random);
        ExpectLikeStrtod(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace QEL::Json
