/* mainwin.cpp: the shaded background, the information window with its three
 * text pages, and the recolouring of its interior. */
#include "winshow.h"

namespace {
constexpr int light_shade = 0xB0;
constexpr int background_atrib = 0x78;
constexpr int page_secs = 30;

// Fills every screen row with the light-shade pattern through the BIOS.
void draw_background() {
    for (int row = 0; row < scr_rows; row++) {
        wns_cursor(0, row, 0);
        wns_wrchars(0, light_shade, background_atrib, scr_cols);
    }
    wns_hidecur();
}
} // namespace

WINDOW *show_main_window(void) {
    draw_background();

    // Centred on the screen: at row 1, column 9 on 80 x 25.
    WINDOW *w = wn_open(EXPLODE, scene_row(1), scene_col(9), 60, 21, 0x70, bkcolor * 16 + 0x07);
    bright_title(w, " The Window QELM for C ");

    show_text_page(w, 1);
    delay_secs(page_secs);
    wn_clr(w);
    show_text_page(w, 2);
    delay_secs(page_secs);
    wn_clr(w);
    show_text_page(w, 3);

    // Run the interior through the eight bright foregrounds, then back to its own colour.
    for (int i = 0; i <= 7; i++)
        wn_natrib(w, 0x78 + i);
    wn_snowck(1);
    wn_natrib(w, 0x70);
    wn_snowck(0);
    delay_secs(5);
    return w;
}
