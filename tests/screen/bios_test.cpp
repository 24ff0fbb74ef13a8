// bios_test.cpp: the BIOS video, keyboard and tick-count calls.
#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

using pc::test::cursor_col;
using pc::test::cursor_row;

// Shared fixture for the video calls. Results are mostly read back from the emulated machine's own
// cells and cursor through pc::test, so an error made alike in a library read and a library write
// would still show.
class BiosVideo : public PcTest {};

TEST_F(BiosVideo, ReadsAndWritesOneCellLeavingTheCursorThere) {
    // A cell word holds the attribute in its high byte and the character in its low byte: 0x1E41
    // is 'A' (41h) in attribute 1Eh.
    pc::test::set_cell(0, 3, 4, 0x1E41);
    EXPECT_EQ(wns_rdcell(0, 3, 4), 0x1E41);
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(cursor_col(), 4);
    // The cell value comes before row and column here, unlike pc::test::set_cell, where it comes
    // last.
    wns_wrcell(0, 0x4F20, 5, 6);
    EXPECT_EQ(pc::test::cell(0, 5, 6), 0x4F20);
    // Comparing two neighbours avoids naming the blank value: a run of two cells would change
    // column 7 but not column 8.
    EXPECT_EQ(pc::test::cell(0, 5, 7), pc::test::cell(0, 5, 8)) << "one cell only";
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(cursor_col(), 6);
}

TEST_F(BiosVideo, CursorIsClampedToOnePastTheScreen) {
    // The upper limits are 25 and 80, one past the last cell (24, 79), so a cursor may be parked
    // off the screen. Each coordinate is clamped by itself: (30, 5) becomes (25, 5).
    struct {
        int row, col, want_row, want_col;
    } cases[] = {{30, 5, 25, 5},  {-3, 5, 0, 5},    {10, 100, 10, 80},
                 {10, -1, 10, 0}, {25, 80, 25, 80}, {24, 79, 24, 79}};
    for (const auto &c : cases) {
        wns_cursor(0, c.row, c.col);
        EXPECT_EQ(cursor_row(), c.want_row) << c.row;
        EXPECT_EQ(cursor_col(), c.want_col) << c.col;
    }
    // The limit follows the size given to wn_scrsize: with 43 rows, row 50 becomes 43 rather than
    // 25.
    wn_scrsize(43, 80);
    wns_cursor(0, 50, 0);
    EXPECT_EQ(cursor_row(), 43);
}

TEST_F(BiosVideo, HideParksTheCursorOfPageZero) {
    wns_cursor(0, 2, 2);
    wns_hidecur();
    EXPECT_EQ(cursor_row(), 25);
    EXPECT_EQ(cursor_col(), 80);
    // Starting at -1 makes the test fail if the call leaves its outputs unwritten.
    int16_t row = -1, col = -1;
    wns_getcur(0, &row, &col);
    EXPECT_EQ(row, 25);
    EXPECT_EQ(col, 80);
}

TEST_F(BiosVideo, RepeatsCharactersWithoutMovingTheCursor) {
    wns_cursor(0, 2, 78);
    wns_wrchars(0, 'x', 0x1F, 4); // wraps onto the next row
    // Four cells from column 78 are (2,78), (2,79), (3,0) and (3,1), so (3,2) is the first that
    // must stay as it was. 'x' is 78h, which with attribute 1Fh gives 0x1F78.
    EXPECT_EQ(pc::test::cell(0, 2, 78), 0x1F78);
    EXPECT_EQ(pc::test::cell(0, 3, 1), 0x1F78);
    EXPECT_NE(pc::test::cell(0, 3, 2), 0x1F78);
    EXPECT_EQ(cursor_row(), 2);
    EXPECT_EQ(cursor_col(), 78);
}

