// What the operating system tells of a name, and the few calls that write a file: each one system call where
// one does, so that writing a library of files costs no call it does not need. Names are UTF-8 (on Windows
// handed over as UTF-16); an error is the system's own, whose message() is its reason ("Permission denied").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace QEL::Tool {

enum class FileKind {
    Absent, // nothing by that name; through a link, nothing where it leads
    Regular,
    Directory,
    Link,   // a symbolic link, where links are not followed
    Stream, // a character or block device, a FIFO or a terminal (/dev/null; NUL and CON on Windows)
    Socket,
    Other,
};

struct FileFacts {
    FileKind kind = FileKind::Absent;
    std::uint64_t size = 0; // of a regular file
    // Permission bits and owner, where the system has them (POSIX), to give a file that replaces this one.
    unsigned mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::error_code error; // why the name could not be looked at (kind is then Absent)
};

enum class Links { Follow, Refuse };

FileFacts ExamineFile(const std::string& name, Links links);

// Whether the regular file name, of size bytes as examined, holds exactly bytes; false when it cannot be
// read. With Links::Refuse a symbolic link is never read.
bool FileHolds(const std::string& name, std::uint64_t size, std::string_view bytes, Links links);

// Where name leads when its last part is a symbolic link, and so on until it is none: the name of the file
// that a write through name reaches, in its own directory. name itself when it is no link.
std::string LinkTarget(const std::string& name, std::error_code& error);

// Whether the user may write the existing file, as opening it for writing would tell.
std::error_code CheckWritable(const std::string& name);

// A file open for writing; closed, if not before, when it goes.
class OutputFile {
  public:
    // A new file, made only where the name is free (never through a link), with the permission bits that a
    // new file gets (0666 less the umask).
    static OutputFile CreateNew(const std::string& name, std::error_code& error);
    // A file written where it is, emptied first, as the shell's > opens it: what a device or a FIFO needs.
    static OutputFile OpenInPlace(const std::string& name, std::error_code& error);

    OutputFile(OutputFile&& other) noexcept : m_descriptor(other.m_descriptor) { other.m_descriptor = -1; }
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    std::error_code Write(std::string_view bytes);
    // Gives the file the permission bits of the file it replaces, and its owner where the user may set that;
    // a call only where they differ from a new file's.
    void TakeModeOf(const FileFacts& replaced);
    std::error_code Close();

  private:
    explicit OutputFile(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor = -1;
};

// Renames from over to, replacing what to names (a link itself, never what it leads to).
std::error_code RenameFile(const std::string& from, const std::string& to);
// A second name to for the file from; std::errc::file_exists when to is taken.
std::error_code LinkFile(const std::string& from, const std::string& to);
void RemoveFile(const std::string& name);

} // namespace QEL::Tool
