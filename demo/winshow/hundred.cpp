/* hundred.cpp: a hundred windows at pseudo-random places, the bottom ten raised
 * one at a time, then all closed in reverse order with every picture restored. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "winshow.h"

// Fills the screen with overlapping windows, brings the oldest ones up and takes the whole stack
// down again. The three steps share wintab and must run in order: the first fills it, the second
// writes into entries 0 to 9, the last closes and empties it. The out window carries the captions
// throughout. A window that cannot be opened or closed ends the program with status 1.
WINDOW *wintab[100];

namespace {
// Must not exceed the length of wintab, which is declared with its own 100.
constexpr int window_count = 100;

// The show's own generator, so the pattern is the same on every run and every
// platform: state x 214013 + 2531011 (mod 2^32), result bits 16 to 30.
uint32_t rand_state = 1;
int show_rand() {
    // Unsigned arithmetic wraps, which gives the modulus. From state 1 this yields 2745024, and
    // 2745024 >> 16 is 41.
    rand_state = rand_state * 214013u + 2531011u;
    return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

void open_hundred(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " 100 are as easy as 3!!\n");
    wn_printf(out, " Press any key please..\n");
    wns_getkey();
    for (int i = 0; i < window_count; i++) {
        // Drawn in a fixed order before use, since call arguments have no fixed order of
        // evaluation. The first draws, 41, 18467, 6334 and 26500, give row 8, column 55, border 14
        // and text 4.
        int r1 = show_rand(), r2 = show_rand(), r3 = show_rand(), r4 = show_rand();
        int row = r1 % 12 + 3;
        int col = r2 % 62 + 2;
        int batrib = r3 % 16;
        // A value below 128 leaves bit 7, the blink bit, clear.
        int atrib = r4 % 128;
        if (vid_class == VID_MONO) batrib = atrib = 0x0F;
        wintab[i] = wn_open(0, scene_row(row), scene_col(col), 11, 7, atrib, batrib);
        if (wintab[i] == nullptr) {
            wns_cursor(0, 0, 0);
            wns_cls(0x03);
            printf("wn_open failed...reduce MAXWIN!!\n");
            exit(1);
        }
        wn_printf(wintab[i], "%d", i);
    }
    delay_secs(5);
}

void raise_bottom_ten(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " Lets activate the bottom 10 one at a time.\n");
    wn_printf(out, " When you hear the beep press a key...\n");
    delay_secs(5);
    beep_wait();
    // The write is the only call made on each window here; there is no wn_activate as in
    // show_tiled.
    for (int i = 0; i <= 9; i++) {
        wn_printf(wintab[i], " Activated!\n");
        beep_wait();
    }
}

void close_hundred(WINDOW *out) {
    wn_clr(out);
    wn_printf(out, " Truly Powerful Stuff!!\n");
    wn_printf(out, " Ok..Press a key\n");
    wn_printf(out, " and we will SLOWLY close all 100 windows by\n");
    wn_printf(out, " floating each window to the top of the stack\n");
    wn_printf(out, " and restoring the image that existed prior to\n");
    wn_printf(out, " the window being opened. Concurrently, all \n");
    wn_printf(out, " other hidden images will be adjusted to reflect\n");
    wn_printf(out, " the fact that a window has vanished!!\n");
    wns_getkey();
    for (int i = window_count - 1; i >= 0; i--) {
        wn_printf(wintab[i], " Closing\n");
        delay_ticks(2);
        if (wn_close(wintab[i]) == 0) {
            wns_cls(0x07);
            wns_cursor(0, 0, 0);
            printf("wn_close failed!\n");
            exit(1);
        }
        // The table is global, so no pointer to a closed window is left in it.
        wintab[i] = nullptr;
    }
}
} // namespace

void show_hundred(WINDOW *out) {
    open_hundred(out);
    raise_bottom_ten(out);
    close_hundred(out);
}
