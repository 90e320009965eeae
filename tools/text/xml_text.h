// Texts from documents and the command line as XML character data, for the chart's SVG.
#pragma once

#include <string>
#include <string_view>

namespace QEL::Tool {

// The characters that a reader of the picture sees for a text: control characters escaped as show escapes
// them (XML cannot carry most of them), U+FFFE and U+FFFF (not XML characters) as \ufffe and \uffff, and
// each byte that is not part of valid UTF-8 as U+FFFD. A label is measured on this, as it is drawn.
std::string ShownText(std::string_view text);

// ShownText as it reads in an element or a quoted attribute, '&', '<', '>' and '"' as entities: always
// well-formed and never markup.
std::string XmlText(std::string_view text);

} // namespace QEL::Tool
