/* fieldline.h: what the data-entry files share inside the library: the size of the
 * editor's working lines and a clearing of buffers that the compiler keeps. */
#ifndef WINLIB_FIELDLINE_H
#define WINLIB_FIELDLINE_H

#include <cstddef>

namespace entry {
constexpr int LINE = 80;               // bytes of one working line of the field editor
constexpr int MAX_TEMPLATE = LINE - 1; // longest template the editor takes
constexpr int RESULT_ENTER = 13;       // editing ended by Enter (its character code)
constexpr int RESULT_ESC = 27;         // editing ended by Esc (its character code)

// Overwrites n bytes with zeros through a volatile pointer, so that the stores are
// not dropped as dead even when the buffer is about to go out of scope.
inline void wipe(void *p, size_t n) {
    volatile unsigned char *b = static_cast<volatile unsigned char *>(p);
    while (n--)
        *b++ = 0;
}
} // namespace entry

#endif
