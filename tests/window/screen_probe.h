// screen_probe.h: what the window tests need of the PC: the cells of page 0 (and
// their comparison, with a picture when they differ), a known background, the stack as a list, and
// a way to leave little DOS memory free.
#ifndef WINLIB_TESTS_SCREEN_PROBE_H
#define WINLIB_TESTS_SCREEN_PROBE_H

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "winlib/pc.h"
#include "screen_diff.h"
#include "winlib/window.h"

namespace probe {

constexpr uint16_t kColourSeg = 0xB800;

// The screen's geometry as the library has it (80 x 25 unless a test chose another).
inline int rows() {
    return scr_rows;
}
inline int cols() {
    return scr_cols;
}

using Screen = std::vector<uint16_t>; // row-major cells of page 0

inline uint16_t cell(int ch, int atrib) {
    return static_cast<uint16_t>((ch & 0xFF) | (atrib & 0xFF) << 8);
}
inline int ch(uint16_t c) {
    return c & 0xFF;
}
inline int at(uint16_t c) {
    return c >> 8;
}

inline uint16_t cell_at(int row, int col, int page = 0) {
    const long page_bytes = peekw(0x40, 0x4C);
    return peekw(kColourSeg, static_cast<uint16_t>(page * page_bytes + row * cols() * 2 + col * 2));
}
inline void put_cell(int row, int col, uint16_t v) {
    pokew(kColourSeg, static_cast<uint16_t>(row * cols() * 2 + col * 2), v);
}

// Whether the screen is the expected one; when not, says how many cells differ,
// which ones first, and where the side-by-side picture of both was written.
inline ::testing::AssertionResult same_screen(const Screen &expected, const Screen &actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    int differ = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        differ += expected[i] != actual[i];
    return ::testing::AssertionFailure() << differ << " cells differ:\n"
                                         << screendiff::report(expected, actual, rows(), cols());
}

inline void paint(const Screen &s) {
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            put_cell(r, c, s[r * cols() + c]);
}

// A background every cell of which differs from its neighbours, so that any cell
// put back at the wrong place shows.
inline Screen random_background(unsigned seed) {
    std::mt19937 rng(seed);
    Screen s(rows() * cols());
    for (auto &c : s)
        c = cell(0x21 + rng() % 90, 1 + rng() % 0x7E);
    return s;
}

// The characters of screen row `row` from `col`, `n` of them.
inline std::string text_at(int row, int col, int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
        t += static_cast<char>(ch(cell_at(row, col + i)));
    return t;
}

// The open windows from the bottom of the stack to the top.
inline std::vector<WINDOW *> stack() {
    std::vector<WINDOW *> v;
    for (WINDOW *p = wtop; p; p = p->prev)
        v.insert(v.begin(), p);
    return v;
}

// ---- DOS memory ----

// Largest free block, in paragraphs.
inline unsigned largest_free() {
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = 0xFFFF;
    int86(0x21, &r, &r);
    return r.x.cflag ? r.x.bx : 0xFFFF;
}

// Takes DOS memory until the largest free block is at most `leave` paragraphs.
// The far-memory probe of the screen layer runs first, so that it is not counted.
class Hog {
  public:
    explicit Hog(unsigned leave) {
        for (;;) {
            const unsigned big = largest_free();
            if (big <= leave) break;
            REGS r{};
            r.h.ah = 0x48;
            r.x.bx = static_cast<uint16_t>(big - leave);
            int86(0x21, &r, &r);
            if (r.x.cflag) break;
            blocks_.push_back(r.x.ax);
        }
    }
    ~Hog() { release(); }
    void release() {
        for (uint16_t seg : blocks_) {
            REGS r{};
            SREGS s{};
            r.h.ah = 0x49;
            s.es = seg;
            int86x(0x21, &r, &r, &s);
        }
        blocks_.clear();
    }

  private:
    std::vector<uint16_t> blocks_;
};

// Runs the screen layer's one-time far-memory probe, so later free sizes are stable.
inline void settle_far_memory() {
    uint16_t seg, off, ok;
    if (wns_dosalloc(16, &seg, &off, &ok)) wns_dosfree(seg, off);
}

} // namespace probe

#endif
