// calls_once.cpp: one case of bench_window_ops run a given number of times and no
// more, for instruction counts under callgrind (Google Benchmark chooses its own
// iteration counts): `calls_once CASE N`, CASE one of direct (a line of wn_printf
// into video memory), bios (the same line through the BIOS), move (wn_move of the
// top window of ten) and int86x (int 10h AH=02h). Two runs with different N,
// subtracted, give the instructions of one iteration without the setup's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/host/pctest.h"
#include "winlib/pc.h"
#include "winlib/window.h"

namespace {

void printf_lines(long n, bool direct) {
    direct_video = direct ? 1 : 0;
    WINDOW *w = wn_open(0, 0, 0, 78, 23, 0x1F, 0x1E);
    wn_wrap(w, 1);
    long cells = 0;
    for (long i = 0; i < n; ++i) {
        wn_printf(w, "%-38s%-40d", "cells of formatted output, line", static_cast<int>(cells));
        cells += 78;
    }
    wn_close(w);
}

bool move_back_and_forth(long n) {
    std::vector<WINDOW *> w;
    for (int i = 0; i < 10; ++i) {
        w.push_back(wn_open(0, i % 13, (i * 7) % 48, 30, 10, 0x17 + i % 7, 0x1E));
        wn_printf(w.back(), "window %d", i);
    }
    WINDOW *top = w.back();
    const int home = top->col;
    for (long i = 0; i < n; ++i)
        if (!wn_move(top, top->row, top->col == home ? home + 1 : home)) return false;
    return true;
}

void cursor_calls(long n) {
    REGS r{};
    SREGS s{};
    segread(&s);
    for (long i = 0; i < n; ++i) {
        r.h.ah = 0x02;
        r.h.bh = 0;
        r.h.dh = 5;
        r.h.dl = static_cast<unsigned char>(i & 63);
        int86x(0x10, &r, &r, &s);
    }
}

} // namespace

int main(int argc, char **argv) {
    const char *what = argc == 3 ? argv[1] : "";
    char *end = nullptr;
    const long n = argc == 3 ? strtol(argv[2], &end, 10) : -1;
    if (n < 0 || !end || *end) {
        fprintf(stderr, "usage: calls_once direct|bios|move|int86x COUNT\n");
        return 2;
    }
    pc::test::reset();
    if (!strcmp(what, "direct") || !strcmp(what, "bios"))
        printf_lines(n, !strcmp(what, "direct"));
    else if (!strcmp(what, "move")) {
        if (!move_back_and_forth(n)) {
            fprintf(stderr, "calls_once: move refused\n");
            return 1;
        }
    } else if (!strcmp(what, "int86x"))
        cursor_calls(n);
    else {
        fprintf(stderr, "calls_once: no case %s (direct, bios, move, int86x)\n", what);
        return 2;
    }
    return 0;
}
