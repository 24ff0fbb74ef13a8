// paths_test.cpp: the same window calls through the video buffer and through the
// BIOS give the same screens, step by step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc_fixture.h"
#include "screen_probe.h"
#include "winlib/window.h"

namespace {

// One step's result: the page's cells plus the cursor, since two paths could paint alike yet leave
// the cursor elsewhere.
struct Shot {
    probe::Screen screen;
    int cursor_row, cursor_col;
};

// A session touching every drawing path of the window manager; a shot after each step.
std::vector<Shot> session() {
    std::vector<Shot> shots;
    auto shot = [&] {
        shots.push_back({pc::test::cells(), pc::test::cursor_row(), pc::test::cursor_col()});
    };
    // The fixed seed gives both runs the same starting cells; repainting also clears what the
    // block scrolls of an earlier run left behind.
    probe::paint(probe::random_background(21));
    wns_cursor(0, 0, 0);
    // A divisor of 0 lets the exploding open run without pauses.
    wn_explspeed(0);
    WINDOW *a = wn_open(0, 1, 1, 30, 8, 0x1F, 0x1E);
    shot();
    WINDOW *b = wn_open(EXPLODE, 4, 20, 25, 7, 0x2F, 0x2E);
    shot();
    WINDOW *c = wn_open(TSHADOW, 8, 10, 20, 6, 0x3F, 0x3E);
    shot();
    WINDOW *d = wn_open(NOBORDER, 15, 40, 30, 5, 0x4F, 0);
    shot();
    WINDOW *e = wn_open(SHADOW, 12, 55, 15, 4, 0x5F, 0x5E);
    shot();
    wn_puts(a, 0, 0, "placed text in a, long enough to be clipped here");
    shot();
    wn_putsa(b, 1, 2, "attribute", 0x4E);
    wn_putc(b, 2, 2, 'c');
    wn_putca(b, 3, 2, 'C', 0x70);
    shot();
    wn_printf(c, "tab\there\r\nline %d\nline %d\nline %d\n", 2, 3, 4);
    // Seven newlines in a window of six rows, counting the call above, so the contents scroll
    // twice.
    wn_printf(c, "more\nand more\nscrolling\n");
    shot();
    wn_wrap(d, 1);
    wn_sync(d, 1);
    // Eight texts of 24 characters make 192 in a window of 30 x 5 = 150 cells, so wrapping also
    // scrolls.
    for (int i = 0; i < 8; ++i)
        wn_printf(d, "wrapped output number %d ", i);
    shot();
    wn_bksp(d);
    wn_bksp(d);
    shot();
    wn_delrow(c, 0);
    // Row 5 is the last of six: it is blanked and nothing moves up, unlike row 0.
    wn_delrow(c, 5);
    shot();
    wn_title(a, "Title");
    wn_titlea(e, "E", 0x4F);
    shot();
    wn_natrib(b, 0x6E);
    shot();
    wn_border(a, 1);
    wn_dborder(b, '+', '+', '-', '|', '+', '+');
    shot();
    wn_activate(a);
    shot();
    wn_move(c, 2, 50);
    shot();
    wn_move(e, 0, 0);
    shot();
    wn_clr(b);
    shot();
    wn_activate(e);
    shot();
    wn_getca(a, 0, 0);
    shot();
    wns_scroll(2, 0, 0, 10, 79, 0x07);
    wns_scrolldn(1, 14, 0, 24, 79, 0x17);
    shot();
    // This order starts below the top of the stack, so covered windows are closed too.
    for (WINDOW *w : {c, a, e, d, b}) {
        wn_close(w);
        shot();
    }
    return shots;
}

class Paths : public PcTest {};

TEST_F(Paths, DirectVideoAndBiosGiveTheSameScreens) {
    direct_video = 1;
    const std::vector<Shot> direct = session();
    // A window left open would be in the second run's stack and spoil the comparison.
    ASSERT_EQ(wtop, nullptr);
    direct_video = 0;
    const std::vector<Shot> bios = session();
    ASSERT_EQ(bios.size(), direct.size());
    // Step 0 is the opening of a; steps 21 to 25 are the five closes.
    for (size_t i = 0; i < direct.size(); ++i) {
        for (size_t k = 0; k < direct[i].screen.size(); ++k)
            ASSERT_EQ(bios[i].screen[k], direct[i].screen[k])
                << "step " << i << " cell " << k / 80 << "," << k % 80;
        EXPECT_EQ(bios[i].cursor_row, direct[i].cursor_row) << "step " << i;
        EXPECT_EQ(bios[i].cursor_col, direct[i].cursor_col) << "step " << i;
    }
}

} // namespace
