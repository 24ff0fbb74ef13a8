/* output.cpp: the output window: fast text, printf with scrolling, colours,
 * movement and a title. */
#include <stdlib.h>

#include "winshow.h"

namespace {
// Demonstrates one output window from plain text to movement, always on the same WINDOW. Text is
// first placed by row and column, then streamed through wn_printf until it scrolls, then coloured
// line by line. The movement step comes last and may replace the pointer, so its result is what
// the caller receives and must use from then on.
void fast_text(WINDOW *w) {
    wn_puts(w, 0, 0, " Simple text output is very fast");
    wn_puts(w, 1, 0, " and snow free.");
    wn_puts(w, 3, 0, " Watch this....");
    delay_secs(3);
    wn_clr(w);
    for (int row = 0; row <= 9; row++)
        wn_puts(w, row, 0, " Very fast screen output - no snow!");
    delay_secs(5);
    wn_clr(w);
    for (int row = 0; row <= 9; row++)
        wn_puts(w, row, 0, " Another window full of fast text.");
    delay_secs(5);
    wn_clr(w);
}

void printf_and_scrolling(WINDOW *w) {
    wn_printf(w, " The QELM also supports a printf function!\n");
    wn_printf(w, " Its as simple as:\n\n");
    wn_printf(w, " \twn_printf(wn,\"%%d\\n\",i);\n\n");
    wn_printf(w, " to print a value in a window.\n\n");
    wn_printf(w, " Scrolling works too\n");
    wn_printf(w, " Lets count (slowly) to 10...\n");
    // Sync stays on for both counts and is switched off again before the window is cleared for the
    // colours.
    wn_sync(w, 1);
    delay_secs(10);
    for (int i = 1; i <= 10; i++) {
        wn_printf(w, " The count is: %d\n", i);
        // Five ticks at 18 a second is a little over a quarter of a second a line. ESC ends just
        // the current pause, not the count.
        delay_ticks(5);
    }
    wn_printf(w, " Ok, lets see what it looks like at\n");
    wn_printf(w, " full speed.. (counting to 25)\n");
    delay_secs(5);
    // Without a pause between them, 25 lines pass through a window of 10 rows.
    for (int i = 1; i <= 25; i++)
        wn_printf(w, " The count is: %d\n", i);
    delay_secs(5);
    wn_sync(w, 0);
    wns_hidecur();
    wn_clr(w);
}

void colours(WINDOW *w) {
    wn_putsa(w, 0, 0, " Full color support is provided.", 0x70);
    // Rows 1 to 5 take attributes 0x71 to 0x75: the background stays 7 while the foreground runs
    // from 1 to 5.
    for (int row = 1; row <= 5; row++)
        wn_putsa(w, row, 0, " Add a little color to your life.", 0x70 + row);
    wn_putsa(w, 6, 0, " As is window movement....watch...", 0x70);
    delay_secs(5);
}

WINDOW *movement(WINDOW *w) {
    // The first step jumps from (5, 5) to (0, 0), the last ends at (12, 24). Each result replaces
    // w, because the next move must start from the pointer wn_move returned.
    for (int i = 0; i <= 12; i++)
        w = wn_move(w, scene_row(i), scene_col(2 * i));
    delay_secs(5);
    wn_printf(w, "\n Lets put it back where we started...\n");
    delay_secs(3);
    w = wn_move(w, scene_row(5), scene_col(5));
    wn_printf(w, " Now, lets add a title to our window!\n");
    delay_secs(3);
    bright_title(w, " Pretty Powerful Stuff ");
    delay_secs(5);
    wn_printf(w, " Tiled windows are supported\n");
    wn_printf(w, " Lets add three.\n");
    delay_secs(5);
    return w;
}
} // namespace

WINDOW *show_output_window(void) {
    // bkcolor becomes the text colour here: 0x71 in colour, 0x70 on a monochrome display.
    WINDOW *w = wn_open(0, scene_row(5), scene_col(5), 50, 10, 0x70 + bkcolor, 0x4F);
    if (w == nullptr) exit(1);
    fast_text(w);
    printf_and_scrolling(w);
    colours(w);
    return movement(w);
}
