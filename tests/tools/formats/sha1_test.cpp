// SHA-1 against the standard's own examples, and at the lengths where the padding takes one block or two.
#include "formats/sha1.h"

#include "text/escaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Checks Sha1Digest by turning its raw bytes into hexadecimal text, which the loop compares with
// the expected digest of each message; the cast keeps bytes from 0x80 up from turning negative
// where char is signed.
std::string Hex(const std::string& bytes) {
    std::string digits;
    for (const char byte : bytes) {
        digits += HexByte(static_cast<unsigned char>(byte));
    }
    return digits;
}

struct DigestCase {
    std::string description;
    std::string message;
    std::string digest;
};

TEST(Sha1, GivesTheDigestsOfTheStandardsExamplesAndAtEachPaddingBoundary) {
    // SHA-1 appends one byte of 0x80 and an 8-byte length and fills up to a multiple of 64. 55 + 9
    // = 64 still fits one block and 56 + 9 = 65 does not; 119 and 120 are the same edge one block
    // later. A million bytes are exactly 15625 blocks, so the padding there is a block of its own.
    // The last message passes its length of 5, since a plain literal would end at the NUL.
    const std::vector<DigestCase> cases = {
        {"the standard's one-block example", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"the standard's two-block example", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"the standard's long example, a million a", std::string(1000000, 'a'),
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"the empty message", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"55 bytes: the length still fits the block", std::string(55, 'x'),
         "cef734ba81a024479e09eb5a75b6ddae62e6abf1"},
        {"56 bytes: the length needs a second block", std::string(56, 'x'),
         "901305367c259952f4e7af8323f480d59f81335b"},
        {"63 bytes", std::string(63, 'x'), "0ddc4e0cccd9a12850deb5abb0853a4425559fec"},
        {"64 bytes: one whole block, the padding a block of its own", std::string(64, 'x'),
         "bb2fa3ee7afb9f54c6dfb5d021f14b1ffe40c163"},
        {"65 bytes", std::string(65, 'x'), "78c741ddc482e4cdf8c474a0876347a0905b6233"},
        {"119 bytes", std::string(119, 'x'), "4300320394f7ee239bcdce7d3b8bcee173a0cd5c"},
        {"120 bytes", std::string(120, 'x'), "ceb2821639c4b6dcb10bce0e522ca2e608ce056d"},
        {"bytes above 0x7f and a NUL byte", std::string("\xFF\x80\x00\xC2\xB5", 5),
         "60925189f3e8fc19a69c7e1288565e94441aea34"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(Hex(Sha1Digest(c.message)), c.digest) << c.description;
    }
}

} // namespace
} // namespace QEL::Tool
