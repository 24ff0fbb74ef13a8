/* msgline.cpp: the one-line message window on the bottom screen row that shows
 * field help and the typed fields' error messages until a key is pressed. */
#include <cstring>

#include "entry.h"
#include "window.h"

namespace {
constexpr size_t MSG_MAX = 80; // longest message: one screen row
constexpr int MSG_ATRIB = 0x70;
constexpr int MSG_BATRIB = 0x07;
} // namespace

extern "C" int wns_msgline(const char *msg) {
    if (!msg || !*msg) return 1;
    const size_t len = strnlen(msg, MSG_MAX + 1);
    if (len > MSG_MAX) return 0;
    WINDOW *w = wn_open(NOBORDER, scr_rows - 1, 0, static_cast<int>(len), 1, MSG_ATRIB, MSG_BATRIB);
    if (!w) return 0;
    wn_puts(w, 0, 0, msg);
    wns_getkey();
    wn_close(w);
    return 1;
}
