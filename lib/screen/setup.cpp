/* setup.cpp: screen geometry, saving the start-up screen and cursor (wn_init,
 * wn_initsz) and putting them back (wn_exit), and the field-help key. */
#include "screenhw.h"

namespace {
constexpr int STARTUP_SLOT = 0;

void choose_geometry(int rows, int cols) {
    wns::set_geometry(rows, cols);
    wns::screen_state().size_set = true;
}
} // namespace

void wns::set_geometry(int rows, int cols) {
    scr_rows = static_cast<int16_t>(rows);
    scr_cols = static_cast<int16_t>(cols);
    scr_size = static_cast<int16_t>(rows * cols * 2);
    scr_rowlen = static_cast<int16_t>(cols * 2);
    scr_chunk = static_cast<int16_t>(cols * 4);
}

extern "C" void wn_scrsize(int rows, int cols) {
    if (wtop == nullptr) choose_geometry(rows, cols);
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
    if (wn_inited || wtop != nullptr) return 0;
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
