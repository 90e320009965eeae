// POSIX calls where there are POSIX calls; on Windows the C runtime's and std::filesystem, which know no
// owner, no permission bits beyond read-only and (here) no symbolic links, and tell a device by its handle's
// type.
#include "platform/file_system.h"

#include "platform/system_text.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace QEL::Tool {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

#if defined(_WIN32)

constexpr int kReading = _O_RDONLY;
constexpr int kNotThroughALink = 0; // no links here
constexpr int kCreatingNew = _O_WRONLY | _O_CREAT | _O_EXCL;
constexpr int kInPlace = _O_WRONLY | _O_CREAT | _O_TRUNC;

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    default:
        return EIO;
    }
}

int Open(const std::string& name, int flags) {
    if (flags != kReading) {
        return _wopen(Utf8Path(name).c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    }
    // A file read to compare it is shared for deletion too, so that another run may rename its own file over
    // it meanwhile, as on POSIX; the C runtime's _wopen would make that rename fail with "Permission denied".
    const HANDLE handle = CreateFileW(Utf8Path(name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        errno = EIO;
    }
    return descriptor;
}

// Reads at most size bytes; the count read, or -1.
long long ReadSome(int descriptor, char* data, std::size_t size) {
    return _read(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

long long WriteSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

int CloseDescriptor(int descriptor) { return _close(descriptor); }

// NUL, CON, COM1 and pipes are no files that std::filesystem knows: their handle tells.
bool IsDevice(const std::filesystem::path& path) {
    // CON opens only for reading or writing (as CONIN$ or CONOUT$), and a file opens for neither fails no
    // less.
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (const DWORD access : {DWORD(0), DWORD(GENERIC_WRITE)}) {
        handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            break;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

#else

constexpr int kReading = O_RDONLY;
constexpr int kNotThroughALink = O_NOFOLLOW;
// O_EXCL alone would not follow a link either; O_NOFOLLOW says so.
constexpr int kCreatingNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
constexpr int kInPlace = O_WRONLY | O_CREAT | O_TRUNC;

int Open(const std::string& name, int flags) { return ::open(name.c_str(), flags | O_CLOEXEC, 0666); }

long long ReadSome(int descriptor, char* data, std::size_t size) { return ::read(descriptor, data, size); }

long long WriteSome(int descriptor, const char* data, std::size_t size) {
    return ::write(descriptor, data, size);
}

int CloseDescriptor(int descriptor) { return ::close(descriptor); }

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Directory;
    }
    if (S_ISLNK(mode)) {
        return FileKind::Link;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode)) {
        return FileKind::Stream;
    }
    return S_ISSOCK(mode) ? FileKind::Socket : FileKind::Other;
}

// The permission bits that a new file gets: 0666 less the umask, which can only be read by setting it.
unsigned NewFileMode() {
    static const unsigned mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666u & ~static_cast<unsigned>(mask);
    }();
    return mode;
}

#endif

} // namespace

#if defined(_WIN32)

FileFacts ExamineFile(const std::string& name, Links links) {
    namespace fs = std::filesystem;
    FileFacts facts;
    const fs::path path = Utf8Path(name);
    if (links == Links::Follow && IsDevice(path)) {
        facts.kind = FileKind::Stream;
        return facts;
    }
    std::error_code error;
    const fs::file_status status =
        links == Links::Follow ? fs::status(path, error) : fs::symlink_status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found:
        return facts;
    case fs::file_type::none:
        facts.error = error;
        return facts;
    case fs::file_type::regular:
        facts.kind = FileKind::Regular;
        facts.size = fs::file_size(path, error);
        break;
    case fs::file_type::directory:
        facts.kind = FileKind::Directory;
        break;
    case fs::file_type::symlink:
        facts.kind = FileKind::Link;
        break;
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::fifo:
        facts.kind = FileKind::Stream;
        break;
    case fs::file_type::socket:
        facts.kind = FileKind::Socket;
        break;
    default:
        facts.kind = FileKind::Other;
        break;
    }
    return facts;
}

std::string LinkTarget(const std::string& name, std::error_code& error) {
    error.clear();
    return name;
}

std::error_code CheckWritable(const std::string& name) {
    return _waccess(Utf8Path(name).c_str(), 2) == 0 ? std::error_code() : LastError();
}

void OutputFile::TakeModeOf(const FileFacts&) {}

