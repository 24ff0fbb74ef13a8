/* msgline.cpp: the one-line message window on the bottom screen row that shows
 * field help, the typed fields' error messages and the form driver's accept
 * prompt until a key is pressed. */
#include <cstring>

#include "entry/msgline.h"

#include "winlib/entry.h"
#include "winlib/window.h"

namespace {
constexpr int MSG_ATRIB = 0x70;
constexpr int MSG_BATRIB = 0x07;
} // namespace

bool entry::bottom_line(const char *text, int len, int *key) {
    WINDOW *w = wn_open(NOBORDER, scr_rows - 1, 0, len, 1, MSG_ATRIB, MSG_BATRIB);
    if (!w) return false;
    wn_puts(w, 0, 0, text);
    *key = wns_getkey();
    wn_close(w);
    return true;
}

extern "C" int wns_msgline(const char *msg) {
    if (!msg || !*msg) return 1;
    const size_t most = static_cast<size_t>(scr_cols); // longest message: one screen row
    const size_t len = strnlen(msg, most + 1);
    if (len > most) return 0;
    int key = 0;
    return entry::bottom_line(msg, static_cast<int>(len), &key) ? 1 : 0;
}
