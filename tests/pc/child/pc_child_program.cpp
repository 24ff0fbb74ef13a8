// pc_child_program.cpp: a program the PC tests start with system(). It reads keys,
// writes them on the screen, takes a DOS block without freeing it and reports
// what it saw on standard output. Its argument says how it ends: "crash" dies
// without cleaning up, "kill" opens windows and is killed, "windows" exits with
// windows open, "closed" closes them first, "rows" switches to 50 rows and crashes.
// "trace": it only calls video functions the BIOS does not have, and ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>

#include "winlib/pc.h"
#include "winlib/screen.h"
#include "winlib/window.h"

static unsigned read_key() {
    REGS r{};
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.x.ax;
}

static void write_text(int row, const char *text) {
    REGS r{};
    r.h.ah = 0x02;
    r.h.bh = 0;
    r.h.dh = uint8_t(row);
    r.h.dl = 0;
    int86(0x10, &r, &r);
    for (const char *p = text; *p; ++p) {
        r.h.ah = 0x0E;
        r.h.al = uint8_t(*p);
        int86(0x10, &r, &r);
    }
}

static bool is(int argc, char **argv, const char *how) {
    return argc > 1 && strcmp(argv[1], how) == 0;
}

// Draws two windows over the screen, as a program does.
static void open_windows() {
    WINDOW *a = wn_open(0, 2, 10, 40, 10, 0x1F, 0x1E);
    wn_open(0, 8, 30, 30, 12, 0x4F, 0x4E);
    if (a) wn_puts(a, 0, 0, "left open");
}

// Two calls of one unemulated video function and one of another, and two of a
// keyboard function the BIOS does not have here.
static int unemulated_calls() {
    REGS r{};
    for (int i = 0; i < 2; ++i) {
        r.x.ax = 0x4C00;
        int86(0x10, &r, &r);
    }
    r.x.ax = 0x1100;
    int86(0x10, &r, &r);
    r.x.ax = 0x0305; // the keyboard's typematic rate
    int86(0x16, &r, &r);
    int86(0x16, &r, &r);
    return 0;
}

int main(int argc, char **argv) {
    if (is(argc, argv, "trace")) return unemulated_calls();
    bool crash = is(argc, argv, "crash") || is(argc, argv, "rows");
    unsigned ticks = peekl(0x40, 0x6C);
    unsigned first = read_key();
    unsigned second = read_key();
    char line[80];
    snprintf(line, sizeof line, "CHILD %04X %04X", first, second);
    write_text(5, line);
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = 0x100;
    int86(0x21, &r, &r);
    printf("child ticks=%u keys=%04X,%04X block=%04X carry=%u\n", ticks, first, second, r.x.ax,
           r.x.cflag);
    fflush(stdout);
    if (is(argc, argv, "rows")) {
        r.x.ax = 0x1112; // the 8-line font: 50 rows
        int86(0x10, &r, &r);
        open_windows();
    }
    if (is(argc, argv, "kill")) {
        open_windows();
        raise(SIGKILL);
    }
    if (is(argc, argv, "windows")) {
        open_windows();
        exit(0);
    }
    if (is(argc, argv, "closed")) {
        open_windows();
        while (wtop) // writing raised the first one: close from the top down
            wn_close(wtop);
    }
    if (crash) {
        signal(SIGABRT, SIG_DFL);
        abort();
    }
    return 0;
}
