// The folders are walked from a list rather than by recursion, so that a deep tree cannot exhaust the stack.
// Paths are joined with '/', which Windows takes too, so that a library lists alike everywhere.
#include "cli/folder_files.h"

#include "platform/system_text.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

bool HasExtension(std::string_view name, std::span<const std::string_view> extensions) {
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view extension) {
        return name.size() > extension.size() &&
               EqualsIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
    });
}

std::string Joined(const std::string& folder, const std::string& name) {
    const bool separated =
        !folder.empty() &&
        (folder.back() == '/' || (fs::path::preferred_separator == '\\' && folder.back() == '\\'));
    return folder + (separated ? "" : "/") + name;
}

} // namespace

FolderFiles FilesInFolder(const std::string& folder, std::span<const std::string_view> extensions) {
    FolderFiles found;
    std::vector<std::string> pending = {folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        fs::directory_iterator entries(Utf8Path(current), error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const fs::directory_entry& entry = *entries;
            const std::string name = Utf8Name(entry.path().filename());
            if (name.empty() || name.front() == '.') {
                continue;
            }
            // is_regular_file follows a link, is_symlink does not.
            std::error_code ignored;
            if (!entry.is_symlink(ignored) && entry.is_directory(ignored)) {
                pending.push_back(Joined(current, name));
            } else if (entry.is_regular_file(ignored) && HasExtension(name, extensions)) {
                found.files.push_back(Joined(current, name));
            }
        }
        if (error) {
            found.unreadable.push_back("'" + current + "': " + error.message());
        }
    }
    std::sort(found.files.begin(), found.files.end());
    std::sort(found.unreadable.begin(), found.unreadable.end());
    return found;
}

} // namespace QEL::Tool
