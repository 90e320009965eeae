// A count and the word it counts, in the singular for one and the plural otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QEL::Tool {

// "1 material", "3 materials".
std::string Counted(std::size_t count, std::string_view word);

// For words whose plural is not the singular and an "s": "1 unit does not fit its quantity", "2 units do not
// fit their quantities".
std::string Counted(std::size_t count, std::string_view singular, std::string_view plural);

} // namespace QEL::Tool
