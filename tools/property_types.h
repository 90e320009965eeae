// The eight property types by the names the tool uses for them, and the TYPE argument of write.
#pragma once

#include <optional>
#include <string_view>

namespace QEL::Tool {

// The quantity's name for the types 0 to 7 ("density" ... "yield-strength"); nothing for any other type.
std::optional<std::string_view> QuantityName(int type);

// A type given as a whole number (any 32-bit value, written as std::from_chars reads it) or as a quantity's
// name, ignoring ASCII case; nothing when the text is neither.
std::optional<int> ParsePropertyType(std::string_view text);

} // namespace QEL::Tool
