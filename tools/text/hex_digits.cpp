/*
 * Splits each byte into its upper and lower four bits, each an index from 0 to 15 into the digits:
 * 0xA7 gives "a7".
 */
#include "text/hex_digits.h"

namespace QEL::Tool {

std::string HexByte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string HexBytes(std::string_view bytes) {
    std::string digits;
    digits.reserve(2 * bytes.size());
    for (const char c : bytes) {
        digits += HexByte(static_cast<unsigned char>(c));
    }
    return digits;
}

} // namespace QEL::Tool
