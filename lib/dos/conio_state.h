// conio_state.h: the console library's own state (text window, attributes, a
// pushed-back key) and the screen access it shares: cursor, cells, scrolls.
#ifndef WINLIB_DOS_CONIO_STATE_H
#define WINLIB_DOS_CONIO_STATE_H

#include <cstdint>

#include "winlib/pc.h"

namespace dos {

constexpr uint8_t kDefaultAttr = 0x07;

struct Conio {
    int left = 0, top = 0, right = 79, bottom = 24; // the window, 0-based screen cells
    uint8_t attr = kDefaultAttr;                    // textattr
    uint8_t normattr = kDefaultAttr;                // the attribute at the cursor at start-up
    int lastmode = 3; // mode before the last textmode (a VESA mode by its number)
    int ungot = -1;   // key pushed back by ungetch
};

// The state, set up at the first call: the whole screen as the window and the
// attribute under the cursor.
Conio &conio();
// Puts the window back to the whole screen (after a mode change).
void reset_window();

// The screen as the BIOS data area describes it.
int screen_rows();
int screen_cols();
int video_mode();
// The bytes of a cell of the shown page in video memory.
uint8_t *cell_ptr(int row, int col);

REGS video(uint8_t ah, REGS r = {});
// The mode the screen is in, as textmode(LASTMODE) sets it again: a VESA BIOS
// mode (108h and up, winlib's fit mode included) by its number, else the BIOS mode.
int restorable_mode();
constexpr int kFirstVesaMode = 0x100;
void get_cursor(int &row, int &col); // of the shown page, 0-based
void set_cursor(int row, int col);

// One cell written at (row, col), into video memory or by the BIOS as
// directvideo says (the BIOS write moves the cursor there and back).
void write_cell(int row, int col, uint8_t ch, uint8_t attr);
// Scrolls rows top..bottom, columns left..right up (lines > 0) or down (lines
// < 0); 0 clears it. New rows are blank in attr.
void scroll(int lines, int top, int left, int bottom, int right, uint8_t attr);

} // namespace dos

#endif
