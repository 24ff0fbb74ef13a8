/* first_screen.c: reads one key and ends, so that a headless run dumps the
 * screen and cursor the PC starts with. */
#include "winlib/screen.h"

int main(void) {
    wns_getkey();
    return 0;
}
