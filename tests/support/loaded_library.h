// A shared library loaded into the test process by its path and unloaded on demand, for tests that watch what
// loading and unloading a module does. dlopen on POSIX, LoadLibrary on Windows.
#pragma once

#include <string>

namespace QEL::Testing {

class LoadedLibrary {
  public:
    // Loads the library; Loaded() tells whether that worked and Error() why not.
    explicit LoadedLibrary(const char* path);
    ~LoadedLibrary() { Unload(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool Loaded() const { return m_handle != nullptr; }
    const std::string& Error() const { return m_error; }
    void Unload();

  private:
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace QEL::Testing
