// text_cells.cpp: the mouse in text rows and columns (8 pixels a cell), the text
// pointer as a character, waiting for the buttons to settle, and mo_nbuts.
#include <algorithm>
#include <initializer_list>

#include "mouse/mouse_internal.h"

using mo::PIXELS_PER_CELL;
using mo::record;

namespace {

// Signed division truncating toward zero, as the cell functions need.
int16_t cell_of(int16_t pixels) {
    return int16_t(pixels / PIXELS_PER_CELL);
}

// Cells to pixels, the cell clamped first to a screen's rows or columns (0 to 255):
// any int is taken without overflow and the driver gets a place it can reach.
constexpr long long kLastCell = 255;
int pixels_of(long long cells) {
    return static_cast<int>(std::clamp(cells, 0LL, kLastCell)) * PIXELS_PER_CELL;
}

void put(int16_t *dst, int16_t value) {
    if (dst) *dst = value;
}

// What functions 5 and 6 left in the record, in cells.
void put_button(int16_t *state, int16_t *count, int16_t *row, int16_t *col) {
    put(state, record.state);
    put(count, record.count);
    put(row, cell_of(record.y));
    put(col, cell_of(record.x));
}

} // namespace

extern "C" {

void mo_rcpos(MOUSE *h, int16_t *state, int16_t *row, int16_t *col) {
    mo::check(h, "mo_rcpos");
    mo_pos(h);
    put(state, record.state);
    put(row, cell_of(record.y));
    put(col, cell_of(record.x));
}

void mo_cmove(MOUSE *h, int row, int col) {
    mo::check(h, "mo_cmove");
    mo_move(h, pixels_of(row), pixels_of(col));
}

void mo_press(MOUSE *h, int button, int16_t *state, int16_t *count, int16_t *row, int16_t *col) {
    mo::check(h, "mo_press");
    mo_pbinfo(h, button);
    put_button(state, count, row, col);
}

void mo_release(MOUSE *h, int button, int16_t *state, int16_t *count, int16_t *row, int16_t *col) {
    mo::check(h, "mo_release");
    mo_rbinfo(h, button);
    put_button(state, count, row, col);
}

void mo_reigon(MOUSE *h, int row, int col, int width, int height) {
    mo::check(h, "mo_reigon");
    mo_rlim(h, pixels_of(row), pixels_of(static_cast<long long>(row) + height - 1));
    mo_clim(h, pixels_of(col), pixels_of(static_cast<long long>(col) + width - 1));
}

// Screen mask 0: the cell under the pointer is replaced by the character.
void mo_setptr(MOUSE *h, int ch, int attr) {
    mo::check(h, "mo_setptr");
    mo_scursor(h, MO_SOFTWARE, 0, uint16_t((attr & 0xFF) << 8 | (ch & 0xFF)));
}

// Returns when all buttons are up and the left and right release counters are drained.
void mo_wait(MOUSE *h) {
    int16_t state, count, row, col;
    mo::check(h, "mo_wait");
    for (int button : {MO_LEFT, MO_RIGHT}) {
        do {
            mo_release(h, button, &state, &count, &row, &col);
        } while (count != 0 || state != 0);
    }
}

int mo_nbuts(MOUSE *h) {
    mo::check(h, "mo_nbuts");
    return record.buttons;
}

} // extern "C"
