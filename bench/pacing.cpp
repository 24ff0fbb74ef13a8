// pacing.cpp: what PC pacing costs the library on the headless PC: one charge,
// a BIOS call and a window move, each at max (nothing charged) and at pc side by
// side, so that the difference is the pacing's cost per charged call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "pc/pacing.h"
#include "pc/host/pctest.h"
#include "winlib/pc.h"
#include "winlib/window.h"

namespace {

// A fresh headless machine at the speed `range(0)` names: 0 max, 1 pc.
void power_up(benchmark::State &state) {
    unsetenv("WINLIB_SPEED");
    pc::test::reset();
    pc_speed(state.range(0) ? "pc" : "max");
    state.SetLabel(state.range(0) ? "pc" : "max");
}

// The charge itself, as the services make it.
void BM_Charge(benchmark::State &state) {
    power_up(state);
    pc::Machine &m = pc::test::machine();
    for (auto _ : state)
        pc::pacing::charge(m, pc::pacing::Work::keyboard_call);
    state.counters["virtual_s"] = double(pc::test::now_us()) / 1e6;
}
BENCHMARK(BM_Charge)->Arg(0)->Arg(1);

// A BIOS call that charges once: the cursor set of int 10h.
void BM_BiosCall(benchmark::State &state) {
    power_up(state);
    REGS r{};
    r.h.ah = 0x02;
    r.h.dh = 5;
    for (auto _ : state) {
        int86(0x10, &r, &r);
        r.h.ah = 0x02;
    }
}
BENCHMARK(BM_BiosCall)->Arg(0)->Arg(1);

// A window moved back and forth by one column: whole-screen transfers, DOS
// calls and rectangle moves, each charged.
void BM_PacedMove(benchmark::State &state) {
    power_up(state);
    WINDOW *w = wn_open(0, 5, 10, 30, 10, 0x17, 0x1E);
    for (auto _ : state) {
        const int col = w->col == 10 ? 11 : 10;
        w = wn_move(w, w->row, col);
        if (!w) {
            state.SkipWithError("move refused");
            break;
        }
    }
    state.counters["virtual_ms_per_move"] =
        benchmark::Counter(double(pc::test::now_us()) / 1e3 / double(state.iterations()));
    if (w) wn_close(w);
}
BENCHMARK(BM_PacedMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
