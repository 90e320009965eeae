// Windows reserves its device names in any letter case and with any extension ("con.json", "Com1.a.json"), so
// the part before the first '.' is what is compared.
#include "text/output_names.h"

#include "text/ascii_case.h"
#include "text/name_characters.h"

#include <array>

namespace QEL::Tool {
namespace {

bool KeptInFileName(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || c == '.';
}

bool IsReservedOnWindows(std::string_view stem) {
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    const std::string base = FoldAsciiCase(stem.substr(0, stem.find('.')));
    for (const std::string_view device : kDevices) {
        if (base == device) {
            return true;
        }
    }
    // COM0 to COM9 and LPT0 to LPT9.
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           IsAsciiDigit(base[3]);
}

// The name without its directories.
std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string SafeStem(std::string_view text) {
    std::string stem = ReplaceCharacters(text, KeptInFileName);
    if (stem == "." || stem == "..") {
        stem.assign(stem.size(), '_');
    }
    // A leading dot hides the file from a shell's "*", and a leading dash makes "*" hand it over as an
    // option.
    if (!stem.empty() && (stem.front() == '.' || stem.front() == '-')) {
        stem.front() = '_';
    }
    if (IsReservedOnWindows(stem)) {
        stem.insert(stem.find('.') == std::string::npos ? stem.size() : stem.find('.'), "_");
    }
    return stem;
}

std::string_view FileStem(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string_view FileExtension(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string OutputFileNames::Next(std::string_view materialName, std::string_view sourceStem) {
    std::string stem = SafeStem(materialName);
    if (stem.empty()) {
        stem = SafeStem(sourceStem);
    }
    if (stem.empty()) {
        stem = "material";
    }
    return m_names.Next(stem);
}

} // namespace QEL::Tool
