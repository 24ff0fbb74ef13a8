// shot.cpp: taking a screen from the machine, and the looks of cells and cursor.
#include "pc/picture/shot.h"

#include <algorithm>
#include <cstdio>

namespace pc::picture {
namespace {

constexpr uint16_t kCharHeightWord = PC_BDA_CHAR_HEIGHT;
constexpr uint8_t kCursorOff = 0x20; // start line bit 5: no cursor
constexpr int kEmulatedLines = 8;    // BIOS cursor shapes count an 8-line cell
constexpr int kMonoNormal = 7, kMonoBright = 15;

} // namespace

Shot shot_of(const Machine &m) {
    ScreenView v = m.screen();
    Shot s;
    if (v.graphics && video::graphics_frame(const_cast<Machine &>(m), s.frame)) {
        s.graphics = true;
        return s;
    }
    s.rows = std::min(std::max(v.rows, 1), kMaxShotRows);
    s.cols = std::min(std::max(v.cols, 1), kMaxShotCols);
    size_t n = size_t(s.rows) * size_t(s.cols);
    s.chars.assign(n, 0);
    s.attrs.assign(n, 0);
    if (v.video_enabled) {
        // The screen's own width is the stride; a picture of a larger screen than
        // the largest taken keeps its top left corner.
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c) {
                size_t from = (size_t(r) * size_t(v.cols) + size_t(c)) * 2;
                size_t to = size_t(r) * size_t(s.cols) + size_t(c);
                s.chars[to] = v.cells[from], s.attrs[to] = v.cells[from + 1];
            }
    }
    s.cursor_row = v.video_enabled ? v.cursor_row : -1;
    s.cursor_col = v.cursor_col;
    s.cursor_start = v.cursor_start, s.cursor_end = v.cursor_end;
    s.blink = v.blink, s.mono = v.mono;
    // The data area's height word is the program's to poke: a cell height the
    // adapter has no font for is drawn in the one its rows go with.
    s.char_height = m.bda_word(kCharHeightWord);
    if (s.char_height != 8 && s.char_height != 14 && s.char_height != 16)
        s.char_height = s.rows > 25 ? 8 : 16;
    return s;
}

CellLook cell_look(const Shot &s, uint8_t a) {
    CellLook l{};
    int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    if (!s.blink) bg |= (a >> 4) & 0x08;
    if (s.mono) {
        // The monochrome adapter: 70h (78h) reverse, 00h 08h 80h 88h invisible,
        // 01h 09h underlined, anything else light on black; bit 3 is bright.
        int f = fg & 7, b = bg & 7;
        int bright = (fg & 8) ? kMonoBright : kMonoNormal;
        if (f == 0 && b == 7) {
            fg = 0, bg = kMonoNormal;
        } else if (f == 0) {
            fg = 0, bg = 0;
        } else {
            l.underline = f == 1;
            fg = bright, bg = (bg & 8) ? kMonoNormal : 0;
        }
    }
    l.fg_index = fg, l.bg_index = bg;
    l.fg = term::kVgaPalette[fg], l.bg = term::kVgaPalette[bg];
    return l;
}

bool cursor_lines(const Shot &s, int height, int &first, int &last) {
    if (s.cursor_row < 0 || s.cursor_row >= s.rows || s.cursor_col < 0 || s.cursor_col >= s.cols)
        return false;
    int start = s.cursor_start & 0x1F, end = s.cursor_end & 0x1F;
    if ((s.cursor_start & kCursorOff) || start > end) return false;
    if (end < kEmulatedLines && height > kEmulatedLines && !s.mono) {
        // The colour BIOS keeps shapes in 8-line terms and scales them: an
        // underline keeps its distance from the bottom, a block stretches.
        if (start >= kEmulatedLines / 2) {
            start = height - (kEmulatedLines - start);
            end = height - (kEmulatedLines - end);
        } else {
            start = start * height / kEmulatedLines;
            end = end == kEmulatedLines - 1 ? height - 1 : end * height / kEmulatedLines;
        }
    }
    first = std::min(start, height - 1);
    last = std::min(end, height - 1);
    return true;
}

std::string hex_color(term::Rgb c) {
    char buf[8];
    snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

} // namespace pc::picture
