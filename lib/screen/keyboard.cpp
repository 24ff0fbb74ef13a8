/* keyboard.cpp: the BIOS keyboard calls (int 16h): wait for a key, test for one,
 * empty the type-ahead buffer. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

namespace {
constexpr uint8_t READ_KEY = 0x00;
constexpr uint8_t PEEK_KEY = 0x01;

REGS keyboard(uint8_t function) {
    REGS r{};
    r.h.ah = function;
    int86(PC_INT_KEYBOARD, &r, &r);
    return r;
}
} // namespace

extern "C" int wns_getkey(void) {
    return keyboard(READ_KEY).x.ax;
}

// The zero flag is clear when a key is waiting; the key stays in the buffer.
extern "C" int wns_keyhit(void) {
    return keyboard(PEEK_KEY).x.zflag ? 0 : 1;
}

extern "C" void wns_flushkey(void) {
    while (wns_keyhit())
        keyboard(READ_KEY);
}
