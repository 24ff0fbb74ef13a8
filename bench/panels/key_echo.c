/* key_echo.c: a winlib program for the key-to-frame measurement: it shows a window
 * and writes every key it reads into it, until 'q'. */
#include "winlib/window.h"

int main(void) {
    wn_init();
    WINDOW *w = wn_open(0, 5, 10, 50, 10, 0x1F, 0x1E);
    if (!w) return 1;
    wn_wrap(w, 1);
    wn_puts(w, 0, 0, "Type; q ends.");
    for (;;) {
        int key = wns_getkey() & 0xFF;
        if (key == 'q') break;
        wn_printf(w, "%c", key);
    }
    wn_close(w);
    wn_exit();
    return 0;
}