std::error_code RenameFile(const std::string& from, const std::string& to) {
    // Replacing a file fails for as long as another process holds it without sharing deletion, or is itself
    // renaming a file over it: another run writing the same directory does so for moments, so the rename is
    // tried again for a while before its error counts.
    constexpr int kTries = 100;
    constexpr DWORD kPauseMilliseconds = 10;
    std::error_code error;
    for (int tries = 1;; ++tries) {
        std::filesystem::rename(Utf8Path(from), Utf8Path(to), error);
        const bool held =
            error == std::errc::permission_denied ||
            (error.category() == std::system_category() &&
             (error.value() == ERROR_ACCESS_DENIED || error.value() == ERROR_SHARING_VIOLATION));
        if (!held || tries == kTries) {
            return error;
        }
        Sleep(kPauseMilliseconds);
    }
}

std::error_code LinkFile(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::create_hard_link(Utf8Path(from), Utf8Path(to), error);
    return error;
}

void RemoveFile(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(Utf8Path(name), ignored);
}

#else

FileFacts ExamineFile(const std::string& name, Links links) {
    FileFacts facts;
    struct stat status {};
    if ((links == Links::Follow ? ::stat(name.c_str(), &status) : ::lstat(name.c_str(), &status)) != 0) {
        if (errno != ENOENT) {
            facts.error = LastError();
        }
        return facts;
    }
    facts.kind = KindOf(status.st_mode);
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.mode = static_cast<unsigned>(status.st_mode) & 0777u;
    facts.owner = status.st_uid;
    facts.group = status.st_gid;
    return facts;
}

std::string LinkTarget(const std::string& name, std::error_code& error) {
    namespace fs = std::filesystem;
    error.clear();
    fs::path path = Utf8Path(name);
    // As many links in a row as the kernel follows.
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return Utf8Name(path); // an absent name is created where it stands
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            return {};
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

std::error_code CheckWritable(const std::string& name) {
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code() : LastError();
}

void OutputFile::TakeModeOf(const FileFacts& replaced) {
    static const uid_t user = ::geteuid();
    static const gid_t group = ::getegid();
    // Only root may give a file away; a user may still give it one of the groups they are in. What cannot be
    // set stays the user's own, as a file that > creates would be.
    int ignored = 0;
    if (replaced.owner != user) {
        ignored = ::fchown(m_descriptor, replaced.owner, replaced.group);
    }
    if ((replaced.owner == user || ignored != 0) && replaced.group != group) {
        ignored = ::fchown(m_descriptor, static_cast<uid_t>(-1), replaced.group);
    }
    if (replaced.mode != NewFileMode()) {
        ignored = ::fchmod(m_descriptor, static_cast<mode_t>(replaced.mode));
    }
    static_cast<void>(ignored);
}

std::error_code RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code LinkFile(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

void RemoveFile(const std::string& name) { ::unlink(name.c_str()); }

#endif

bool FileHolds(const std::string& name, std::uint64_t size, std::string_view bytes, Links links) {
    if (size != bytes.size()) {
        return false;
    }
    const int descriptor = Open(name, kReading | (links == Links::Refuse ? kNotThroughALink : 0));
    if (descriptor < 0) {
        return false;
    }
    // As many bytes as it held when examined: a file that changes meanwhile is being written by another.
    std::string held(bytes.size(), '\0');
    std::size_t read = 0;
    while (read < held.size()) {
        const long long got = ReadSome(descriptor, held.data() + read, held.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    CloseDescriptor(descriptor);
    return read == bytes.size() && held == bytes;
}

OutputFile OutputFile::CreateNew(const std::string& name, std::error_code& error) {
    const int descriptor = Open(name, kCreatingNew);
    error = descriptor < 0 ? LastError() : std::error_code();
    return OutputFile(descriptor);
}

OutputFile OutputFile::OpenInPlace(const std::string& name, std::error_code& error) {
    const int descriptor = Open(name, kInPlace);
    error = descriptor < 0 ? LastError() : std::error_code();
    return OutputFile(descriptor);
}

OutputFile::~OutputFile() {
    if (m_descriptor >= 0) {
        CloseDescriptor(m_descriptor);
    }
}

std::error_code OutputFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const long long written = WriteSome(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? LastError() : std::make_error_code(std::errc::io_error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code OutputFile::Close() {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return CloseDescriptor(descriptor) == 0 ? std::error_code() : LastError();
}

} // namespace QEL::Tool
