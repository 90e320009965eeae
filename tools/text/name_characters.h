// The one rule by which a name becomes one that a target (a file system, a solver's deck) can hold: each
// character it cannot hold becomes one '_'.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// The text with each UTF-8 character for which keep is false replaced by one '_'. Only ASCII characters can
// be kept; a byte that does not start a valid UTF-8 sequence counts as one character.
std::string ReplaceCharacters(std::string_view text, bool (*keep)(char ascii));

} // namespace QEL::Tool
