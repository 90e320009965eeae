#include "support/child_process.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace QEL::Testing {
namespace {

// The tests' texts are UTF-8; the wide calls take them as UTF-16, so that no ANSI code page loses a
// character.
std::wstring Utf16(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0) {
        throw std::runtime_error("not UTF-8: " + text);
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// One argument as the C runtime's command-line parser splits it again: quoted when it holds white space or
// quotes, backslashes doubled only where a quote follows them.
std::string Quote(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == '\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            quoted.append(backslashes * 2, '\\');
            break;
        }
        if (argument[i] == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        quoted += argument[i];
    }
    quoted += '"';
    return quoted;
}

class Handle {
  public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

HANDLE OpenInheritable(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = CreateFileW(Utf16(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                      write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path);
    }
    return handle;
}

} // namespace

ChildEnd RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& inPath, const std::string& outPath, const std::string& errPath,
                  std::chrono::seconds timeLimit) {
    const Handle in(OpenInheritable(inPath, false));
    const Handle out(OpenInheritable(outPath, true));
    const Handle err(OpenInheritable(errPath, true));

    std::string commandLine = Quote(program);
    for (const std::string& argument : arguments) {
        commandLine += ' ';
        commandLine += Quote(argument);
    }

    std::wstring wideCommandLine = Utf16(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // Under Wine on a loaded machine a start now and then fails for want of a resource of the moment; a few
    // tries a little apart tell that from a program that cannot start at all.
    constexpr int kStartAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(Utf16(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &startup, &process)) {
            break;
        }
        if (attempt == kStartAttempts) {
            throw std::runtime_error("cannot start " + program + " (error " + std::to_string(GetLastError()) +
                                     ")");
        }
        Sleep(200 * attempt);
    }
    const Handle child(process.hProcess);
    const Handle thread(process.hThread);

    ChildEnd end;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeLimit).count();
    if (WaitForSingleObject(child.get(), static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) {
        TerminateProcess(child.get(), 1);
        WaitForSingleObject(child.get(), INFINITE);
        end.timedOut = true;
        return end;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.get(), &code);
    // An unhandled exception ends a process with its status (0xC0000005 and the like) as exit code.
    if (code >= 0xC0000000u) {
        end.signal = static_cast<int>(code & 0x7FFFFFFF);
    } else {
        end.status = static_cast<int>(code);
    }
    return end;
}

} // namespace QEL::Testing
