// Reads the whole input in binary, so that any bytes reach the commands unchanged, and wraps the document
// text in a carrier.
#include "document_input.h"

#include "command_line.h"

#include <qel/utf8_string.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace QEL::Tool {
namespace {

std::string ReadAll(std::FILE* stream, const std::string& label) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, stream);
        bytes.append(buffer, count);
        if (count < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(stream)) {
        const int error = errno;
        throw ToolError("cannot read " + label + ": " + std::strerror(error));
    }
    return bytes;
}

} // namespace

std::string ReadInput(const std::optional<std::string>& file) {
    if (!file || *file == "-") {
        return ReadAll(stdin, "standard input");
    }
    std::FILE* stream = std::fopen(file->c_str(), "rb");
    if (stream == nullptr) {
        const int error = errno;
        // Windows does not open a directory at all, where POSIX systems fail its read: both report the read.
        std::error_code ignored;
        if (std::filesystem::is_directory(*file, ignored)) {
            throw ToolError("cannot read '" + *file + "': " + std::strerror(EISDIR));
        }
        throw ToolError("cannot open '" + *file + "': " + std::strerror(error));
    }
    try {
        std::string bytes = ReadAll(stream, "'" + *file + "'");
        std::fclose(stream);
        return bytes;
    } catch (...) {
        std::fclose(stream);
        throw;
    }
}

std::string_view DocumentText(const std::string& input) {
    const std::string_view all(input);
    return all.substr(0, all.find('\0'));
}

ExtensionDataContent CarrierOf(std::string_view text) {
    ExtensionDataContent carrier;
    carrier.SetData(UTF8String(text.data(), text.size()));
    return carrier;
}

} // namespace QEL::Tool
