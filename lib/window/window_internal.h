// window_internal.h: helpers shared by the window manager's files (geometry of a
// window, far-slot release, the shadow steps of open, close, raise and move).
#ifndef WINLIB_WINDOW_INTERNAL_H
#define WINLIB_WINDOW_INTERNAL_H

#include <cstdint>

#include "winlib/window.h"

namespace wn_detail {

constexpr int16_t kBlank = 0x20;      // the blank character
constexpr int16_t kPlainAtrib = 0x07; // light grey on black: see-through shadows
constexpr int kClrModeBlock = 2;      // clrmode: library block scroll with direct video
constexpr int kSlotRaise = 1;         // far save slot of wn_activate
constexpr int kSlotMove = 2;          // far save slot of wn_move
constexpr int kRunCells = 160;        // cells of the fixed runs that frames and fills draw from

// The exploding open's divisor and calibration back to their load-time values.
void reset_timing();
// Frees every open window's record and picture without touching the screen, and
// empties the stack (the library's reset).
void drop_all_windows();

// A cell as the screen holds it: character + 256 x attribute.
inline uint16_t cell(int ch, int atrib) {
    return static_cast<uint16_t>((ch & 0xFF) | ((atrib & 0xFF) << 8));
}

// Border offset b: 1 for a bordered window, 0 for a borderless one.
inline int border(const WINDOW *w) {
    return w->bwidth / 2;
}
inline int outer_width(const WINDOW *w) {
    return w->width + w->bwidth;
}
inline int outer_height(const WINDOW *w) {
    return w->height + w->bwidth;
}
inline int last_row(const WINDOW *w) {
    return w->row + outer_height(w) - 1;
}

// Whether an interior row or column given to a call lies inside the window. Calls
// check their arguments with these before any arithmetic, so no value of an int
// (INT_MIN, INT_MAX) can overflow a sum or reach a cell outside the window.
inline bool row_inside(const WINDOW *w, int row) {
    return row >= 0 && row < w->height;
}
inline bool col_inside(const WINDOW *w, int col) {
    return col >= 0 && col < w->width;
}
// Whether a screen cell lies in the window's interior.
inline bool cell_inside(const WINDOW *w, int srow, int scol) {
    const int b = border(w);
    return srow >= w->row + b && srow < w->row + b + w->height && scol >= w->col + b &&
           scol < w->col + b + w->width;
}
// The whole screen, for calls that take screen coordinates.
inline bool on_screen(int srow, int scol) {
    return srow >= 0 && srow < scr_rows && scol >= 0 && scol < scr_cols;
}

// An attribute passed through the display mapping.
int16_t mapped(int atrib);

// The block move or fill (op 1: move) and the block scroll up, on a given page.
void block_on(int page, int srow, int scol, int ncols, int nrows, int drow, int dcol, int op,
              int atrib);
void scroll_on(int page, int lines, int top, int left, int bottom, int right, int atrib);

// A new record with its picture buffer and geometry, not yet on the stack; null when
// the near heap refuses either (open.cpp). save_under notes the page's cursor and
// saves the picture under the window, making its handle good; push puts a window on
// top of the stack.
WINDOW *new_window(int page, int row, int col, int width, int height, int bwidth);
void save_under(WINDOW *w);
void push(WINDOW *w);
// Pastes the top window w's saved picture back where it now stands, puts the page's
// cursor back where it was when w was opened, pops w off the stack and gives back
// its picture and record (wn_close, wn_restore).
void put_back_and_free(WINDOW *w);

// Draws a window's frame with the given box characters in its frame attribute,
// clipped to its outer rectangle (wn_open, wn_dborder).
void draw_frame(WINDOW *w, int ul, int ur, int hz, int vt, int ll, int lr);

// Gives a filled far save slot back without showing it (after a failed raise or move).
void drop_slot(int slot);

// Puts the cursor where a raised window wants it: at its output position when
// sync is on, parked off the screen otherwise.
void place_cursor(WINDOW *w);

// Shadow steps: opening both shadow windows (null result on failure, the window and
// whatever shadow was opened closed again), closing them, raising them under their
// owner, and carrying them along after a move. The raise and move steps return 0
// when far memory runs out.
WINDOW *open_shadow(WINDOW *w, bool see_through);
int close_shadow(WINDOW *w);
int raise_shadow(WINDOW *w);
int move_shadow(WINDOW *w);
// Whether a window with the given outer corner, and its shadow if it has one, lies
// wholly on the screen (the corner cell on it too, even for a window of no cells).
bool fits_on_screen(const WINDOW *w, int row, int col);

} // namespace wn_detail

#endif
