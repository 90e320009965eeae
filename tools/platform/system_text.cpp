/*
 * Turns what the platform hands over into the UTF-8 strings that the tool works with, and such
 * strings back into what the platform takes. Windows goes through UTF-16 and every other system
 * passes the bytes unchanged. The functions keep no state between calls, and the file queries
 * return a plain answer when the system reports an error.
 */
#include "platform/system_text.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <stdexcept>
#endif

namespace QEL::Tool {

#if defined(_WIN32)
namespace {

// An unpaired surrogate, which Windows allows in arguments and names, becomes U+FFFD as the host's own
// conversion makes it.
std::string ToUtf8(const wchar_t* text) {
    // The length -1 makes the call count the terminating NUL too: "abc" gives 4, an empty text 1,
    // and 0 means failure.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating NUL
    return utf8;
}

std::wstring ToUtf16(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring utf16(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, utf16.data(), size);
    utf16.pop_back();
    return utf16;
}

struct LocalFreer {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

} // namespace

std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    // The array comes in a single block that LocalFree releases, so one deleter call frees the
    // strings as well, also when ToUtf8 throws.
    const std::unique_ptr<wchar_t*, LocalFreer> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    if (arguments == nullptr) {
        throw std::runtime_error("cannot read the command line");
    }
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) {
        utf8.push_back(ToUtf8(arguments.get()[i]));
    }
    return utf8;
}

std::FILE* OpenUtf8File(const std::string& name, const char* mode) {
    return _wfopen(ToUtf16(name).c_str(), ToUtf16(mode).c_str());
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // With argc 0 both ends are argv and the list is empty; a fixed argv + 1 would start behind
    // the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::FILE* OpenUtf8File(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

#endif

std::filesystem::path Utf8Path(std::string_view name) {
    // A char8_t string is taken as UTF-8 on every platform, while Windows would read plain char in
    // its ANSI code page.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool IsDirectory(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_directory(Utf8Path(name), error);
}

std::string CanonicalName(const std::string& name) {
    std::error_code error;
    // Only the leading part that exists has its links resolved and the rest is normalised as text,
    // so the name need not exist.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(Utf8Path(name), error);
    return error ? name : Utf8Name(canonical);
}

} // namespace QEL::Tool