TEST_F(BiosVideo, ClearScrollsAndTeletype) {
    // Fill with something other than blanks first, so that a cell missed by the clear is noticed.
    pc::test::fill(0, 0x1E41);
    wns_cls(0x07);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(pc::test::cell(0, r, c), 0x0720);
    pc::test::set_cell(0, 5, 5, 0x0741);
    // The window is column 5, rows 4 to 6. Scrolling up by one takes the 'A' from row 5 to row 4
    // and fills row 6 with blanks in attribute 17h.
    wns_bscrlup(1, 4, 5, 6, 5, 0x17);
    EXPECT_EQ(pc::test::cell(0, 4, 5), 0x0741);
    EXPECT_EQ(pc::test::cell(0, 6, 5), 0x1720);
    // Down by two in the same window: the 'A' goes from row 4 to row 6.
    wns_bscrldn(2, 4, 5, 6, 5, 0x17);
    EXPECT_EQ(pc::test::cell(0, 6, 5), 0x0741);
    // Teletype output starts at the cursor and advances it, so the cursor has to be at the origin
    // for the text to land in row 0.
    wns_cursor(0, 0, 0);
    wns_tty('H');
    wns_tty('i');
    EXPECT_EQ(pc::test::row_text(0).substr(0, 2), "Hi");
    EXPECT_EQ(cursor_col(), 2);
}

