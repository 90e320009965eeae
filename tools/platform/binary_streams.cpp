/*
 * Switches the three standard streams to untranslated bytes on Windows; elsewhere the function
 * compiles to an empty body.
 */
#include "platform/binary_streams.h"

#include <cstdio>
#include <initializer_list>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace QEL::Tool {

void UseBinaryStandardStreams() {
#if defined(_WIN32)
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
#endif
}

} // namespace QEL::Tool
