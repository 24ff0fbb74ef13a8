/* dosbanner.c: a banner written the DOS way with the video BIOS's write string
 * (int 10h AH 13h) through intr: the text lies in a block DOS hands out, one line
 * in a single colour that moves the cursor, one with a colour of its own for each
 * character, and a line that says which ROM font the screen uses (AX 1130h).
 *
 *   dosbanner          any key ends. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <string.h>

#define TITLE_ATTR 0x1E
#define RAINBOW_ROW 5
#define FONT_ROW 7

/* A block of `paragraphs` x 16 bytes of DOS memory; its segment, or 0. */
static unsigned dos_block(unsigned paragraphs) {
    union REGS r;
    memset(&r, 0, sizeof r);
    r.h.ah = 0x48;
    r.x.bx = paragraphs;
    intdos(&r, &r);
    return r.x.cflag ? 0 : r.x.ax;
}

static void dos_free(unsigned seg) {
    union REGS r;
    struct SREGS s;
    memset(&r, 0, sizeof r);
    segread(&s);
    r.h.ah = 0x49;
    s.es = seg;
    intdosx(&r, &r, &s);
}

/* int 10h AH 13h: `count` characters at ES:BP to (row, col) of page 0. */
static void write_string(unsigned seg, unsigned off, int count, int mode, int attr, int row,
                         int col) {
    struct REGPACK p;
    memset(&p, 0, sizeof p);
    p.r_ax = 0x1300 | mode;
    p.r_bx = attr; /* BH 0: page 0 */
    p.r_cx = count;
    p.r_dx = (row << 8) | col;
    p.r_es = seg;
    p.r_bp = off;
    intr(0x10, &p);
}

int main(void) {
    static const char title[] = "Written by the BIOS, from ES:BP\r\n";
    static const char rainbow[] = "RAINBOW";
    struct REGPACK font;
    char line[64];
    unsigned seg = dos_block(16);
    unsigned char far *text;
    int i, n;

    if (!seg) {
        cputs("no DOS memory for the text\r\n");
        return 1;
    }
    text = (unsigned char far *)MK_FP(seg, 0);
    clrscr();

    /* Mode 1: one attribute (BL), the cursor left after the text (CR LF move it). */
    n = (int)strlen(title);
    memcpy(text, title, (size_t)n);
    write_string(seg, 0, n, 1, TITLE_ATTR, 2, 10);

    /* Mode 2: character and attribute pairs, the cursor left where it was. */
    for (i = 0; rainbow[i]; ++i) {
        text[2 * i] = (unsigned char)rainbow[i];
        text[2 * i + 1] = (unsigned char)(0x09 + i);
    }
    write_string(seg, 0, i, 2, 0, RAINBOW_ROW, 10);

    /* AX 1130h BH 06h: the 8 x 16 ROM font; CX the height of the font shown. */
    memset(&font, 0, sizeof font);
    font.r_ax = 0x1130;
    font.r_bx = 0x0600;
    intr(0x10, &font);
    n = sprintf(line, "ROM font 8x16 at %04X:%04X, screen font %u lines, %u rows", font.r_es,
                font.r_bp, font.r_cx, (font.r_dx & 0xFF) + 1);
    memcpy(text, line, (size_t)n);
    write_string(seg, 0, n, 0, 0x07, FONT_ROW, 10);

    dos_free(seg);
    gotoxy(1, 10);
    cputs("Press a key.");
    getch();
    return 0;
}
