// shot.h: one screen to be pictured (cells, cursor, blink and adapter state, or
// the pixels and palette of a graphics mode),
// taken from the running machine or read back from a dump, and how each cell looks:
// its colours in the VGA palette and the scan lines the cursor covers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/term/colors.h"
#include "pc/machine.h"
#include "pc/video_graphics.h"

namespace pc::picture {

// The largest screen a picture takes: a fit screen of 255 columns by 100 rows.
constexpr int kMaxShotRows = 100, kMaxShotCols = 255;

struct Shot {
    int rows = 25, cols = 80;
    std::vector<uint8_t> chars, attrs; // rows x cols
    int cursor_row = -1, cursor_col = -1;
    uint8_t cursor_start = 6, cursor_end = 7; // BIOS cursor shape
    bool blink = true;                        // attribute bit 7 blinks (else bright background)
    bool mono = false;                        // monochrome attributes
    int char_height = 16;                     // scan lines of a character cell
    bool graphics = false;                    // a graphics screen: `frame`, not cells
    PixelFrame frame;
    uint8_t ch(int r, int c) const { return chars[size_t(r * cols + c)]; }
    uint8_t attr(int r, int c) const { return attrs[size_t(r * cols + c)]; }
};

// The shown page of a machine's screen (a disabled picture is black).
Shot shot_of(const Machine &m);

// How one cell looks: colours, and whether the character shows (monochrome
// invisible attributes hide it) and is underlined (monochrome 01h).
struct CellLook {
    term::Rgb fg, bg;
    int fg_index, bg_index; // palette numbers 0-15
    bool underline = false;
};
// Blinking characters are shown in their visible phase.
CellLook cell_look(const Shot &s, uint8_t attr);

// The scan lines [first, last] of the cell the cursor covers, as the adapter
// draws the BIOS shape in cells of `height` lines; false when no cursor shows.
bool cursor_lines(const Shot &s, int height, int &first, int &last);

// "#rrggbb" of a colour.
std::string hex_color(term::Rgb c);

} // namespace pc::picture
