// A list of words in a sentence: "a, b or c".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// The words one after the other, ", " between them and last (" or ", " and ") before the last one.
std::string WordList(const std::vector<std::string>& words, std::string_view last);

} // namespace QEL::Tool
