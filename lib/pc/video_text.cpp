// video_text.cpp: the video services that work on text: the cursor, scrolling,
// reading and writing cells, teletype output and the write string call.
#include <algorithm>
#include <cstring>

#include "pc/bios_video.h"
#include "pc/video_graphics.h"

namespace pc::video {
namespace {

constexpr uint8_t kBlankAttr = 0x07;
constexpr uint8_t kGraphicsTextColour = 15; // DOS output on a graphics screen: white
// Write string (AH 13h): AL bit 0 leaves the cursor after the string, bit 1 says
// the string alternates characters and attributes.
constexpr uint8_t kStringMovesCursor = 0x01, kStringHasAttrs = 0x02, kStringModes = 0x03;

uint16_t cursor_of(Machine &m, int page) {
    return m.bda_word(bda::cursor_pos(page & (PC_MAX_PAGES - 1)));
}

void blank_cells(uint8_t *c, int count, uint8_t attr) {
    for (int i = 0; i < count; ++i) {
        c[2 * i] = ' ';
        c[2 * i + 1] = attr;
    }
}

// The teletype's line feed past the last row: the page scrolls up one line in the
// attribute under the cursor.
void scroll_for_teletype(Machine &m, int page, int col) {
    const int nrows = m.rows(), ncols = m.cols();
    // The attribute has to be read before the scroll, which blanks the bottom row. A line feed can
    // arrive with the column still past the right edge, hence the limit to the last column.
    const uint8_t *c = page_cell(m, page, nrows - 1, std::min(col, ncols - 1));
    scroll(m, 1, true, 0, 0, nrows - 1, ncols - 1, c ? c[1] : kBlankAttr, page);
}

} // namespace

void set_cursor_shape(Machine &m, uint8_t start, uint8_t end) {
    m.set_bda_word(PC_BDA_CURSOR_SHAPE, uint16_t(start << 8 | end));
}

void set_cursor(Machine &m, int page, uint8_t row, uint8_t col) {
    if (page < PC_MAX_PAGES) m.set_bda_word(bda::cursor_pos(page), uint16_t(row << 8 | col));
}

void read_cursor(Machine &m, REGS &r) {
    uint16_t pos = cursor_of(m, r.h.bh);
    uint16_t shape = m.bda_word(PC_BDA_CURSOR_SHAPE);
    r.h.dh = uint8_t(pos >> 8);
    r.h.dl = uint8_t(pos & 0xFF);
    r.h.ch = uint8_t(shape >> 8);
    r.h.cl = uint8_t(shape & 0xFF);
}

// Moves the window's rows by whole lines and blanks the rows left over. A count of zero or less,
// or one above the window's height, blanks the whole window.
void scroll(Machine &m, int lines, bool up, int top, int left, int bottom, int right, uint8_t attr,
            int page) {
    bottom = std::min(bottom, m.rows() - 1);
    right = std::min(right, m.cols() - 1);
    // Past this test page_cell finds every row of the window, provided the caller passes no
    // negative top, left or page.
    if (top > bottom || left > right || page >= page_limit(m)) return;
    int height = bottom - top + 1, width = right - left + 1;
    if (lines <= 0 || lines > height) lines = height;
    auto row_ptr = [&](int r) { return page_cell(m, page, r, left); };
    if (up) {
        // Going from the top down reads each source row before it is overwritten; scrolling down
        // needs the reverse order.
        for (int r = top; r + lines <= bottom; ++r)
            memmove(row_ptr(r), row_ptr(r + lines), size_t(width) * 2);
    } else {
        for (int r = bottom; r - lines >= top; --r)
            memmove(row_ptr(r), row_ptr(r - lines), size_t(width) * 2);
    }
    // Scrolling rows 5 to 10 up by 2 blanks rows 9 and 10; scrolling down blanks 5 and 6.
    int first = up ? bottom - lines + 1 : top;
    for (int r = first; r < first + lines; ++r)
        blank_cells(row_ptr(r), width, attr);
}

void read_cell(Machine &m, REGS &r) {
    uint16_t pos = cursor_of(m, r.h.bh);
    const uint8_t *c = page_cell(m, r.h.bh, pos >> 8, pos & 0xFF);
    r.x.ax = c ? uint16_t(c[0] | c[1] << 8) : 0;
}

void write_cells(Machine &m, REGS &r, bool attrs) {
    uint16_t pos = cursor_of(m, r.h.bh);
    int row = pos >> 8, col = pos & 0xFF;
    const int rows = m.rows(), cols = m.cols();
    if (row >= rows || col >= cols) return;
    // Count copies from the cursor on, row after row, never past the screen.
    int room = (rows - row) * cols - col;
    int n = std::min<int>(r.x.cx, room);
    uint8_t *c = page_cell(m, r.h.bh, row, col);
    if (!c) return;
    for (int i = 0; i < n; ++i) {
        c[2 * i] = r.h.al;
        if (attrs) c[2 * i + 1] = r.h.bl;
    }
}

namespace {

// One teletype step on `page` from (row, col), writing the character (with `attr`
// when it is not null) into the page's cells.
void teletype_step(Machine &m, int page, int &row, int &col, uint8_t ch, const uint8_t *attr) {
    if (teletype_bell(m, ch)) return;
    teletype_move(
        m, row, col, ch,
        [&](int r, int c) {
            if (uint8_t *cell = page_cell(m, page, r, c)) {
                cell[0] = ch;
                if (attr) cell[1] = *attr;
            }
        },
        [&](int c) { scroll_for_teletype(m, page, c); });
}

} // namespace

bool teletype_bell(Machine &m, uint8_t ch) {
    if (ch != kTtyBell) return false;
    ++m.video_state().bells;
    m.backend().bell();
    return true;
}

void teletype(Machine &m, uint8_t ch) {
    if (graphics_active(m)) return graphics_teletype(m, ch, kGraphicsTextColour);
    const int page = m.active_page();
    uint16_t pos = cursor_of(m, page);
    int row = pos >> 8, col = pos & 0xFF;
    teletype_step(m, page, row, col, ch, nullptr);
    if (ch != kTtyBell) m.set_bda_word(bda::cursor_pos(page), uint16_t(row << 8 | col));
}

void write_string(Machine &m, REGS &r, SREGS &s, uint16_t bp) {
    const uint8_t mode = r.h.al;
    if (mode > kStringModes) return unhandled(m, uint16_t(0x1300 | mode));
    const int page = r.h.bh;
    if (page >= page_limit(m) || r.x.cx == 0) return;
    const bool move_cursor = mode & kStringMovesCursor;
    const bool with_attrs = mode & kStringHasAttrs;
    int row = r.h.dh, col = r.h.dl;
    // The string lies in the one segment ES: its offsets wrap at 64 KiB.
    uint16_t at = bp;
    for (unsigned i = 0; i < r.x.cx; ++i) {
        const uint8_t ch = *m.at(s.es, at++);
        const uint8_t attr = with_attrs ? *m.at(s.es, at++) : r.h.bl;
        // BEL, BS, CR and LF act as in teletype output, which writes no cell for them.
        teletype_step(m, page, row, col, ch, &attr);
    }
    if (move_cursor) m.set_bda_word(bda::cursor_pos(page), uint16_t(row << 8 | col));
}

} // namespace pc::video
