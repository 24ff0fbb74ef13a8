// video_resize.cpp: winlib's resize extension of the video BIOS (int 10h AH=F0h), for
// a program that wants the size the terminal has now; and the fit mode it sets.
//   AL=00h: BH = the terminal's rows, BL = its columns (the screen's own without a
//           terminal, limited to 100 x 255); AX = 00F0h.
//   AL=01h: sets the fit mode (a text mode of that size: cleared, cursor home) and
//           answers as AL=00h. A program then takes the new geometry and redraws.
#include <algorithm>

#include "pc/bios_video.h"
#include "pc/video_modes.h"

namespace pc::video {
namespace {

constexpr uint16_t kAnswer = 0x00F0; // AL F0h: the extension is there

void terminal_geometry(Machine &m, int &rows, int &cols) {
    if (!m.backend().terminal_size(rows, cols)) rows = m.rows(), cols = m.cols();
    rows = std::clamp(rows, 1, kFitMaxRows);
    cols = std::clamp(cols, 1, kFitMaxCols);
}

} // namespace

void fit_to_terminal(Machine &m) {
    int rows, cols;
    terminal_geometry(m, rows, cols);
    VideoState &s = m.video_state();
    s.fit_rows = uint8_t(rows);
    s.fit_cols = uint8_t(cols);
    set_table_mode(m, kFitMode, false);
}

void resize_extension(Machine &m, REGS &r) {
    if (m.adapter() != Adapter::vga || r.h.al > 0x01) return unhandled(m, r.x.ax);
    if (r.h.al == 0x01) fit_to_terminal(m);
    int rows, cols;
    terminal_geometry(m, rows, cols);
    r.h.bh = uint8_t(rows);
    r.h.bl = uint8_t(cols);
    r.x.ax = kAnswer;
}

} // namespace pc::video
