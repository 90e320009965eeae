/*
 * Wraps the platform's loader around one handle: the constructor fills either the handle or the
 * error text, and Unload clears the handle, so a repeated call or the destructor after it does
 * nothing.
 */
#include "loaded_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace QEL::Testing {

#if defined(_WIN32)

LoadedLibrary::LoadedLibrary(const char* path) : m_handle(reinterpret_cast<void*>(LoadLibraryA(path))) {
    if (m_handle == nullptr) {
        m_error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    }
}

void LoadedLibrary::Unload() {
    if (m_handle != nullptr) {
        FreeLibrary(reinterpret_cast<HMODULE>(m_handle));
        m_handle = nullptr;
    }
}

#else

LoadedLibrary::LoadedLibrary(const char* path) : m_handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) {
        // dlerror returns null when it has no message, and a std::string must not be assigned a
        // null pointer.
        const char* error = dlerror();
        m_error = error != nullptr ? error : "dlopen failed";
    }
}

void LoadedLibrary::Unload() {
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

#endif

} // namespace QEL::Testing
