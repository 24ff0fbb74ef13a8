/* runmenu.cpp: starts the pulldown demonstration program from the current
 * directory, or explains in the output window why it cannot be started. */
#include <stdio.h>
#include <stdlib.h>

#include "winshow.h"

namespace {
// Looked for and run by this explicit path, so that no other program of the
// same name on the search path can run in its place.
constexpr const char *menushow_path = "./menushow";
constexpr int char_bell = 7;
} // namespace

void run_menushow(WINDOW *w) {
    FILE *f = fopen(menushow_path, "r");
    if (f != nullptr) {
        fclose(f);
        fflush(stdout);
        int status = system(menushow_path);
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
