// No input makes the tool crash or hang: binary bytes, NUL bytes, deep nesting and large documents all end
// with a normal exit status (sanitizer builds turn any memory fault into a signal, which these tests see).
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// A run passes when it ended by itself, without a signal, with a status from 0 to maxStatus. The
// checks are EXPECT, so one bad run reports each of them that fails.
void ExpectNormalExit(const ToolResult& result, int maxStatus, const std::string& what) {
    EXPECT_FALSE(result.timedOut) << what;
    EXPECT_EQ(result.signal, 0) << what << ": " << result.err;
    EXPECT_GE(result.status, 0) << what;
    EXPECT_LE(result.status, maxStatus) << what;
}

// show and normalize must end with 0 whatever the bytes are; check may also end with 1, its status
// when it has something to report.
void RunAllReaders(const std::string& input, const std::string& what) {
    ExpectNormalExit(RunTool({"show"}, input), 0, what + " / show");
    ExpectNormalExit(RunTool({"show", "--json"}, input), 0, what + " / show --json");
    ExpectNormalExit(RunTool({"normalize"}, input), 0, what + " / normalize");
    ExpectNormalExit(RunTool({"check"}, input), 1, what + " / check");
}

// Bytes from a fixed linear congruential sequence: the same cases every run.
std::string PseudoRandomBytes(std::uint32_t seed, std::size_t length, bool documentLike) {
    // The NUL piece is built with a count because the literal "\0" would convert to an empty
    // string and add nothing.
    static const std::string kPieces[] = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          ",",
                                          ":",
                                          "\"",
                                          "\\",
                                          "m_name",
                                          "m_physicalMaterialProperties2",
                                          "physicalMaterialValue",
                                          "physicalMaterialUnit",
                                          "0",
                                          "-",
                                          "1e400",
                                          "true",
                                          "null",
                                          "\\u",
                                          "\xFF",
                                          std::string(1, '\0')};
    std::string bytes;
    std::uint32_t state = seed;
    // Binary output is exactly length bytes. Document-like output can run over by up to 28, since
    // whole pieces are added and the longest has 29 characters.
    while (bytes.size() < length) {
        // The product wraps at 32 bits. Seed 1 first gives 1015568748: its top byte is 60, and its
        // upper half, 15496, modulo the 20 pieces picks index 16, "null". High bits are used
        // because the low bits of such a sequence repeat after short periods.
        state = state * 1664525u + 1013904223u;
        if (documentLike) {
            bytes += kPieces[(state >> 16) % (sizeof kPieces / sizeof kPieces[0])];
        } else {
            bytes += static_cast<char>(state >> 24);
        }
    }
    return bytes;
}

TEST(QelMaterialRobustness, BinaryAndDocumentLikeBytes) {
    // The length grows with the seed, from 64 to 768 binary bytes and from 40 to at least 480
    // document-like ones.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        RunAllReaders(PseudoRandomBytes(seed, 64 * seed, false), "binary seed " + std::to_string(seed));
        RunAllReaders(PseudoRandomBytes(seed, 40 * seed, true), "document-like seed " + std::to_string(seed));
    }
    RunAllReaders(std::string(1000, '\0'), "NUL bytes only");
    RunAllReaders("{\"m_name\":\"\\", "a backslash at the end of the text");
    // The input holds the escape as six plain characters and ends before both the low surrogate
    // and the closing quote.
    RunAllReaders("{\"m_name\":\"\\ud800", "a high surrogate cut short");
}

TEST(QelMaterialRobustness, DeepNesting) {
    const std::string deepArrays(200000, '[');
    RunAllReaders(deepArrays, "deep arrays");
    // The nesting starts inside a pair's value, after type 0, so the depth limit has to hold there
    // as well as at the top level.
    std::string deepInProperties = R"j({"m_name":"x","m_physicalMaterialProperties2":[0,)j";
    for (int i = 0; i < 100000; ++i) {
        deepInProperties += R"j({"a":)j";
    }
    RunAllReaders(deepInProperties, "deep objects inside the properties");
    // Counted from 0, brackets 0 to 255 open 256 levels, and the one at byte 256 is the first too
    // deep.
    const ToolResult check = RunTool({"check"}, deepArrays);
    EXPECT_EQ(check.out,
              "byte 256: not JSON (nesting deeper than 256 levels); the reader yields an empty name and "
              "no properties\n");
}

// A large document goes through every command; what each prints is checked against what it must be.
TEST(QelMaterialRobustness, LargeDocuments) {
    constexpr int kPairs = 50000;
    std::string pairs;
    std::string repeated;
    // pairs gives each value a type of its own, 0 to 49999; repeated gives the same values all to
    // type 1.
    for (int i = 0; i < kPairs; ++i) {
        const std::string value =
            R"j({"physicalMaterialValue":)j" + std::to_string(i) + R"j(,"physicalMaterialUnit":"u"})j";
        pairs += (i == 0 ? "" : ",") + std::to_string(i) + "," + value;
        repeated += (i == 0 ? "" : ",") + std::string("1,") + value;
    }
    const std::string document = R"j({"m_name":"big","m_physicalMaterialProperties2":[)j" + pairs + "]}";
    const ToolResult normal = RunTool({"normalize"}, document);
    ExpectNormalExit(normal, 0, "normalize");
    // The document is already in normal form, so it must come back byte for byte, types above 7
    // included, plus a newline.
    EXPECT_EQ(normal.out, document + "\n");
    const ToolResult shown = RunTool({"show"}, document);
    ExpectNormalExit(shown, 0, "show");
    // One row for each pair, plus the name, the column heads and the change key: 50003 lines.
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), kPairs + 3);
    const ToolResult check = RunTool({"check"}, document);
    ExpectNormalExit(check, 1, "check");
    // Every type from 8 up is outside 0 to 7, and each of 0 to 7 has a unit of mass (u, the atomic mass
    // unit), which only a build with units judges; without them the density of 0 is still impossible.
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), kToolReadsUnits ? kPairs : kPairs - 7);

    const std::string sameType = R"j({"m_name":"big","m_physicalMaterialProperties2":[)j" + repeated + "]}";
    const ToolResult last = RunTool({"normalize"}, sameType);
    EXPECT_EQ(last.out, R"j({"m_name":"big","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":)j" +
                            std::to_string(kPairs - 1) +
                            R"j(,"physicalMaterialUnit":"u"}]})j"
                            "\n");
    // Each pair after the first repeats type 1, giving 49999 lines. --no-units keeps a remark on
    // the unit from adding to the count.
    const ToolResult repeats = RunTool({"check", "--no-units"}, sameType);
    EXPECT_EQ(std::count(repeats.out.begin(), repeats.out.end(), '\n'), kPairs - 1);

    const std::string longName(8 << 20, 'n');
    const ToolResult named = RunTool({"normalize"}, R"j({"m_name":")j" + longName + "\"}");
    EXPECT_EQ(named.out, R"j({"m_name":")j" + longName +
                             R"j(","m_physicalMaterialProperties2":[]})j"
                             "\n");
}

} // namespace
} // namespace QEL::Testing
