// Which files a folder stands for where a command takes files: a library of a hundred thousand documents is
// named by its folder, since it fits no command line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

struct FolderFiles {
    std::vector<std::string> files;      // in byte order of their paths
    std::vector<std::string> unreadable; // each folder that could not be listed: "'lib/x': Permission denied"
};

// The files in folder and in the folders below it, at any depth, whose names end in one of extensions
// (".json") in any letter case, each path the folder's name, '/' and the path below it. A symbolic link to a
// file counts as that file; one to a folder is not entered, so that no link makes a loop. Files and folders
// whose names start with '.' are passed over, as a listing hides them. Paths are UTF-8.
FolderFiles FilesInFolder(const std::string& folder, std::span<const std::string_view> extensions);

} // namespace QEL::Tool
