// conio_modes.cpp: text modes (43/50 lines included), the cursor's shape and
// the text_info summary.
#include "conio.h"
#include "dos/conio_state.h"

namespace {

// Switches text modes, shapes the cursor and reports the console's state, through int 10h and the
// shared Conio record. A mode change goes to the BIOS first and to the record second, because
// reset_window takes the new window from the size the BIOS then reports. Modes are named here as
// textmode names them, so a tall colour screen is C4350 although the BIOS calls it C80.
constexpr int kMonoMode = 7;
constexpr uint8_t kFont8x8 = 0x12; // int 10h AX 1112h: 43 or 50 rows
// The high byte of CX is the cursor's first scan line and the low byte its last; bit 5 of the high
// byte hides it.
constexpr uint16_t kHiddenCursor = 0x2000;
constexpr uint16_t kColourCursor = 0x0607, kMonoCursor = 0x0B0C;
constexpr uint16_t kColourBlock = 0x0007, kMonoBlock = 0x000C;

void set_shape(uint16_t shape) {
    REGS r{};
    r.x.cx = shape;
    dos::video(0x01, r);
}

// The mode as textmode names it: C4350 for a colour mode with more than 25 rows.
int current_mode() {
    int mode = dos::video_mode();
    return mode != kMonoMode && dos::screen_rows() > 25 ? C4350 : mode;
}

// The mode textmode(LASTMODE) goes back to: a VESA mode by its number, else as
// textmode names it.
int mode_to_keep() {
    int mode = dos::restorable_mode();
    return mode >= dos::kFirstVesaMode ? mode : current_mode();
}

bool set_vesa_mode(int number) {
    REGS r{};
    r.h.al = 0x02;
    r.x.bx = uint16_t(number);
    return dos::video(0x4F, r).x.ax == 0x004F;
}

} // namespace

extern "C" {

void textmode(int newmode) {
    dos::Conio &c = dos::conio();
    int before = mode_to_keep();
    int mode = newmode == LASTMODE ? c.lastmode : newmode;
    if (mode >= dos::kFirstVesaMode) {
        if (!set_vesa_mode(mode)) return;
        c.lastmode = before;
        c.attr = c.normattr;
        dos::reset_window();
        return;
    }
    bool tall = mode == C4350;
    int bios_mode = tall ? C80 : mode;
    if (bios_mode != BW40 && bios_mode != C40 && bios_mode != BW80 && bios_mode != C80 &&
        bios_mode != MONO)
        return;
    REGS r{};
    r.h.al = uint8_t(bios_mode);
    dos::video(0x00, r);
    if (tall) {
        REGS f{};
        f.h.al = kFont8x8;
        dos::video(0x11, f);
    }
    c.lastmode = before;
    c.attr = c.normattr;
    dos::reset_window();
}

void _setcursortype(int cur_t) {
    bool mono = dos::video_mode() == kMonoMode;
    switch (cur_t) {
    case _NOCURSOR: set_shape(kHiddenCursor); break;
    case _SOLIDCURSOR: set_shape(mono ? kMonoBlock : kColourBlock); break;
    case _NORMALCURSOR: set_shape(mono ? kMonoCursor : kColourCursor); break;
    default: break;
    }
}

void gettextinfo(struct text_info *r) {
    if (!r) return;
    dos::Conio &c = dos::conio();
    // Conio holds 0-based inclusive edges, so a full 80-column window, 0 to 79, is reported as 1
    // to 80.
    r->winleft = uint8_t(c.left + 1);
    r->wintop = uint8_t(c.top + 1);
    r->winright = uint8_t(c.right + 1);
    r->winbottom = uint8_t(c.bottom + 1);
    r->attribute = c.attr;
    r->normattr = c.normattr;
    r->currmode = uint8_t(current_mode());
    r->screenheight = uint8_t(dos::screen_rows());
    r->screenwidth = uint8_t(dos::screen_cols());
    r->curx = uint8_t(wherex());
    r->cury = uint8_t(wherey());
}
}
