// window_ops.cpp: window manager timings on the headless PC: raising the bottom window
// under 10 and 100 others, moving a window, stream output in cells per second, and
// one BIOS call.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/host/pctest.h"
#include "winlib/pc.h"
#include "winlib/window.h"

namespace {

// A fresh machine with `n` overlapping 30 x 10 windows spread over the screen.
std::vector<WINDOW *> open_windows(int n) {
    pc::test::reset();
    std::vector<WINDOW *> w;
    for (int i = 0; i < n; ++i) {
        w.push_back(wn_open(0, i % 13, (i * 7) % 48, 30, 10, 0x17 + i % 7, 0x1E));
        wn_printf(w.back(), "window %d", i);
    }
    return w;
}

void close_all() {
    while (wtop)
        wn_close(wtop);
}

// Each iteration raises the bottom window: every window is lifted and dropped again.
void BM_ActivateBottom(benchmark::State &state) {
    std::vector<WINDOW *> w = open_windows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WINDOW *bottom = wtop;
        while (bottom->prev)
            bottom = bottom->prev;
        if (!wn_activate(bottom)) state.SkipWithError("out of far memory");
    }
    state.counters["windows"] = static_cast<double>(w.size());
    close_all();
}
BENCHMARK(BM_ActivateBottom)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The top window of ten moves back and forth by one column.
void BM_Move(benchmark::State &state) {
    std::vector<WINDOW *> w = open_windows(10);
    WINDOW *top = w.back();
    const int home = top->col;
    for (auto _ : state) {
        const int col = top->col == home ? home + 1 : home;
        if (!wn_move(top, top->row, col)) state.SkipWithError("move refused");
    }
    close_all();
}
BENCHMARK(BM_Move)->Unit(benchmark::kMicrosecond);

// Full lines of formatted output into a 78 x 23 window, scrolling as it goes.
void BM_PrintfCells(benchmark::State &state) {
    pc::test::reset();
    direct_video = static_cast<int16_t>(state.range(0));
    WINDOW *w = wn_open(0, 0, 0, 78, 23, 0x1F, 0x1E);
    wn_wrap(w, 1);
    long cells = 0;
    for (auto _ : state) {
        wn_printf(w, "%-38s%-40d", "cells of formatted output, line", static_cast<int>(cells));
        cells += 78;
    }
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
    wn_close(w);
}
BENCHMARK(BM_PrintfCells)->ArgName("direct_video")->Arg(1)->Arg(0);

// One BIOS call as the library makes it: int86x of int 10h AH=02h (the cursor set
// that comes before every cell written through the BIOS), on the program's segments.
void BM_Int86x(benchmark::State &state) {
    pc::test::reset();
    REGS r{};
    SREGS s{};
    segread(&s);
    int col = 0;
    for (auto _ : state) {
        r.h.ah = 0x02;
        r.h.bh = 0;
        r.h.dh = 5;
        r.h.dl = static_cast<unsigned char>(col++ & 63);
        int86x(0x10, &r, &r, &s);
    }
    benchmark::DoNotOptimize(r);
}
BENCHMARK(BM_Int86x);

} // namespace

BENCHMARK_MAIN();
