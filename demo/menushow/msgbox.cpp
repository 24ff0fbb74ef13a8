/* msgbox.cpp: the one-line message boxes that stand for the actions of the
 * menu choices. */
#include "menushow.h"

namespace {
// Shows messages in a box at one fixed place and holds the caller until a key is pressed;
// open_message_box alone leaves the waiting and closing to its caller.
constexpr int box_row = 15, box_col = 10, box_width = 60;
constexpr int box_atrib = 0x07;
} // namespace

WINDOW *open_message_box(int height) {
    return wn_open(0, box_row, box_col, box_width, height, box_atrib, box_atrib);
}

void message_box(const char *message, int col) {
    WINDOW *box = open_message_box(1);
    wn_puts(box, 0, col, message);
    wns_getkey();
    wn_close(box);
}

void two_messages(const char *first, int first_col, const char *second, int second_col) {
    WINDOW *box = open_message_box(1);
    wn_puts(box, 0, first_col, first);
    wns_getkey();
    // Without this, the end of a first message that reaches further right would remain beside the
    // second.
    wn_clr(box);
    wn_puts(box, 0, second_col, second);
    wns_getkey();
    wn_close(box);
}

void choice_message(const char *menu_name, int v) {
    WINDOW *box = open_message_box(1);
    wn_printf(box, "  %s choice: %d,  Press any key to continue...............", menu_name, v);
    wns_getkey();
    wn_close(box);
}
