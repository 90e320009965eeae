// The tool passes bytes through unchanged: no line-ending translation, no end-of-file byte.
#pragma once

namespace QEL::Tool {

// Puts standard input, output and error into binary mode where the C runtime knows a text mode (Windows);
// elsewhere they are binary already. Called once, before any I/O.
void UseBinaryStandardStreams();

} // namespace QEL::Tool
