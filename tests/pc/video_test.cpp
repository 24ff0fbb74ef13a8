// video_test.cpp: int 10h on every adapter: modes and segments, cursor and pages,
// scrolling clamped to the screen, character writes, teletype, EGA answers.
#include "pc_fixture.h"
#include "test_util.h"

namespace {

using pc::Adapter;
using pc::test::cell;

REGS regs_bx_cx_dx(uint16_t bx, uint16_t cx, uint16_t dx, uint8_t al = 0) {
    REGS r{};
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    r.h.al = al;
    return r;
}

// ---- Per adapter ----

struct AdapterFacts {
    Adapter adapter;
    int mode;
    uint16_t segment;
    bool ega_answer;
    int tall_rows; // rows after 11h 12h (25: no change)
};

class VideoPerAdapter : public PcAdapterTest {};

const AdapterFacts kFacts[] = {
    {Adapter::vga, 3, 0xB800, true, 50},  {Adapter::ega, 3, 0xB800, true, 43},
    {Adapter::cga, 3, 0xB800, false, 25}, {Adapter::mono, 7, 0xB000, false, 25},
    {Adapter::bw, 2, 0xB800, true, 50},
};

const AdapterFacts &facts(Adapter a) {
    for (const AdapterFacts &f : kFacts)
        if (f.adapter == a) return f;
    return kFacts[0];
}

TEST_P(VideoPerAdapter, ModeSegmentAndEgaAnswer) {
    const AdapterFacts &f = facts(GetParam());
    REGS r = video(0x0F);
    EXPECT_EQ(r.h.al, f.mode);
    EXPECT_EQ(r.h.ah, 80);
    EXPECT_EQ(r.h.bh, 0);
    EXPECT_EQ(pc::test::machine().video_seg(), f.segment);
    EXPECT_EQ(peekb(0x40, 0x49), f.mode);
    EXPECT_EQ(peekw(0x40, 0x4A), 80);
    EXPECT_EQ(peekb(0x40, 0x84), 24);
    EXPECT_EQ(peekw(0x40, 0x63), f.segment == 0xB000 ? 0x3B4 : 0x3D4);
    // The screen shows the segment's memory: a cell poked there is read back by 08h.
    pokew(f.segment, 0, 0x1E41);
    set_cursor(0, 0, 0);
    EXPECT_EQ(video(0x08).x.ax, 0x1E41);

    REGS e{};
    e.h.bl = 0x10;
    e = video(0x12, e);
    if (f.ega_answer) {
        EXPECT_LE(e.h.bl, 3);
        EXPECT_LE(e.h.bh, 1);
    } else {
        EXPECT_EQ(e.h.bl, 0x10); // untouched: no EGA BIOS
    }
}

TEST_P(VideoPerAdapter, RowSwitchingOnlyOnEgaClass) {
    const AdapterFacts &f = facts(GetParam());
    REGS r{};
    r.h.al = 0x12;
    video(0x11, r);
    EXPECT_EQ(peekb(0x40, 0x84) + 1, f.tall_rows);
    EXPECT_EQ(pc::test::view().rows, f.tall_rows);
    r.h.al = 0x14;
    video(0x11, r);
    EXPECT_EQ(peekb(0x40, 0x84) + 1, 25);
}

INSTANTIATE_TEST_SUITE_P(All, VideoPerAdapter, pc_all_adapters(), pc_adapter_name);

// ---- Colour card (VGA) ----

using Video = PcTest;

TEST_F(Video, SetModeClearsTheScreenAndSwitchesColumns) {
    pc::test::set_cell(0, 3, 3, 0x4F41);
    REGS r{};
    r.h.al = 1;
    video(0x00, r);
    EXPECT_EQ(video(0x0F).h.ah, 40);
    EXPECT_EQ(cell(0, 3, 3), 0x0720);
    r.h.al = 3;
    video(0x00, r);
    pc::test::set_cell(0, 3, 3, 0x4F41);
    r.h.al = 0x83; // bit 7: keep memory
    video(0x00, r);
    EXPECT_EQ(video(0x0F).h.ah, 80);
    EXPECT_EQ(video(0x0F).h.al, 0x83) << "a VGA gives back the no-clear bit of the mode set";
    EXPECT_EQ(cell(0, 3, 3), 0x4F41);
}

TEST_F(Video, CursorPositionsArePerPageAndNotLimited) {
    set_cursor(0, 10, 20);
    set_cursor(2, 25, 80); // parked off the screen
    REGS r{};
    r.h.bh = 0;
    r = video(0x03, r);
    EXPECT_EQ(r.h.dh, 10);
    EXPECT_EQ(r.h.dl, 20);
    r.h.bh = 2;
    r = video(0x03, r);
    EXPECT_EQ(r.h.dh, 25);
    EXPECT_EQ(r.h.dl, 80);
    EXPECT_EQ(peekw(0x40, 0x50 + 4), 25 * 256 + 80);
}

TEST_F(Video, CursorShapeIsStoredAndAnswered) {
    REGS r{};
    r.h.ch = 0x20;
    r.h.cl = 0x07;
    video(0x01, r);
    EXPECT_EQ(peekw(0x40, 0x60), 0x2007);
    r = video(0x03);
    EXPECT_EQ(r.h.ch, 0x20);
    EXPECT_EQ(r.h.cl, 0x07);
}

TEST_F(Video, ActivePageMovesThePageStart) {
    REGS r{};
    r.h.al = 3;
    video(0x05, r);
    EXPECT_EQ(peekb(0x40, 0x62), 3);
    EXPECT_EQ(peekw(0x40, 0x4E), 0x3000);
    EXPECT_EQ(video(0x0F).h.bh, 3);
    pc::test::set_cell(3, 0, 0, 0x1F58);
    EXPECT_EQ(pc::test::view().cells[0], 0x58);
    r.h.al = 9; // no such page
    video(0x05, r);
    EXPECT_EQ(peekb(0x40, 0x62), 3);
}

TEST_F(Video, ReadAndWriteAtTheCursorOfAPage) {
    set_cursor(1, 2, 78);
    video(0x09, regs_bx_cx_dx(0x0130 /* page 1, attr 30h */, 5, 0, 'x'));
    // Five copies from (2,78) on, over the end of the row; the cursor stays.
    EXPECT_EQ(cell(1, 2, 78), 0x3078);
    EXPECT_EQ(cell(1, 2, 79), 0x3078);
    EXPECT_EQ(cell(1, 3, 2), 0x3078);
    EXPECT_EQ(cell(1, 3, 3), 0x0720);
    EXPECT_EQ(pc::test::cursor_row(1), 2);
    EXPECT_EQ(pc::test::cursor_col(1), 78);
    REGS r{};
    r.h.bh = 1;
    EXPECT_EQ(video(0x08, r).x.ax, 0x3078);
    EXPECT_EQ(cell(0, 2, 78), 0x0720); // page 0 untouched
    // Function 0Ah writes characters only.
    video(0x0A, regs_bx_cx_dx(0x0100, 1, 0, 'y'));
    EXPECT_EQ(cell(1, 2, 78), 0x3079);
}

TEST_F(Video, WritesNeverPassTheEndOfTheScreen) {
    pc::test::set_cell(1, 0, 0, 0x1234); // first cell of page 1, right after page 0's screen
    pokew(0xB800, 4000, 0xABCD);         // between the screen and page 1
    set_cursor(0, 24, 75);
    video(0x09, regs_bx_cx_dx(0x0070, 1000, 0, '#'));
    EXPECT_EQ(cell(0, 24, 79), 0x7023);
    EXPECT_EQ(peekw(0xB800, 4000), 0xABCD);
    EXPECT_EQ(cell(1, 0, 0), 0x1234);
    // A parked cursor writes and reads nothing.
    set_cursor(0, 25, 80);
    video(0x09, regs_bx_cx_dx(0x0070, 10, 0, '@'));
    EXPECT_EQ(peekw(0xB800, 4000), 0xABCD);
    EXPECT_EQ(video(0x08).x.ax, 0);
}

TEST_F(Video, ScrollUpAndDownMoveTheRectangleOnly) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            pc::test::set_cell(0, r, c, uint16_t(0x0700 | ('A' + r)));
    // Rows 2..5, columns 10..19 up by one; a blank row in attribute 1Eh enters.
    video(0x06, regs_bx_cx_dx(0x1E00, 0x020A, 0x0513, 1));
    EXPECT_EQ(cell(0, 2, 10), 0x0700 | 'D');
    EXPECT_EQ(cell(0, 4, 19), 0x0700 | 'F');
    EXPECT_EQ(cell(0, 5, 10), 0x1E20);
    EXPECT_EQ(cell(0, 2, 9), 0x0700 | 'C');  // left of the rectangle
    EXPECT_EQ(cell(0, 2, 20), 0x0700 | 'C'); // right of it
    EXPECT_EQ(cell(0, 6, 10), 0x0700 | 'G'); // below it
    // Down by two.
    video(0x07, regs_bx_cx_dx(0x4F00, 0x020A, 0x0513, 2));
    EXPECT_EQ(cell(0, 2, 10), 0x4F20);
    EXPECT_EQ(cell(0, 3, 10), 0x4F20);
    EXPECT_EQ(cell(0, 4, 10), 0x0700 | 'D');
    EXPECT_EQ(cell(0, 5, 10), 0x0700 | 'E');
}

