/* titles.cpp: the opening of the show: two title boxes slide across the screen,
 * then the second one carries the note on pauses. */
#include "winlib/menu.h"
#include "winshow.h"

namespace {
// Slides two text boxes into place one after the other, then reuses the second for a note that
// waits for a key. Both boxes take their text from POPMENU tables whose entries give row, column,
// text and value, with a row of 99 ending the list.
POPMENU presenting_box = {nullptr, 0, 0, 0, 0, {{1, 2, "Presenting", 0}, {99, 0, nullptr, 0}}};

POPMENU title_box = {nullptr,
                     0,
                     0,
                     0,
                     0,
                     {{1, 2, "The", 0},
                      {3, 2, "W i n d o w   Q E L M", 0},
                      {5, 2, "Fast - Easy - Windows", 0},
                      {7, 2, "for the C Language", 0},
                      {99, 0, nullptr, 0}}};
} // namespace

void show_titles(void) {
    WINDOW *first = wn_textbox(0, scene_row(0), scene_col(0), 16, 3, 0x74, 0x78, &presenting_box);
    // Ten steps of one row and two columns end at (10, 20).
    for (int i = 1; i <= 10; i++)
        first = wn_move(first, scene_row(i), scene_col(2 * i));
    delay_secs(1);

    WINDOW *second =
        wn_textbox(0, scene_row(0), scene_col(0), 30, 9, bkcolor * 16 + 0x0F, 0x4F, &title_box);
    // Seven steps of six columns end at (7, 42), to the right of the first box.
    for (int i = 1; i <= 7; i++)
        second = wn_move(second, scene_row(i), scene_col(6 * i));
    delay_secs(5);

    wn_clr(second);
    wn_title(second, " PLEASE NOTE ");
    wn_printf(second, "\n");
    wn_printf(second, "This demo contains reading\n");
    wn_printf(second, "time delays that you can\n");
    wn_printf(second, "shorten by pressing the ESC\n");
    wn_printf(second, "key.\n\n");
    wn_printf(second, "Press any key to continue...");
    // A key is required here, so the note cannot time out unread.
    beep_wait();
    wn_close(second);
    delay_secs(1);
    wn_close(first);
    delay_secs(1);
}
