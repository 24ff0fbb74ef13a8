// bios_video.h: the BIOS video service's own state and its named services, which
// the int 10h dispatcher (bios_video.cpp) calls one per function. C++ only.
#ifndef WINLIB_PC_BIOS_VIDEO_H
#define WINLIB_PC_BIOS_VIDEO_H

#include <algorithm>
#include <cstdint>

#include "pc/machine.h"

namespace pc {

struct VideoMode; // video_modes.h

// What the video service keeps beyond the BIOS data area (shared with children).
struct VideoState {
    uint16_t mode;              // the mode set, VESA numbers included (0040:0049h has its low byte)
    uint8_t blink;              // 1: attribute bit 7 blinks; 0: bright background (int 10h 1003h)
    uint8_t mode_control;       // last value written to 3D8h (bit 3: video enabled)
    uint8_t colour_select;      // last value written to 3D9h
    uint32_t bells;             // 07h written by teletype
    uint32_t unhandled;         // int 10h calls of functions the BIOS does not have
    uint8_t fit_rows, fit_cols; // the fit mode's geometry (0 until it is set: 80 x 25)
    uint8_t dcc_set;            // 1 once a program set the display combination (1A01h)
    uint8_t dcc_active, dcc_alternate; // the display codes it set
    // The geometry the PC draws with, set with the mode (and the font's rows): the
    // data area shows it to programs, which may poke anything there, but only
    // these decide how far the services read and write.
    uint8_t rows;
    uint16_t cols;
    uint16_t page_bytes;
};

namespace video {

// Mode and geometry (video_mode_set.cpp).
void set_mode(Machine &m, uint8_t request); // AH 00h
// Sets mode `number` of the table (keep_memory: video memory left as it is); false
// when the adapter does not have it.
bool set_table_mode(Machine &m, uint16_t number, bool keep_memory);
// The mode `number` as this machine has it: a mode of the table its adapter has, or
// the fit mode at the size in VideoState. False when there is none.
bool mode_of(Machine &m, uint16_t number, VideoMode &mode);
// The mode set now.
VideoMode current_mode(Machine &m);
void select_page(Machine &m, uint8_t page);      // AH 05h
void font_rows(Machine &m, uint8_t subfunction); // AH 11h 11h/12h/14h: 8x14, 8x8, 8x16 fonts
void read_state(Machine &m, REGS &r);            // AH 0Fh
int page_limit(Machine &m);                      // display pages of the current geometry
// The linear address where `page` starts (the mode's segment, the mode's page size).
uint32_t page_start(Machine &m, int page);
// The cell of `page` at (row, col), or null off the page or the screen.
uint8_t *page_cell(Machine &m, int page, int row, int col);

// Text (video_text.cpp).
void set_cursor_shape(Machine &m, uint8_t start, uint8_t end);   // AH 01h
void set_cursor(Machine &m, int page, uint8_t row, uint8_t col); // AH 02h
void read_cursor(Machine &m, REGS &r);                           // AH 03h
void scroll(Machine &m, int lines, bool up, int top, int left, int bottom, int right, uint8_t attr,
            int page);                             // AH 06h, 07h
void read_cell(Machine &m, REGS &r);               // AH 08h
void write_cells(Machine &m, REGS &r, bool attrs); // AH 09h, 0Ah
void teletype(Machine &m, uint8_t ch);             // AH 0Eh

// The teletype's control characters.
constexpr uint8_t kTtyBell = 0x07, kTtyBackspace = 0x08, kTtyLineFeed = 0x0A, kTtyReturn = 0x0D;
// Rings the bell for BEL (and true); false for any other character.
bool teletype_bell(Machine &m, uint8_t ch);
// One teletype step from (row, col), in text and graphics modes alike: BS, CR and
// LF move, any other character is drawn by `put(row, col)` and the cursor
// advances, wrapping to the next row; past the last row `scroll(col)` moves the
// screen up a row. A cursor parked off the screen writes at the nearest cell on it.
template <typename Put, typename Scroll>
void teletype_move(Machine &m, int &row, int &col, uint8_t ch, Put put, Scroll scroll) {
    const int nrows = m.rows(), ncols = m.cols();
    row = std::min(row, nrows - 1);
    switch (ch) {
    case kTtyBackspace: col = std::max(std::min(col, ncols - 1) - 1, 0); break;
    case kTtyReturn: col = 0; break;
    case kTtyLineFeed: ++row; break;
    default:
        col = std::min(col, ncols - 1);
        put(row, col);
        if (++col >= ncols) col = 0, ++row;
    }
    if (row >= nrows) {
        scroll(col);
        row = nrows - 1;
    }
}

// Palette and adapter information (video_info.cpp).
void palette(Machine &m, REGS &r);             // AH 10h: the blink bit
void ega_info(Machine &m, REGS &r);            // AH 12h BL 10h
void display_combination(Machine &m, REGS &r); // AH 1Ah AL 00h read, 01h set
// The display combination table's index (0040:008Ah) for the combination in force.
uint8_t dcc_index(Machine &m);
// The character generator, AH 11h: the font switches 11h/12h/14h and the font
// information 30h (ES:BP out).
void character_generator(Machine &m, REGS &r, SREGS &s, uint16_t &bp);
// Write string, AH 13h: CX characters from ES:BP at DH/DL on page BH.
void write_string(Machine &m, REGS &r, SREGS &s, uint16_t bp);
// The VESA BIOS extension for text modes (video_vesa.cpp): AX=4F00h controller
// information, 4F01h mode information, 4F02h set mode, 4F03h current mode.
void vesa(Machine &m, REGS &r, SREGS &s);
// winlib's resize extension (video_resize.cpp), int 10h AH=F0h: AL=00h the
// terminal's size now, AL=01h the screen set to it (fit mode).
void resize_extension(Machine &m, REGS &r);
// Sets the fit mode to the terminal's size (80 x 25 without a terminal).
void fit_to_terminal(Machine &m);
// A function the BIOS does not have: counted, and with WINLIB_TRACE=1 reported on
// standard error once per function.
void unhandled(Machine &m, uint16_t function);
// WINLIB_TRACE=1 asks for a report of each unemulated function; read once per process.
bool tracing();

} // namespace video
} // namespace pc

#endif