TEST_F(Video, ScrollsClampToTheScreen) {
    pc::test::fill(0, 0x0741);
    pokew(0xB800, 4000, 0xABCD);
    pc::test::set_cell(1, 0, 0, 0x1234);
    // The whole-screen blank asks for one past the last row and column.
    video(0x06, regs_bx_cx_dx(0x1700, 0x0000, 0x1950, 0));
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(cell(0, r, 0), 0x1720);
        EXPECT_EQ(cell(0, r, 79), 0x1720);
    }
    EXPECT_EQ(peekw(0xB800, 4000), 0xABCD);
    EXPECT_EQ(cell(1, 0, 0), 0x1234);
    // Far beyond, and more lines than the rectangle has: blanks what is on screen.
    pc::test::fill(0, 0x0741);
    video(0x07, regs_bx_cx_dx(0x2000, 0x1846, 0xFFFF, 200));
    EXPECT_EQ(cell(0, 24, 70), 0x2020);
    EXPECT_EQ(cell(0, 24, 79), 0x2020);
    EXPECT_EQ(cell(0, 23, 79), 0x0741);
    EXPECT_EQ(cell(0, 24, 69), 0x0741);
    EXPECT_EQ(peekw(0xB800, 4000), 0xABCD);
    // A rectangle whose top lies below the screen touches nothing.
    video(0x06, regs_bx_cx_dx(0x3000, 0x1900, 0x1950, 1));
    EXPECT_EQ(peekw(0xB800, 4000), 0xABCD);
}

