// Number formatting for the printer: printf's "%.<p>g" text, produced without consulting any locale, so that the
// printed JSON is the same whatever the process's global locale is and no other thread is affected by printing.
#include "json.h"

#include <charconv>
#include <system_error>

namespace QEL::Json {

int JsonFormatNumber(double value, int precision, char* buffer) {
    // std::to_chars in the general format with a precision is defined to give exactly what printf's %.*g gives in
    // the C locale: '.' as decimal point, no grouping, lower-case 'e', at least two exponent digits.
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + kJsonNumberBufferSize, value, std::chars_format::general, precision);
    if (result.ec != std::errc()) {
        return 0; // only a precision far beyond 17 can need more room than the buffer has
    }
    return static_cast<int>(result.ptr - buffer);
}

} // namespace QEL::Json
