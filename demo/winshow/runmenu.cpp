/* runmenu.cpp: starts the pulldown demonstration program where the show found it,
 * or explains in the output window why it cannot be started. */
#include <stdio.h>
#include <stdlib.h>

#include "winshow.h"

namespace {
constexpr int char_bell = 7;
} // namespace

// Run by the path where it was found (the current folder or the program's), so
// that no other program of the same name on the search path can run in its place.
void run_menushow(WINDOW *w) {
    if (const char *command = show_menushow()) {
        fflush(stdout);
        int status = system(command);
        (void)status; // the program's result does not matter to the show
        return;
    }
    wn_clr(w);
    wn_printf(w, "Sorry, MENUSHOW.EXE is not in\n");
    wn_printf(w, "the current directory.  Pulldown\n");
    wn_printf(w, "demo can not be conducted.\n\n");
    wns_tty(char_bell);
    wn_printf(w, "Press any key to continue..");
    wns_getkey();
}
