// Texts from documents and the command line as XML character data, for the chart's SVG.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// The text as it reads in an element or a quoted attribute: control characters escaped as show escapes them
// (XML cannot carry most of them), '&', '<', '>' and '"' as entities, U+FFFE and U+FFFF (not XML characters)
// as \ufffe and \uffff, and each byte that is not part of valid UTF-8 as U+FFFD. So the result is always
// well-formed and never markup.
std::string XmlText(std::string_view text);

} // namespace QEL::Tool
