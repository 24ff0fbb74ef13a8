// conio_output.cpp: console output inside the text window (putch, cputs,
// cprintf with CR, LF, BEL and BS), clearing, line insertion and deletion,
// the cursor in window coordinates, and the colour calls.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "conio.h"
#include "dos/conio_state.h"

namespace dos {
namespace {

constexpr uint8_t kBell = 0x07, kBackspace = 0x08, kLineFeed = 0x0A, kReturn = 0x0D;
// This is the intensity bit of the foreground colour, so setting it turns 07h into 0Fh.
constexpr uint8_t kBright = 0x08;
constexpr int kCprintfChunk = 256;

void ring_bell() {
    REGS r{};
    r.h.al = kBell;
    video(0x0E, r);
}

// Where output goes next: the cursor, brought inside the window.
void cursor_in_window(const Conio &c, int &row, int &col) {
    get_cursor(row, col);
    if (row < c.top) row = c.top;
    if (row > c.bottom) row = c.bottom;
    if (col < c.left) col = c.left;
    if (col > c.right) col = c.right;
}

} // namespace

// One character of console output at the cursor; the window wraps and scrolls.
void console_char(uint8_t ch) {
    Conio &c = conio();
    int row, col;
    cursor_in_window(c, row, col);
    switch (ch) {
    // The bell returns before set_cursor, so it neither moves the cursor nor pulls it into the
    // window.
    case kBell: ring_bell(); return;
    case kBackspace:
        // Backspace erases nothing, and at the left edge it stays put instead of climbing a row.
        if (col > c.left) --col;
        break;
    case kReturn: col = c.left; break;
    // A line feed keeps the column; text needs CR as well to start at the left edge.
    case kLineFeed: ++row; break;
    default:
        write_cell(row, col, ch, c.attr);
        // The wrap follows the last column at once, so writing the bottom right cell already
        // scrolls the window.
        if (++col > c.right) {
            col = c.left;
            ++row;
        }
    }
    if (row > c.bottom) {
        // With _wscroll at 0 nothing moves up, and further output overwrites the bottom row.
        if (_wscroll) scroll(1, c.top, c.left, c.bottom, c.right, c.attr);
        row = c.bottom;
    }
    set_cursor(row, col);
}

} // namespace dos

using dos::conio;

extern "C" {

int putch(int ch) {
    dos::console_char(uint8_t(ch));
    return ch & 0xFF;
}

int cputs(const char *str) {
    int last = 0;
    for (; *str; ++str)
        last = putch(static_cast<unsigned char>(*str));
    // An empty string gives 0, otherwise the last character as 0-255.
    return last;
}

int cprintf(const char *format, ...) {
    char small[dos::kCprintfChunk];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) return n;
    std::string big;
    const char *text = small;
    // n leaves out the terminator, so 255 characters still fit in the 256 bytes, while 256 need
    // the second pass.
    if (n >= int(sizeof small)) {
        big.resize(size_t(n) + 1);
        // The first vsnprintf used up the argument list, so it has to be started afresh.
        va_start(ap, format);
        vsnprintf(big.data(), big.size(), format, ap);
        va_end(ap);
        text = big.c_str();
    }
    // Counting to n instead of stopping at a NUL lets a zero byte from %c through.
    for (int i = 0; i < n; ++i)
        putch(static_cast<unsigned char>(text[i]));
    return n;
}

void clrscr(void) {
    dos::Conio &c = conio();
    dos::scroll(0, c.top, c.left, c.bottom, c.right, c.attr);
    dos::set_cursor(c.top, c.left);
}

void clreol(void) {
    dos::Conio &c = conio();
    int row, col;
    dos::get_cursor(row, col);
    // A cursor outside the window has no line of its own to clear, so nothing is written.
    if (row < c.top || row > c.bottom || col < c.left || col > c.right) return;
    for (int x = col; x <= c.right; ++x)
        dos::write_cell(row, x, ' ', c.attr);
}

void insline(void) {
    dos::Conio &c = conio();
    int row, col;
    dos::get_cursor(row, col);
    if (row < c.top || row > c.bottom) return;
    // Starting the scrolled area at the cursor's row leaves the rows above alone; the bottom row
    // drops out.
    dos::scroll(-1, row, c.left, c.bottom, c.right, c.attr);
}

void delline(void) {
    dos::Conio &c = conio();
    int row, col;
    dos::get_cursor(row, col);
    if (row < c.top || row > c.bottom) return;
    dos::scroll(1, row, c.left, c.bottom, c.right, c.attr);
}

void gotoxy(int x, int y) {
    dos::Conio &c = conio();
    // Coordinates count from 1 within the window, and a position outside it is ignored, not
    // clamped.
    if (x < 1 || y < 1 || x > c.right - c.left + 1 || y > c.bottom - c.top + 1) return;
    dos::set_cursor(c.top + y - 1, c.left + x - 1);
}

int wherex(void) {
    dos::Conio &c = conio();
    int row, col;
    dos::get_cursor(row, col);
    // The result falls outside 1 to the window's width when the cursor is outside the window.
    return col - c.left + 1;
}

int wherey(void) {
    dos::Conio &c = conio();
    int row, col;
    dos::get_cursor(row, col);
    return row - c.top + 1;
}

void window(int left, int top, int right, int bottom) {
    dos::Conio &c = conio();
    // Every check comes before the first store, so a refused call leaves the old window whole.
    if (left < 1 || top < 1 || right > dos::screen_cols() || bottom > dos::screen_rows() ||
        left > right || top > bottom)
        return;
    c.left = left - 1;
    c.top = top - 1;
    c.right = right - 1;
    c.bottom = bottom - 1;
    dos::set_cursor(c.top, c.left);
}

void textcolor(int newcolor) {
    dos::Conio &c = conio();
    // Mask 8Fh takes blink (bit 7) along with the colour: attribute 1Fh with textcolor(4) becomes
    // 14h.
    c.attr = uint8_t((c.attr & 0x70) | (newcolor & 0x8F));
}

void textbackground(int newcolor) {
    dos::Conio &c = conio();
    // Only three bits of background fit, and blink stays: 07h with textbackground(1) becomes 17h.
    c.attr = uint8_t((c.attr & 0x8F) | ((newcolor & 0x07) << 4));
}

void textattr(int newattr) {
    conio().attr = uint8_t(newattr);
}

void highvideo(void) {
    conio().attr |= dos::kBright;
}

void lowvideo(void) {
    conio().attr &= uint8_t(~dos::kBright);
}

void normvideo(void) {
    dos::Conio &c = conio();
    c.attr = c.normattr;
}
}
