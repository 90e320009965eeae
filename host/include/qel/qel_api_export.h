// Export macro of the host stand-in library qel_api: exported from its own build, imported by its users from
// a Windows DLL, nothing at all when it is linked statically (QEL_API_STATIC).
#pragma once

#if defined(QEL_API_STATIC)
#define QEL_API_EXPORT
#elif defined(_WIN32)
#if defined(QEL_API_BUILDING)
#define QEL_API_EXPORT __declspec(dllexport)
#else
#define QEL_API_EXPORT __declspec(dllimport)
#endif
#elif defined(QEL_API_BUILDING) && defined(__GNUC__)
#define QEL_API_EXPORT __attribute__((visibility("default")))
#else
#define QEL_API_EXPORT
#endif
