// The columns that UTF-8 text takes on a terminal, for aligning the tool's text tables.
#pragma once

#include <cstddef>
#include <string_view>

namespace QEL::Tool {

// East Asian wide and fullwidth characters and emoji take two columns ("鋼", "😀"), combining marks and
// zero-width characters none, every other character one ("µm/(m K)" takes 8). Each broken UTF-8 sequence
// takes one, as the replacement character a terminal shows for it. Sequences joined into one emoji (ZWJ,
// flags) are counted by their parts. Independent of the locale, which the C library's wcwidth depends on.
std::size_t DisplayWidth(std::string_view text);

} // namespace QEL::Tool
