// Characters are counted as UTF-8 sequences so that "ü" becomes one '_', as a person reads it, not two.
#include "text/name_characters.h"

#include "text/utf8_sequence.h"

namespace QEL::Tool {

std::string ReplaceCharacters(std::string_view text, bool (*keep)(char ascii)) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            result += keep(c) ? c : '_';
            ++i;
            continue;
        }
        result += '_';
        // A lead byte without all its continuations is one character, and so is each of the bytes after it.
        const Utf8Sequence sequence = NextUtf8Sequence(text, i);
        i += sequence.complete ? sequence.length : 1;
    }
    return result;
}

} // namespace QEL::Tool
