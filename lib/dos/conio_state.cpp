// conio_state.cpp: the console library's state and its screen access through
// the BIOS (int 10h) and video memory.
#include "dos/conio_state.h"

#include "conio.h"
#include "dos/dos_runtime.h"

extern "C" {
int directvideo = 1;
int _wscroll = 1;
}

namespace dos {
namespace {

constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kModeByte = 0x49, kColumnsWord = 0x4A, kPageStartWord = 0x4E;
constexpr uint16_t kRowsMinus1Byte = 0x84, kActivePageByte = 0x62;
constexpr uint16_t kColourSeg = 0xB800, kMonoSeg = 0xB000;
constexpr int kMonoMode = 7;

bool g_ready = false;
Conio g_conio;

} // namespace

int screen_rows() {
    // The BIOS stores the last row's number, so 24 there means 25 rows.
    return peekb(kBiosData, kRowsMinus1Byte) + 1;
}
int screen_cols() {
    return peekw(kBiosData, kColumnsWord);
}
int video_mode() {
    return peekb(kBiosData, kModeByte);
}

uint8_t *cell_ptr(int row, int col) {
    uint16_t seg = video_mode() == kMonoMode ? kMonoSeg : kColourSeg;
    // Each cell takes two bytes, character then attribute. In 80 columns, row 2, column 5 lies (2
    // * 80 + 5) * 2 = 330 bytes past the start of the shown page.
    uint16_t off = uint16_t(peekw(kBiosData, kPageStartWord) + (row * screen_cols() + col) * 2);
    return static_cast<uint8_t *>(MK_FP(seg, off));
}

// The registers come in by value, so the caller's copy changes only if it assigns the result.
REGS video(uint8_t ah, REGS r) {
    r.h.ah = ah;
    int86(0x10, &r, &r);
    return r;
}

int restorable_mode() {
    REGS r{};
    r.h.al = 0x03; // AX=4F03h: the current VESA mode; other adapters leave AX as it is
    r = video(0x4F, r);
    // 004Fh means the VESA call is supported and succeeded; any other answer falls back to the
    // BIOS mode byte.
    if (r.x.ax == 0x004F && r.x.bx >= kFirstVesaMode) return r.x.bx;
    return video_mode();
}

void get_cursor(int &row, int &col) {
    REGS r{};
    // Each page has its own cursor, so the BIOS must be told which page is shown.
    r.h.bh = uint8_t(peekb(kBiosData, kActivePageByte));
    r = video(0x03, r);
    row = r.h.dh;
    col = r.h.dl;
}

void set_cursor(int row, int col) {
    REGS r{};
    r.h.bh = uint8_t(peekb(kBiosData, kActivePageByte));
    r.h.dh = uint8_t(row);
    r.h.dl = uint8_t(col);
    video(0x02, r);
}

void reset_window() {
    g_conio.left = 0;
    g_conio.top = 0;
    // The edges are inclusive: 80 columns give a right edge of 79.
    g_conio.right = screen_cols() - 1;
    g_conio.bottom = screen_rows() - 1;
}

Conio &conio() {
    if (!g_ready) {
        g_ready = true;
        reset_window();
        REGS r{};
        r.h.bh = uint8_t(peekb(kBiosData, kActivePageByte));
        // Function 08h returns the character in AL and its attribute in AH, which becomes both the
        // current and the normal attribute.
        r = video(0x08, r);
        g_conio.normattr = g_conio.attr = r.h.ah;
        g_conio.lastmode = restorable_mode();
    }
    return g_conio;
}

void reset_conio() {
    // The next conio() call reads window, attribute and mode from the screen again.
    g_ready = false;
    g_conio = Conio{};
}

void write_cell(int row, int col, uint8_t ch, uint8_t attr) {
    // The limit here is the whole screen, not the window; keeping to the window is the caller's
    // part.
    if (row < 0 || col < 0 || row >= screen_rows() || col >= screen_cols()) return;
    if (directvideo) {
        uint8_t *c = cell_ptr(row, col);
        c[0] = ch;
        c[1] = attr;
        return;
    }
    int crow, ccol;
    // Function 09h writes at the cursor and does not advance it, so the cursor is moved to the
    // cell and then put back.
    get_cursor(crow, ccol);
    set_cursor(row, col);
    REGS r{};
    r.h.al = ch;
    r.h.bl = attr;
    r.h.bh = uint8_t(peekb(kBiosData, kActivePageByte));
    r.x.cx = 1;
    video(0x09, r);
    set_cursor(crow, ccol);
}

void scroll(int lines, int top, int left, int bottom, int right, uint8_t attr) {
    REGS r{};
    // AL takes only the count and the sign picks the function: -1 becomes AL = 1 with AH = 07h,
    // scrolling down.
    r.h.al = uint8_t(lines < 0 ? -lines : lines);
    r.h.bh = attr;
    r.h.ch = uint8_t(top);
    r.h.cl = uint8_t(left);
    r.h.dh = uint8_t(bottom);
    r.h.dl = uint8_t(right);
    video(lines < 0 ? 0x07 : 0x06, r);
}

} // namespace dos
