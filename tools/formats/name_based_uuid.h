// Name-based UUIDs (version 5, from SHA-1): the same namespace and name give the same UUID on every run, so
// that an exported card keeps its identity and the cards that inherit from it find it again.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace QEL::Tool {

using UuidBytes = std::array<unsigned char, 16>;

// The UUID of the name (its bytes as given) in the namespace, in lower-case hexadecimal with its four
// hyphens: "2ed6657d-e927-568b-95e1-2665a8aea6a2".
std::string NameBasedUuid(const UuidBytes& space, std::string_view name);

// The namespace of the cards this tool writes, from a material's name.
const UuidBytes& MaterialNameSpace();

} // namespace QEL::Tool
