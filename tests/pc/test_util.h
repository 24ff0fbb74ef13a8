// test_util.h: register-level helpers shared by the PC's tests.
#ifndef WINLIB_TESTS_PC_TEST_UTIL_H
#define WINLIB_TESTS_PC_TEST_UTIL_H

#include <cstdint>

#include "winlib/pc.h"

// Issues interrupt `intno` with AH = ah and the other registers as given in r.
inline REGS call(int intno, uint8_t ah, REGS r = {}) {
    r.h.ah = ah;
    int86(intno, &r, &r);
    return r;
}

inline REGS video(uint8_t ah, REGS r = {}) {
    return call(0x10, ah, r);
}

inline void set_cursor(int page, int row, int col) {
    REGS r{};
    r.h.bh = uint8_t(page);
    r.h.dh = uint8_t(row);
    r.h.dl = uint8_t(col);
    video(0x02, r);
}

inline void tty(const char *s) {
    for (; *s; ++s) {
        REGS r{};
        r.h.al = uint8_t(*s);
        video(0x0E, r);
    }
}

#endif
