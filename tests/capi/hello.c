/* hello.c: the README's first program, in plain C, so the public headers and the
 * library are shown to work from C. */
#include "winlib/winlib.h"

int main(void) {
    WINDOW *w;
    wn_init(); /* save the user's screen */
    w = wn_open(SHADOW, 5, 10, 40, 8, wn_mkatrib(1, 7, 0, 8), wn_mkatrib(1, 6, 0, 0));
    if (!w) return 1;
    wn_title(w, " Hello ");
    wn_wrap(w, 1);
    wn_printf(w, "Hello, window %d!\nTabs\tand newlines work.\n", 1);
    wn_puts(w, 5, 2, "placed text at row 5, column 2");
    wns_getkey(); /* wait for a key */
    wn_close(w);  /* the screen is as it was */
    wn_exit();
    return 0;
}
