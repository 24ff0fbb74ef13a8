/* term_probe.c: a small PC program for the terminal tests: a framed box in
 * colour, then the code of every key typed, shown and logged; 'p' prints a
 * line on standard output, 'q' ends. Uses only the PC's own interface. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "pc.h"

static void video(int ax, int bx, int cx, int dx) {
    union REGS r;
    r.x.ax = (uint16_t)ax, r.x.bx = (uint16_t)bx, r.x.cx = (uint16_t)cx, r.x.dx = (uint16_t)dx;
    int86(0x10, &r, &r);
}

static void cursor(int row, int col) {
    video(0x0200, 0, 0, row << 8 | col);
}

static void put(int row, int col, const char *s, int attr) {
    for (; *s; ++s, ++col) {
        cursor(row, col);
        video(0x0900 | (uint8_t)*s, attr, 1, 0);
    }
}

static void box(int top, int left, int bottom, int right, int attr) {
    char line[81];
    int w = right - left + 1, i;
    for (i = 0; i < w; ++i)
        line[i] = (char)0xCD;
    line[0] = (char)0xC9, line[w - 1] = (char)0xBB, line[w] = 0;
    put(top, left, line, attr);
    line[0] = (char)0xC8, line[w - 1] = (char)0xBC;
    put(bottom, left, line, attr);
    for (i = 1; i < w - 1; ++i)
        line[i] = ' ';
    line[0] = line[w - 1] = (char)0xBA;
    for (i = top + 1; i < bottom; ++i)
        put(i, left, line, attr);
}

int main(int argc, char **argv) {
    FILE *log = argc > 1 ? fopen(argv[1], "w") : NULL;
    if (argc > 2) {
        FILE *pid = fopen(argv[2], "w");
        if (pid) fprintf(pid, "%d\n", (int)getpid()), fclose(pid);
    }
    video(0x0600, 0x0700, 0, 0x184F); /* clear the screen */
    box(2, 10, 6, 50, 0x1F);
    put(2, 12, " winlib terminal probe ", 0x1E);
    put(4, 12, "ready", 0x1E);
    put(24, 0, "attributes:", 0x07);
    put(24, 12, "red", 0x4F);
    put(24, 16, "blink", 0x8E);
    cursor(10, 0);
    for (;;) {
        union REGS r;
        char text[32];
        r.h.ah = 0;
        int86(0x16, &r, &r);
        snprintf(text, sizeof text, "last key %04X", r.x.ax);
        put(8, 12, text, 0x07);
        cursor(10, 0);
        if (log) fprintf(log, "%04X\n", r.x.ax), fflush(log);
        if (r.h.al == 'q') break;
        if (r.h.al == 'p') printf("printed line\n"), fflush(stdout);
    }
    printf("goodbye from the probe\n");
    return 0;
}
