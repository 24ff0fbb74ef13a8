// pixels_blocks.cpp: half-block pictures of graphics screens: each cell's two
// pixels averaged from the screen's pixels under them, then the changed cells
// written row by row with the fewest moves and colour changes.
#include "pc/term/pixels_blocks.h"

#include <algorithm>

namespace pc::term {
namespace {

constexpr const char *kUpperHalf = "\xE2\x96\x80"; // U+2580
constexpr const char *kHideCursor = "\x1b[?25l";
constexpr int kShapeWide = 4, kShapeHigh = 3; // the PC's screen

// The nearest of the 16 PC colours.
int nearest_16(Rgb c) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        const Rgb p = kVgaPalette[i];
        const long d = long(p.r - c.r) * (p.r - c.r) + long(p.g - c.g) * (p.g - c.g) +
                       long(p.b - c.b) * (p.b - c.b);
        if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    return best;
}

Color terminal_color(Rgb c, ColorMode mode) {
    switch (mode) {
    case ColorMode::TrueColor: return kRgbTag | Color(c.r) << 16 | Color(c.g) << 8 | c.b;
    case ColorMode::Palette256: return nearest_256(c);
    default: return pc_color(nearest_16(c), mode);
    }
}

// The average colour of the frame's pixels in [x0, x1) x [y0, y1).
Rgb average(const PixelFrame &f, int x0, int x1, int y0, int y1) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(f.at(x, y)) * 3;
            r += f.rgb[i], g += f.rgb[i + 1], b += f.rgb[i + 2], ++n;
        }
    if (!n) return {0, 0, 0};
    return {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)};
}

void append_move(std::string &out, int row, int col) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(col + 1);
    out += 'H';
}

} // namespace

void block_area(int term_rows, int term_cols, int &rows, int &cols) {
    term_rows = std::max(term_rows, 1), term_cols = std::max(term_cols, 1);
    // Pixel rows are two a cell, and a cell about twice as tall as wide: a cell's
    // half is square. The widest 4:3 picture that fits.
    const int high = term_rows * 2;
    int wide = high * kShapeWide / kShapeHigh;
    if (wide > term_cols) wide = term_cols;
    const int pixel_rows = std::min(high, (wide * kShapeHigh + kShapeWide - 1) / kShapeWide);
    cols = std::max(wide, 1);
    rows = std::max((pixel_rows + 1) / 2, 1);
}

void BlockRenderer::resize(int rows, int cols) {
    trows_ = std::max(rows, 1), tcols_ = std::max(cols, 1);
    invalidate();
}

void BlockRenderer::invalidate() {
    full_ = true;
}

void BlockRenderer::scale(const PixelFrame &f, ColorMode mode) {
    block_area(trows_, tcols_, rows_, cols_);
    const int pixel_rows = rows_ * 2;
    want_.assign(size_t(rows_) * size_t(cols_), Cell{});
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const int x0 = c * f.width / cols_, x1 = std::max(x0 + 1, (c + 1) * f.width / cols_);
            Color half[2];
            for (int h = 0; h < 2; ++h) {
                const int py = r * 2 + h;
                const int y0 = py * f.height / pixel_rows;
                const int y1 = std::max(y0 + 1, (py + 1) * f.height / pixel_rows);
                half[h] = terminal_color(
                    average(f, x0, std::min(x1, f.width), y0, std::min(y1, f.height)), mode);
            }
            want_[size_t(r) * size_t(cols_) + size_t(c)] = {half[0], half[1]};
        }
}

void BlockRenderer::frame(const PixelFrame &f, ColorMode mode, std::string &out) {
    if (f.width <= 0 || f.height <= 0) return;
    scale(f, mode);
    const bool full = full_ || shown_.size() != want_.size();
    if (!full && shown_ == want_) return;
    if (caps_.sync_update) out += kSyncBegin;
    out += kHideCursor;
    Pen pen{};
    bool pen_known = false;
    if (full) {
        out += "\x1b[0m\x1b[2J"; // the area around the picture black, as around a PC screen
        pen_known = true;
    }
    for (int r = 0; r < rows_; ++r) {
        int at = -1; // the terminal's column on this row, when known
        for (int c = 0; c < cols_; ++c) {
            const size_t i = size_t(r) * size_t(cols_) + size_t(c);
            const Cell &w = want_[i];
            if (!full && shown_[i] == w) continue;
            if (at != c) append_move(out, r, c);
            const Pen next{w.top, w.bottom, 0};
            append_sgr(out, pen_known ? pen : Pen{kDefaultColor, kDefaultColor, 0xFF}, next);
            pen = next, pen_known = true;
            out += kUpperHalf;
            at = c + 1;
        }
    }
    out += "\x1b[0m";
    if (caps_.sync_update) out += kSyncEnd;
    shown_ = want_;
    full_ = false;
}

} // namespace pc::term
