// ChangeKeyUtil: appends pieces of data to a change key, a text that tells whether data has changed.
//
// Every item is written with a tag and, for texts, its byte length, so that two different sequences of items
// never give the same key.
#pragma once

#include <qel/qel_api_export.h>
#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

namespace QEL {

class QEL_API_EXPORT ChangeKeyUtil {
  public:
    static void Append(UTF8String& key, const UTF16String& text);
    // The shortest text that reads back to the same double, so that values differing in the last bit, and
    // -0.0 and 0.0, give different keys.
    static void Append(UTF8String& key, double value);
    // The placeholder, passed by this overload, is recognised by identity and written with a tag of its own.
    static void Append(UTF8String& key, const UTF8String& text);

    // Stands in a key for a piece of data that is absent.
    static void AppendPlaceholder(UTF8String& key) { Append(key, s_placeholder); }

  private:
    static const UTF8String s_placeholder;
};

} // namespace QEL
