/* setup.cpp: screen geometry, saving the start-up screen and cursor (wn_init,
 * wn_initsz) and putting them back (wn_exit), and the field-help key. */
#include "screen/screenhw.h"

namespace {
constexpr int STARTUP_SLOT = 0;

constexpr int kMaxRowsCols = 255; // the BIOS holds a row or column in one byte

// A geometry the BIOS can address: 1 to 255 rows and columns.
bool valid_geometry(int rows, int cols) {
    return rows >= 1 && rows <= kMaxRowsCols && cols >= 1 && cols <= kMaxRowsCols;
}

void choose_geometry(int rows, int cols) {
    wns::set_geometry(rows, cols);
    wns::screen_state().size_set = true;
}
} // namespace

// Geometry and the sizes derived from it, wrapping in 16 bits as the library's
// variables hold them.
void wns::set_geometry(int rows, int cols) {
    scr_rows = static_cast<int16_t>(rows);
    scr_cols = static_cast<int16_t>(cols);
    scr_size = static_cast<int16_t>(static_cast<uint32_t>(rows * cols * 2));
    scr_rowlen = static_cast<int16_t>(cols * 2);
    scr_chunk = static_cast<int16_t>(cols * 4);
}

extern "C" void wn_scrsize(int rows, int cols) {
    if (wtop == nullptr && valid_geometry(rows, cols)) choose_geometry(rows, cols);
}

extern "C" int wn_init(void) {
    wns_vidseg();
    if (wn_inited) return 0;
    int16_t page, mode, cols, row, col;
    wns_vmode(&page, &mode, &cols);
    wns_getcur(page, &row, &col);
    if (!wns_fsave(STARTUP_SLOT)) return 0;
    start_page = page;
    start_row = row;
    start_col = col;
    wn_inited = 1;
    return 1;
}

extern "C" int wn_initsz(int rows, int cols) {
    if (wn_inited || wtop != nullptr || !valid_geometry(rows, cols)) return 0;
    choose_geometry(rows, cols);
    return wn_init();
}

extern "C" int wn_exit(void) {
    if (!wn_inited) return 0;
    wns_frest(STARTUP_SLOT);
    wns_cursor(start_page, start_row, start_col);
    wn_inited = 0;
    return 1;
}

extern "C" int wn_helpkey(int key) {
    help_key = static_cast<int16_t>(key);
    return key;
}