TEST_F(Video, TeletypeHandlesControlsAndScrollsTheActivePage) {
    pc::test::fill(0, 0x1E2E);
    set_cursor(0, 0, 0);
    tty("AB\bC\rD");
    EXPECT_EQ(pc::test::row_text(0).substr(0, 3), "DC.");
    EXPECT_EQ(pc::test::attr(0, 0), 0x1E); // teletype keeps the attribute
    EXPECT_EQ(pc::test::cursor_col(), 1);
    tty("\a");
    EXPECT_EQ(pc::test::bells(), 1u);
    EXPECT_EQ(pc::test::cursor_col(), 1);
    set_cursor(0, 0, 0);
    tty("\b");
    EXPECT_EQ(pc::test::cursor_col(), 0); // no backing past the left edge
    // Writing the last cell wraps, and a line feed on the last row scrolls.
    pc::test::set_cell(0, 1, 0, 0x1E31);
    set_cursor(0, 24, 79);
    tty("Z");
    EXPECT_EQ(pc::test::cursor_row(), 24);
    EXPECT_EQ(pc::test::cursor_col(), 0);
    EXPECT_EQ(cell(0, 23, 79), 0x1E5A);
    EXPECT_EQ(cell(0, 0, 0), 0x1E31);  // row 1 moved up
    EXPECT_EQ(cell(0, 24, 0), 0x1E20); // the new row in the cursor cell's attribute
    tty("\n\n");
    EXPECT_EQ(cell(0, 21, 79), 0x1E5A);
    // Only the active page scrolls.
    REGS r{};
    r.h.al = 1;
    video(0x05, r);
    pc::test::set_cell(0, 5, 5, 0x0758);
    set_cursor(1, 24, 0);
    tty("\n");
    EXPECT_EQ(cell(0, 5, 5), 0x0758);
    EXPECT_EQ(pc::test::cursor_row(1), 24);
}

TEST_F(Video, BlinkToggleIsKeptForTheRenderer) {
    EXPECT_TRUE(pc::test::blink_enabled());
    REGS r{};
    r.h.al = 0x03;
    r.h.bl = 0;
    video(0x10, r);
    EXPECT_FALSE(pc::test::blink_enabled());
    EXPECT_FALSE(pc::test::view().blink);
    r.h.bl = 1;
    video(0x10, r);
    EXPECT_TRUE(pc::test::blink_enabled());
}

TEST(VideoMono, MonochromeHasOnePageAtB000) {
    pc::test::Options o;
    o.adapter = Adapter::mono;
    pc::test::reset(o);
    EXPECT_EQ(peekw(0x40, 0x60), 0x0B0C);
    REGS r{};
    r.h.al = 1;
    video(0x05, r);
    EXPECT_EQ(peekb(0x40, 0x62), 0); // no second page
    r.h.al = 3;
    video(0x00, r); // no colour mode on a monochrome card
    EXPECT_EQ(video(0x0F).h.al, 7);
    set_cursor(0, 0, 0);
    tty("M");
    EXPECT_EQ(peekw(0xB000, 0), 0x074D);
    EXPECT_TRUE(pc::test::view().mono);
}

TEST(VideoTall, FiftyRowsOnVgaKeepEveryPageInsideVideoMemory) {
    pc::test::reset();
    REGS r{};
    r.h.al = 0x12;
    video(0x11, r);
    EXPECT_EQ(pc::test::view().rows, 50);
    set_cursor(0, 49, 0);
    tty("\n");
    EXPECT_EQ(pc::test::cursor_row(), 49);
    r.h.al = 7;
    video(0x05, r); // 8000-byte pages: only four fit in 32 KiB
    EXPECT_LT(peekb(0x40, 0x62), 4);
}

} // namespace