TEST_F(BiosVideo, ModePageAndCursorShape) {
    int16_t page = -1, mode = -1, cols = -1;
    wns_vmode(&page, &mode, &cols);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(cols, 80);
    wns_setpage(2);
    wns_vmode(&page, &mode, &cols);
    EXPECT_EQ(page, 2);
    wns_setmode(1);
    wns_vmode(&page, &mode, &cols);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(cols, 40);
    wns_curshape(1, 6, 7);
    int16_t start = -1, end = -1;
    wns_getshape(0, &start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

TEST_F(BiosVideo, LoadsTheRegistersOfEachService) {
    // Recording must be on before the calls under test; calls_of then picks them out by interrupt
    // number and AH.
    pc::test::record_calls(true);
    wns_curshape(1, 6, 7);
    wns_curshape(2, 0, 13);
    wns_curshape(3, 0, 13);
    wns_curshape(5, 0, 13);
    const auto shape = pc::test::calls_of(0x10, 0x01);
    // A fatal check, because the lines below index the recorded calls.
    ASSERT_EQ(shape.size(), 4u);
    EXPECT_EQ(shape[0].in.h.al, 0x01);
    EXPECT_EQ(shape[0].in.h.ch, 6);
    EXPECT_EQ(shape[0].in.h.cl, 7);
    // AL carries a value selected by the first argument, not the argument itself: 2 gives 0x62, 3
    // gives 0x83 and 5 gives 0x25.
    EXPECT_EQ(shape[1].in.h.al, 0x62);
    EXPECT_EQ(shape[2].in.h.al, 0x83);
    EXPECT_EQ(shape[3].in.h.al, 0x25);

    // wns_cursor would turn this into (25, 80); wns_setcur hands row and column to DH and DL as
    // they are.
    wns_setcur(0, 30, 90); // no limits
    const auto cur = pc::test::calls_of(0x10, 0x02);
    ASSERT_EQ(cur.size(), 1u);
    EXPECT_EQ(cur[0].in.h.dh, 30);
    EXPECT_EQ(cur[0].in.h.dl, 90);

    wns_cls(0x1F); // the whole screen, lower right one past the last cell
    const auto cls = pc::test::calls_of(0x10, 0x06);
    ASSERT_EQ(cls.size(), 1u);
    // A count of 0 in AL makes function 06h blank the whole window instead of scrolling it by some
    // lines.
    EXPECT_EQ(cls[0].in.h.al, 0);
    EXPECT_EQ(cls[0].in.h.bh, 0x1F);
    EXPECT_EQ(cls[0].in.x.cx, 0);
    EXPECT_EQ(cls[0].in.h.dh, 25);
    EXPECT_EQ(cls[0].in.h.dl, 80);
}

class BiosKeyboard : public PcTest {};

TEST_F(BiosKeyboard, KeyHitDoesNotConsumeTheKey) {
    EXPECT_EQ(wns_keyhit(), 0);
    ASSERT_TRUE(pc::test::push_key(KEY_F1));
    EXPECT_EQ(wns_keyhit(), 1);
    EXPECT_EQ(wns_keyhit(), 1);
    EXPECT_EQ(pc::test::keys_waiting(), 1);
    EXPECT_EQ(wns_getkey(), KEY_F1);
    EXPECT_EQ(wns_keyhit(), 0);
}

TEST_F(BiosKeyboard, FlushEmptiesTheBufferWithoutWaiting) {
    ASSERT_TRUE(pc::test::push_keys("Esc \"a\" PgUp"));
    wns_flushkey();
    EXPECT_EQ(pc::test::keys_waiting(), 0);
    // Flushing an already empty buffer must return at once, without a read that waits for a key.
    wns_flushkey();
    EXPECT_EQ(pc::test::escs_given(), 0u) << "flush never blocked for a key";
    ASSERT_TRUE(pc::test::push_key(KEY_ENTER));
    EXPECT_EQ(wns_getkey(), KEY_ENTER);
}

// No fixture here, because the key script has to be in the options given to reset. Scripted keys
// are not in the buffer beforehand: wns_keyhit reports 0, yet wns_getkey then receives F10.
TEST(BiosKeyboardScript, GetKeyWaitsForTheScriptedKey) {
    pc::test::Options o;
    o.keys = "F10 0x011B";
    pc::test::reset(o);
    EXPECT_EQ(wns_keyhit(), 0);
    EXPECT_EQ(wns_getkey(), KEY_F10);
    EXPECT_EQ(wns_getkey(), KEY_ESC);
}

class Ticks : public PcTest {};

TEST_F(Ticks, CountsAbout18Point2TicksASecondFromMidnight) {
    pc::test::set_time(12, 0, 0);
    const long noon = wns_ticks();
    // A day has 1573040 ticks, so noon is half of that, 786520; the margin of 2 allows for the
    // clock moving on before the read.
    EXPECT_NEAR(noon, 12L * 3600 * 1573040 / 86400, 2);
    const long t0 = wns_ticks();
    // The step is in microseconds. Ten seconds are about 182.07 ticks, so the difference is 182 or
    // 183 depending on where within a tick t0 was read.
    pc::test::step_clock(10 * 1000000ull);
    const long t1 = wns_ticks();
    EXPECT_GE(t1 - t0, 182);
    EXPECT_LE(t1 - t0, 183);
    EXPECT_EQ(static_cast<uint32_t>(wns_ticks()), pc::test::ticks());
}

TEST_F(Ticks, WrapsAtMidnight) {
    pc::test::set_time(23, 59, 59);
    const long before = wns_ticks();
    // One second before midnight is about 18 ticks short of the day's total, hence the margin of
    // 20.
    EXPECT_GT(before, 1573040 - 20);
    EXPECT_LT(before, 1573040L);
    // Two seconds cross midnight by one, so the count restarts and stands near 18.
    pc::test::step_clock(2 * 1000000ull);
    const long after = wns_ticks();
    EXPECT_LT(after, before);
    EXPECT_LT(after, 40);
}

TEST_F(Ticks, ALoopThatOnlyReadsTheCountSeesItChange) {
    const long t0 = wns_ticks();
    long reads = 0;
    // The bound on reads ends the loop with a failed check instead of a hang if the count stands
    // still.
    while (wns_ticks() == t0 && reads < 10000000)
        ++reads;
    EXPECT_NE(wns_ticks(), t0);
    EXPECT_GE(reads, 10) << "a tick should take several reads";
}

TEST_F(Ticks, FollowsTheFarPointer) {
    // The count is a doubleword with its low word first: 0x5678 at offset 0 and 0x0012 at offset 2
    // read as 0x125678.
    pokew(0x0050, 0x0000, 0x5678);
    pokew(0x0050, 0x0002, 0x0012);
    // The segment sits in the upper half of the pointer value and the offset in the lower, so this
    // is 0050:0000.
    bios_ticks = 0x00500000UL;
    EXPECT_EQ(wns_ticks(), 0x125678L);
}

} // namespace
