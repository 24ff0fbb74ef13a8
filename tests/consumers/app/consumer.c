/* consumer.c: a C program that uses winlib the way another project does: one
 * window, the version it was built with, then the code of the first key it reads. */
#include <stdio.h>
#include <winlib/winlib.h>

#if WINLIB_VERSION !=                                                                              \
    WINLIB_VERSION_MAJOR * 10000 + WINLIB_VERSION_MINOR * 100 + WINLIB_VERSION_PATCH
#error "winlib_version.h: WINLIB_VERSION does not match its parts"
#endif

int main(void) {
    int unused; /* a warning under -Wall: the build fails if winlib's -Werror leaks in */
    WINDOW *w;
    int key;
    wn_init();
    w = wn_open(0, 3, 5, 30, 3, wn_mkatrib(1, 7, 0, 8), wn_mkatrib(1, 6, 0, 0));
    if (!w) return 1;
    wn_printf(w, "C: winlib %s", WINLIB_VERSION_STRING);
    key = wns_getkey();
    wn_printf(w, "\nkey %04X", key);
    wns_getkey();
    wn_close(w);
    wn_exit();
    return 0;
}
