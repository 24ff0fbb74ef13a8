// pc_child_program.cpp: a program the PC tests start with system(). It reads keys,
// writes them on the screen, takes a DOS block without freeing it and reports
// what it saw on standard output. "crash" as argument: it dies without cleaning up.
// "trace": it only calls video functions the BIOS does not have, and ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>

#include "pc.h"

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

// Two calls of one unemulated function and one of another.
static int unemulated_calls() {
    REGS r{};
    for (int i = 0; i < 2; ++i) {
        r.x.ax = 0x4C00;
        int86(0x10, &r, &r);
    }
    r.x.ax = 0x1130;
    int86(0x10, &r, &r);
    return 0;
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "trace") == 0) return unemulated_calls();
    bool crash = argc > 1 && strcmp(argv[1], "crash") == 0;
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
    if (crash) {
        signal(SIGABRT, SIG_DFL);
        abort();
    }
    return 0;
}
