// guard_test.cpp: the pointer guard with a real software pointer: window calls
// over the shown pointer save no pointer glyph in any window's picture, and the
// screen is exact under and around the pointer; without the guard it leaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "winlib/window.h"

namespace {

constexpr uint16_t kPointer = 0x4F01; // a glyph no window and no background holds
constexpr int kRows = 25, kCols = 80;

using Screen = std::vector<uint16_t>;

void paint_background() {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            pc::test::set_cell(0, r, c,
                               uint16_t((0x21 + (r * 7 + c * 3) % 90) | (1 + (r + c) % 7) << 8));
}

bool image_holds(const WINDOW *w, uint16_t cell) {
    const int n = (w->height + w->bwidth) * (w->width + w->bwidth);
    for (int i = 0; i < n; ++i)
        if (w->image[i] == cell || w->check[i] == cell) return true;
    return false;
}

struct Windows {
    WINDOW *a = nullptr, *b = nullptr, *c = nullptr;
};

// The steps, each with where the user has the pointer afterwards (row, col).
struct Step {
    const char *name;
    void (*run)(Windows &);
    int row, col;
};

const Step kSteps[] = {
    {"open a over the pointer", [](Windows &w) { w.a = wn_open(0, 8, 30, 20, 6, 0x1F, 0x1E); }, 10,
     35},
    {"write under the pointer", [](Windows &w) { wn_puts(w.a, 1, 2, "text under the pointer"); },
     10, 35},
    {"open b over a", [](Windows &w) { w.b = wn_open(0, 5, 25, 15, 8, 0x2F, 0x2E); }, 10, 35},
    {"the pointer moves onto b", [](Windows &) {}, 7, 28},
    {"raise a by printing", [](Windows &w) { wn_printf(w.a, "\n\n\n\n\nscrolled %d", 1); }, 7, 28},
    {"open c, borderless", [](Windows &w) { w.c = wn_open(NOBORDER, 6, 26, 10, 3, 0x5F, 0); }, 7,
     28},
    {"move b under the pointer", [](Windows &w) { w.b = wn_move(w.b, 9, 33); }, 12, 40},
    {"raise a", [](Windows &w) { wn_activate(w.a); }, 12, 40},
    {"clear a", [](Windows &w) { wn_clr(w.a); }, 12, 40},
    {"close b", [](Windows &w) { wn_close(w.b); }, 10, 35},
    {"close a", [](Windows &w) { wn_close(w.a); }, 10, 35},
    {"close c", [](Windows &w) { wn_close(w.c); }, 7, 28},
    {"the pointer moves away", [](Windows &) {}, 20, 70},
};

class Guard : public MouseTest {};

TEST_F(Guard, WindowCallsNeverSaveThePointerAndLeaveTheScreenExact) {
    // The reference: the same steps with no mouse at all.
    mo_present = 0;
    paint_background();
    const Screen background = pc::test::cells();
    std::vector<Screen> expected;
    Windows w;
    for (const Step &s : kSteps) {
        s.run(w);
        expected.push_back(pc::test::cells());
    }
    ASSERT_EQ(expected.back(), background);

    // Again with the software pointer shown, moved by the user between steps.
    paint_background();
    ASSERT_EQ(mo_reset(), h);
    mo_setptr(h, kPointer & 0xFF, kPointer >> 8);
    pc::test::mouse_move_cell(10, 35);
    mo_show(h);
    w = {};
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const Step &s = kSteps[i];
        SCOPED_TRACE(s.name);
        s.run(w);
        for (WINDOW *p = wtop; p; p = p->prev)
            EXPECT_FALSE(image_holds(p, kPointer)) << "a window saved the pointer";
        pc::test::mouse_move_cell(s.row, s.col);
        Screen got = pc::test::cells();
        const int at = s.row * kCols + s.col;
        EXPECT_EQ(got[at], kPointer);
        EXPECT_EQ(driver().drawn_under, expected[i][at]) << "under the pointer";
        got[at] = expected[i][at];
        EXPECT_EQ(got, expected[i]);
    }
    mo_hide(h);
    EXPECT_EQ(pc::test::cells(), background);
}

TEST_F(Guard, WithoutTheGuardThePointerLeaksIntoTheSavedPicture) {
    paint_background();
    const Screen background = pc::test::cells();
    mo_setptr(h, kPointer & 0xFF, kPointer >> 8);
    pc::test::mouse_move_cell(10, 35);
    mo_show(h);
    mo_present = 0; // the library no longer hides the pointer
    WINDOW *a = wn_open(0, 8, 30, 20, 6, 0x1F, 0x1E);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(image_holds(a, kPointer));
    wn_close(a);
    pc::test::mouse_move_cell(20, 70);
    EXPECT_NE(pc::test::cells(), background);
}

} // namespace
