/* winlib_api.h: marks the declarations of the public headers as the library's
 * interface: in a shared library only they are seen from outside. */
#ifndef WINLIB_API_H
#define WINLIB_API_H

#if defined(__GNUC__) || defined(__clang__)
#define WINLIB_API_BEGIN _Pragma("GCC visibility push(default)")
#define WINLIB_API_END _Pragma("GCC visibility pop")
#else
#define WINLIB_API_BEGIN
#define WINLIB_API_END
#endif

#endif
