/* box_rows.c: a screen full of runs of one character for the terminal tests:
 * every row a run of a line-drawing, shade, block or ASCII character, of its own
 * length, place and colour, the runs a renderer may send as "repeat"; it waits
 * for one key, then ends. Uses only the PC's own interface. */
#include "winlib/pc.h"

static void video(int ax, int bx, int cx, int dx) {
    union REGS r;
    r.x.ax = (uint16_t)ax, r.x.bx = (uint16_t)bx, r.x.cx = (uint16_t)cx, r.x.dx = (uint16_t)dx;
    int86(0x10, &r, &r);
}

int main(void) {
    static const unsigned char glyphs[] = {0xC4, 0xCD, 0xB0, 0xB1, 0xB2,
                                           0xDB, 0xBA, 'A',  '-',  0xFE};
    union REGS r;
    int row;
    for (row = 0; row < 25; ++row) {
        int len = 12 + (row * 17) % 68, col = (row * 7) % (80 - len + 1);
        int attr = 0x07 + (row % 4) * 0x10;
        video(0x0200, 0, 0, row << 8 | col);                       /* cursor */
        video(0x0900 | glyphs[row % sizeof glyphs], attr, len, 0); /* the run */
    }
    video(0x0200, 0, 0, 24 << 8 | 79);
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return 0;
}
