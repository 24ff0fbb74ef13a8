/* biosvideo.cpp: the BIOS video calls (int 10h): cursor, single cells, repeated
 * characters, teletype, scrolls and clear, mode, page and cursor shape. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
// Values for AH, which video() loads just before the interrupt.
enum : uint8_t {
    SET_MODE = 0x00,
    SET_SHAPE = 0x01,
    SET_CURSOR = 0x02,
    GET_CURSOR = 0x03,
    SET_PAGE = 0x05,
    SCROLL_UP = 0x06,
    SCROLL_DOWN = 0x07,
    READ_CELL = 0x08,
    WRITE_CELLS = 0x09,
    TELETYPE = 0x0E,
    GET_MODE = 0x0F,
};

// Keeps the low eight bits, so -1 becomes FFh and 256 becomes 0; a caller that needs a limit must
// clamp first.
uint8_t lo(int v) {
    return static_cast<uint8_t>(v);
}

// Takes the registers by value and lets the interrupt overwrite that copy, so results reach the
// caller only through the return value.
REGS video(uint8_t function, REGS r = {}) {
    r.h.ah = function;
    int86(PC_INT_VIDEO, &r, &r);
    return r;
}

void set_cursor(int page, int row, int col) {
    REGS r{};
    r.h.bh = lo(page);
    r.h.dh = lo(row);
    r.h.dl = lo(col);
    video(SET_CURSOR, r);
}

// A line count whose low byte is 0 blanks the whole window instead of moving it, so 256 clears
// just as 0 does.
void scroll(uint8_t function, int lines, int top, int left, int bottom, int right, int atrib) {
    REGS r{};
    r.h.al = lo(lines);
    r.h.ch = lo(top);
    r.h.cl = lo(left);
    r.h.dh = lo(bottom);
    r.h.dl = lo(right);
    r.h.bh = lo(atrib);
    video(function, r);
}

int clamp_to(int v, int limit) {
    return v < 0 ? 0 : v > limit ? limit : v;
}
} // namespace

// The service reads at the page's cursor, so the cursor is moved there and stays. The character is
// in the low byte, the attribute in the high one: 0741h is 'A' in attribute 07h.
extern "C" int wns_rdcell(int page, int row, int col) {
    set_cursor(page, row, col);
    REGS r{};
    r.h.bh = lo(page);
    return video(READ_CELL, r).x.ax;
}

extern "C" void wns_wrcell(int page, int cell, int row, int col) {
    set_cursor(page, row, col);
    REGS r{};
    r.h.al = lo(cell);
    r.h.bl = lo(cell >> 8);
    r.h.bh = lo(page);
    r.x.cx = 1;
    video(WRITE_CELLS, r);
}

// Unlike wns_cursor, does not clamp: each coordinate is just cut to a byte.
extern "C" void wns_setcur(int page, int row, int col) {
    set_cursor(page, row, col);
}

extern "C" void wns_cursor(int page, int row, int col) {
    // The limit itself is allowed: one past the last row or column parks the cursor.
    set_cursor(page, clamp_to(row, scr_rows), clamp_to(col, scr_cols));
}

// Parks page 0's cursor just past the last row and column. The old position is not kept; read it
// with wns_getcur first if it must come back.
extern "C" void wns_hidecur(void) {
    set_cursor(0, scr_rows, scr_cols);
}

extern "C" void wns_getcur(int page, int16_t *row, int16_t *col) {
    REGS r{};
    r.h.bh = lo(page);
    r = video(GET_CURSOR, r);
    *row = r.h.dh;
    *col = r.h.dl;
}

// Writes from the page's cursor, which must be set beforehand and does not advance.
extern "C" void wns_wrchars(int page, int ch, int atrib, int count) {
    REGS r{};
    r.h.bh = lo(page);
    r.h.al = lo(ch);
    r.h.bl = lo(atrib);
    r.x.cx = static_cast<uint16_t>(count);
    video(WRITE_CELLS, r);
}

extern "C" void wns_tty(int ch) {
    REGS r{};
    r.h.al = lo(ch);
    video(TELETYPE, r);
}

// The corner passed is one past the screen, and the service cuts it back: 25, 80 becomes 24, 79 on
// an 80 x 25 screen. The cursor stays put.
extern "C" void wns_cls(int atrib) {
    scroll(SCROLL_UP, 0, 0, 0, scr_rows, scr_cols, atrib);
}

extern "C" void wns_bscrlup(int lines, int top, int left, int bottom, int right, int atrib) {
    scroll(SCROLL_UP, lines, top, left, bottom, right, atrib);
}

extern "C" void wns_bscrldn(int lines, int top, int left, int bottom, int right, int atrib) {
    scroll(SCROLL_DOWN, lines, top, left, bottom, right, atrib);
}

extern "C" void wns_vmode(int16_t *page, int16_t *mode, int16_t *cols) {
    const REGS r = video(GET_MODE);
    *page = r.h.bh;
    *mode = r.h.al;
    *cols = r.h.ah;
}

extern "C" void wns_setmode(int mode) {
    REGS r{};
    r.h.al = lo(mode);
    video(SET_MODE, r);
}

extern "C" void wns_setpage(int page) {
    REGS r{};
    r.h.al = lo(page);
    video(SET_PAGE, r);
}

extern "C" void wns_curshape(int mode, int start, int end) {
    // AL carries a mode value the BIOS service does not read.
    REGS r{};
    // Modes 1, 2 and 3 give 01h, 62h and 83h; mode 0 gives 20h.
    r.h.al = lo(mode == 1 ? 1 : mode == 2 ? mode | 0x60 : mode == 3 ? mode | 0x80 : mode | 0x20);
    r.h.ch = lo(start);
    r.h.cl = lo(end);
    video(SET_SHAPE, r);
}

extern "C" void wns_getshape(int page, int16_t *start, int16_t *end) {
    REGS r{};
    r.h.bh = lo(page);
    r = video(GET_CURSOR, r);
    *start = r.h.ch;
    *end = r.h.cl;
}
