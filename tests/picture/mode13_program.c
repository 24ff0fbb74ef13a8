/* mode13_program.c: a program that draws in mode 13h as DOS programs did: the
 * mode set through int 10h, its own palette through ports 3C8h/3C9h, and every
 * pixel written straight into A000h. It waits for a key, then ends in that mode. */
#include <dos.h>

/* The palette the program loads: entry i is (i mod 64, i / 4, 63 - i mod 64). */
static void load_palette(void) {
    int i;
    outp(0x3C8, 0);
    for (i = 0; i < 256; i++) {
        outp(0x3C9, i & 63);
        outp(0x3C9, i >> 2);
        outp(0x3C9, 63 - (i & 63));
    }
}

int main(void) {
    union REGS r;
    unsigned char far *screen = (unsigned char far *)MK_FP(0xA000, 0);
    unsigned x, y;
    r.h.ah = 0x00;
    r.h.al = 0x13;
    int86(0x10, &r, &r);
    load_palette();
    for (y = 0; y < 200; y++)
        for (x = 0; x < 320; x++)
            screen[y * 320 + x] = (unsigned char)((x / 8 + y * 7) & 0xFF);
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return 0;
}
