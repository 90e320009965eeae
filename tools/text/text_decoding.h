// The text of a file that another program wrote, as UTF-8: before a reader of an exchange format parses it,
// so that every such reader takes the same encodings and says the same of what it could not read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// What a file without a byte order mark is taken to be: UTF-8, or one of the two code pages that Western
// European programs write (Windows' ANSI code page there, and ISO 8859-1).
enum class TextEncoding { Utf8, Windows1252, Latin1 };

struct DecodedText {
    std::string text;               // UTF-8, without the byte order mark and without NUL characters
    std::vector<std::string> notes; // one line each, starting "line N"
};

// The bytes' text. A byte order mark says the encoding, whatever encoding says: UTF-8, UTF-16 LE or UTF-16
// BE. What cannot be read (bytes that are not UTF-8, the five bytes that Windows-1252 leaves undefined, a
// lone surrogate or a last odd byte of UTF-16) becomes U+FFFD, with one note for the file: where the first
// is, and how many there are. NUL characters are passed over, with a note for each line that holds any. Lines
// end as LineEndAt says, and are counted so for the notes.
DecodedText DecodeText(std::string_view bytes, TextEncoding encoding);

// The same text, its notes given to note first: what every reader of such a file says before it reads.
std::string DecodeText(std::string_view bytes, TextEncoding encoding,
                       const std::function<void(const std::string& note)>& note);

} // namespace QEL::Tool
