// Export macro of the host stand-in library qel_api.
#pragma once

#if defined(QEL_API_BUILDING)
#define QEL_API_EXPORT __attribute__((visibility("default")))
#else
#define QEL_API_EXPORT
#endif
