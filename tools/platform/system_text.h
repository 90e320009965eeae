// The tool's texts are UTF-8 on every platform. Windows hands a program its arguments and takes file names in
// UTF-16 (its ANSI code page would lose what it cannot spell): the only two places where that shows.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QEL::Tool {

// The program's arguments after its own name, as UTF-8: on Windows taken from the UTF-16 command line (argv
// is then unused), elsewhere argv's bytes unchanged. Called once, at the start.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// fopen of a file named in UTF-8: on Windows through its UTF-16 name.
std::FILE* OpenUtf8File(const std::string& name, const char* mode);

// The path of a file named in UTF-8, which std::filesystem hands to Windows as UTF-16, and back.
std::filesystem::path Utf8Path(std::string_view name);
std::string Utf8Name(const std::filesystem::path& path);

// Whether the file named in UTF-8 is an existing directory.
bool IsDirectory(const std::string& name);

// One name for a file however it is reached (through links, "..", "./"): the absolute path with links
// resolved, so that a file given and found again in a folder counts once; the name itself where the system
// cannot say.
std::string CanonicalName(const std::string& name);

} // namespace QEL::Tool
