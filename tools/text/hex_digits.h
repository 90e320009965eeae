// Bytes written as hexadecimal digits, in lower case as escapes, hashes and UUIDs spell them.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// The two digits of one byte: 0x1F -> "1f".
std::string HexByte(unsigned char byte);

// Two digits per byte, in order: "\x01\xAB" -> "01ab".
std::string HexBytes(std::string_view bytes);

} // namespace QEL::Tool
