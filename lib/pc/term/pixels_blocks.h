// pixels_blocks.h: a graphics screen on any terminal as half-block cells: each
// cell shows two pixels, the upper as the foreground of U+2580 and the lower as
// its background, the picture scaled down to fit at the screen's 4:3 shape and
// only the cells that changed sent again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/term/colors.h"
#include "pc/term/term_profile.h"
#include "pc/video_graphics.h"

namespace pc::term {

// The picture's size in cells on a terminal of rows x cols: at most the whole
// terminal, two pixel rows a cell, at a 4:3 shape.
void block_area(int term_rows, int term_cols, int &rows, int &cols);

class BlockRenderer {
  public:
    explicit BlockRenderer(TermCaps caps = {}) : caps_(caps) {}
    void resize(int rows, int cols); // the next frame repaints everything
    void invalidate();               // the terminal's contents are unknown

    // Appends the bytes that make the terminal show `f` in colours of `mode`: the
    // changed cells, in a synchronized update; nothing when it shows it already.
    void frame(const PixelFrame &f, ColorMode mode, std::string &out);

  private:
    struct Cell {
        Color top = kDefaultColor, bottom = kDefaultColor;
        bool operator==(const Cell &) const = default;
    };
    void scale(const PixelFrame &f, ColorMode mode);

    TermCaps caps_;
    int trows_ = 25, tcols_ = 80;
    int rows_ = 0, cols_ = 0; // the picture's cells
    bool full_ = true;
    std::vector<Cell> want_, shown_;
};

} // namespace pc::term
