// term_render.cpp: bytes and time per frame of the terminal renderer for
// typical changes, beside the lower bound (the changed cells' own UTF-8 bytes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/term/render.h"

namespace {

using namespace pc::term;

constexpr int kRows = 25, kCols = 80;
using Cells = std::vector<uint16_t>;

// A typical program screen: a blue desktop with a status line and some text.
Cells desktop() {
    Cells c(kRows * kCols, 0x17B0);
    for (int col = 0; col < kCols; ++col)
        c[size_t(24 * kCols + col)] = 0x7020;
    const char *text = "F1 Help  F2 Save  F10 Menu";
    for (int i = 0; text[i]; ++i)
        c[size_t(24 * kCols + 1 + i)] = uint16_t(0x7000 | uint8_t(text[i]));
    return c;
}

void window(Cells &c, int top, int left, int h, int w, uint8_t attr) {
    auto at = [&](int r, int col) -> uint16_t & { return c[size_t(r * kCols + col)]; };
    uint16_t a = uint16_t(attr << 8);
    for (int r = top; r < top + h; ++r)
        for (int col = left; col < left + w; ++col)
            at(r, col) = a | ' ';
    for (int col = left + 1; col < left + w - 1; ++col)
        at(top, col) = at(top + h - 1, col) = a | 0xCD;
    for (int r = top + 1; r < top + h - 1; ++r)
        at(r, left) = at(r, left + w - 1) = a | 0xBA;
    at(top, left) = a | 0xC9, at(top, left + w - 1) = a | 0xBB;
    at(top + h - 1, left) = a | 0xC8, at(top + h - 1, left + w - 1) = a | 0xBC;
    const char *text = "The quick brown fox jumps over the lazy dog";
    for (int r = top + 1; r < top + h - 1; ++r)
        for (int i = 0; text[i] && left + 2 + i < left + w - 2; ++i)
            at(r, left + 2 + i) = a | uint8_t(text[i]);
}

// The two pictures a benchmark alternates between.
std::pair<Cells, Cells> scenario(int which) {
    Cells a = desktop(), b = a;
    switch (which) {
    case 0: b[size_t(12 * kCols + 40)] = 0x1E2A; break; // one cell
    case 1:                                             // one line of new text
        for (int col = 0; col < kCols; ++col)
            b[size_t(10 * kCols + col)] = uint16_t(0x1F00 | ('a' + col % 26));
        break;
    case 2: window(b, 5, 15, 12, 50, 0x4F); break; // a window opened
    case 4:                                        // a window cleared
        window(a, 5, 15, 12, 50, 0x4F);
        b = a;
        for (int r = 6; r < 16; ++r)
            for (int col = 16; col < 64; ++col)
                b[size_t(r * kCols + col)] = 0x4F20;
        break;
    case 3: { // the whole screen
        std::mt19937 rng(3);
        for (auto &cell : b)
            cell = uint16_t(rng() & 0x7FFF);
        break;
    }
    }
    return {a, b};
}

const char *kNames[] = {"one_cell", "one_line", "window_opened", "full_screen", "window_cleared"};

void BM_Frame(benchmark::State &state) {
    auto [a, b] = scenario(int(state.range(0)));
    Look look{state.range(1) ? ColorMode::TrueColor : ColorMode::Palette256, false, false};
    // Lower bound: the UTF-8 bytes of the cells that change, averaged over
    // both directions (the change and its undoing).
    size_t bound = 0, changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        std::string g;
        pc::append_cp437_utf8(g, uint8_t(b[i]));
        pc::append_cp437_utf8(g, uint8_t(a[i]));
        bound += g.size();
        ++changed;
    }
    Renderer r;
    std::string out;
    Picture pa, pb;
    pa.cells = a.data(), pb.cells = b.data();
    pa.cursor_row = pb.cursor_row = kRows; // hidden
    r.frame(pa, look, out);
    size_t bytes = 0, frames = 0;
    bool flip = false;
    for (auto _ : state) {
        out.clear();
        r.frame(flip ? pa : pb, look, out);
        flip = !flip;
        bytes += out.size();
        ++frames;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + (state.range(1) ? "/truecolor" : "/256"));
    state.counters["bytes_per_frame"] = double(bytes) / double(frames);
    state.counters["lower_bound_bytes"] = double(bound) / 2;
    state.counters["changed_cells"] = double(changed);
}
BENCHMARK(BM_Frame)->ArgsProduct({{0, 1, 2, 4, 3}, {0, 1}});

// A full repaint (start, resize, after a child program).
void BM_FullRepaint(benchmark::State &state) {
    auto [a, b] = scenario(2);
    Look look{ColorMode::Palette256, false, false};
    Renderer r;
    std::string out;
    Picture p;
    p.cells = b.data();
    size_t bytes = 0, frames = 0;
    for (auto _ : state) {
        r.invalidate();
        out.clear();
        r.frame(p, look, out);
        bytes += out.size();
        ++frames;
    }
    state.counters["bytes_per_frame"] = double(bytes) / double(frames);
}
BENCHMARK(BM_FullRepaint);

} // namespace

BENCHMARK_MAIN();
