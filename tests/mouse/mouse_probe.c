/* mouse_probe.c: a small mouse program for the terminal test: resets the mouse,
 * shows a '+' pointer, logs every press and release with its cell ("press 0 5
 * 10": button, row, column), 'x' calls the library with a bad mouse handle, 'q'
 * ends. Written in C against the public headers. */
#include <stdio.h>
#include <unistd.h>

#include "winlib/mouse.h"
#include "winlib/screen.h"

static MOUSE *h;

static void put(int row, int col, const char *s) {
    mo_hide(h);
    for (; *s; ++s, ++col) {
        wns_setcur(0, row, col);
        wns_wrchars(0, (unsigned char)*s, 0x1E, 1);
    }
    wns_hidecur();
    mo_show(h);
}

static void report(FILE *log, const char *what, int button, int count, int row, int col) {
    char line[64];
    if (count <= 0) return;
    snprintf(line, sizeof line, "%s %d %d %d", what, button, row, col);
    if (log) fprintf(log, "%s\n", line), fflush(log);
    put(3, 2, "                        ");
    put(3, 2, line);
}

int main(int argc, char **argv) {
    FILE *log = argc > 1 ? fopen(argv[1], "a") : NULL;
    int16_t state, count, row, col;
    int b;
    if (argc > 2) {
        FILE *pid = fopen(argv[2], "w");
        if (pid) fprintf(pid, "%d\n", (int)getpid()), fclose(pid);
    }
    wns_cls(0x07);
    h = mo_reset();
    if (!h) {
        printf("no mouse\n");
        return 2;
    }
    mo_setptr(h, '+', 0x70);
    mo_show(h);
    put(1, 2, "mouse ready");
    for (;;) {
        if (wns_keyhit()) {
            int key = wns_getkey() & 0xFF;
            if (key == 'q') break;
            if (key == 'x') mo_show(NULL);
        }
        for (b = 0; b < 3; ++b) {
            mo_press(h, b, &state, &count, &row, &col);
            report(log, "press", b, count, row, col);
            mo_release(h, b, &state, &count, &row, &col);
            report(log, "release", b, count, row, col);
        }
    }
    mo_hide(h);
    return 0;
}
