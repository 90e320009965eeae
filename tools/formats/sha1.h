// SHA-1 of a text, for the name-based UUIDs of exported cards; not for anything that needs a secure hash.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// The 20 bytes of the digest of the bytes.
std::string Sha1Digest(std::string_view bytes);

} // namespace QEL::Tool
