// The hash as the standard defines it: 512-bit blocks, the message padded with one bit, zeros and its length
// in bits as a big-endian 64-bit number, eighty rounds per block.
#include "formats/sha1.h"

#include <array>
#include <cstdint>

namespace QEL::Tool {
namespace {

constexpr std::size_t kBlockBytes = 64;

// bits must be 1 to 31: with 0 or 32 one of the shifts would be by the full width, which is
// undefined.
std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Reads 64 bytes from block and changes state in place, so the blocks must come in the message's
// order.
void AddBlock(std::array<std::uint32_t, 5>& state, const unsigned char* block) {
    std::array<std::uint32_t, 80> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Puts the first byte highest on any machine. The cast comes before the shift, as a byte
        // of 0x80 or more shifted by 24 would not fit a signed int.
        words[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 |
                   static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
                   static_cast<std::uint32_t>(block[4 * i + 2]) << 8 |
                   static_cast<std::uint32_t>(block[4 * i + 3]);
    }
    for (std::size_t i = 16; i < words.size(); ++i) {
        words[i] = RotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint32_t f = 0;
        std::uint32_t k = 0;
        if (i < 20) {
            // Takes the bit of c where b has a one, else that of d.
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            // The majority of the three bits.
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t next = RotateLeft(a, 5) + f + e + k + words[i];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    // Unsigned sums wrap at 32 bits, which the hash relies on.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

} // namespace

std::string Sha1Digest(std::string_view bytes) {
    std::array<std::uint32_t, 5> state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // For 150 bytes: 150 % 64 = 22, so 128 go in as two whole blocks and 22 are left.
    const std::size_t whole = bytes.size() - bytes.size() % kBlockBytes;
    for (std::size_t offset = 0; offset < whole; offset += kBlockBytes) {
        AddBlock(state, data + offset);
    }
    // The rest, the one bit, the zeros and the length: one block, or two where the length no longer fits.
    std::array<unsigned char, 2 * kBlockBytes> tail{};
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t i = 0; i < rest; ++i) {
        tail[i] = data[whole + i];
    }
    // rest is at most 63, so this is in range; an empty message has its one bit in the first byte.
    tail[rest] = 0x80;
    // 55 bytes left just fit, 55 + 1 + 8 = 64; 56 make 65 and take a second block.
    const std::size_t tailBytes = rest + 1 + 8 <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (std::size_t i = 0; i < 8; ++i) {
        // Fills from the end, lowest byte last: three bytes give 24 bits, so the final byte is 24
        // and the seven before it are zero.
        tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    for (std::size_t offset = 0; offset < tailBytes; offset += kBlockBytes) {
        AddBlock(state, tail.data() + offset);
    }
    std::string digest;
    for (const std::uint32_t word : state) {
        // Highest byte first, five words of four bytes; the string holds raw bytes, zeros among
        // them.
        for (int shift = 24; shift >= 0; shift -= 8) {
            digest += static_cast<char>(static_cast<unsigned char>(word >> shift));
        }
    }
    return digest;
}

} // namespace QEL::Tool
