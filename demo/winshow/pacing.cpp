/* pacing.cpp: the show's pauses: tick-counted delays that ESC ends early, the
 * key check behind them (Ctrl-C ends the program) and the beep-and-wait. */
#include <stdint.h>
#include <stdlib.h>

#include "winshow.h"

namespace {
constexpr int ticks_per_sec = 18;
constexpr int char_esc = 27;
constexpr int char_ctrl_c = 3;
constexpr int char_bell = 7;
constexpr int atrib_plain = 0x07;
} // namespace

int delay_ticks(int n) {
    uint32_t start = static_cast<uint32_t>(wns_ticks());
    // n is a 16-bit count, sign-extended and compared unsigned: a negative n waits
    // (almost) forever, a tick count reset at midnight ends the pause at once.
    uint32_t wanted = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(n)));
    for (;;) {
        if (check_esc() == 1) return 0;
        uint32_t elapsed = static_cast<uint32_t>(wns_ticks()) - start;
        if (wanted > elapsed) continue;
        return static_cast<int16_t>(n);
    }
}

int delay_secs(int s) {
    delay_ticks(static_cast<int16_t>(s * ticks_per_sec));
    return 0;
}

int check_esc(void) {
    if (!wns_keyhit()) return 0;
    int c = wns_getkey() & 0x7F;
    if (c == char_ctrl_c) {
        wns_cls(atrib_plain);
        wns_cursor(0, 0, 0);
        exit(0);
    }
    return c == char_esc ? 1 : 0;
}

void beep_wait(void) {
    wns_tty(char_bell);
    wns_getkey();
}
