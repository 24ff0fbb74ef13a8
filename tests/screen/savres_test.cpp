// savres_test.cpp: rectangles between the screen and near buffers in both paths,
// clipping at the screen's edges, the argument check, and single cells.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;
using pc::Adapter;

// Checks wns_savres, which copies a rectangle of character cells between video memory and a
// caller's buffer; a last argument of 1 saves and 0 restores. The Rectangle cases run once for
// each listed pair of adapter and path, starting with page 0 painted in pattern 1 and the cursor
// at row 4, column 9. Expected cells are computed from their position, so a copy shifted by a row
// or column fails. The remaining tests reset the machine on their own and cover the monochrome
// adapter's memory, the argument check and its limits.
struct PathCase {
    Adapter adapter;
    int direct;
};

class Rectangle : public ::testing::TestWithParam<PathCase> {
  protected:
    // The reset comes first because paint and the cursor call work on the machine it sets up. The
    // cursor is parked at a known cell so that the tests can tell whether a transfer left it
    // displaced.
    void SetUp() override {
        pc::test::reset(on_adapter(GetParam().adapter));
        direct_video = static_cast<int16_t>(GetParam().direct);
        paint(1);
        wns_cursor(0, 4, 9);
    }
};

TEST_P(Rectangle, SavesRowByRowAndRestoresElsewhereUnchanged) {
    // Rows 3 to 6, columns 10 to 14.
    std::vector<uint16_t> buf(4 * 5, 0xFFFF);
    // The arguments after the page are top row, left column, number of columns and bottom row. The
    // bottom row is included, so 3 to 6 gives 4 rows, and 4 * 5 = 20 cells fill the buffer.
    wns_savres(0, 3, 10, 5, 6, buf.data(), 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(buf[r * 5 + c], pattern_cell(1, 3 + r, 10 + c)) << r << "," << c;
    EXPECT_EQ(mismatches(1), 0);
    EXPECT_EQ(pc::test::cursor_row(), 4);
    EXPECT_EQ(pc::test::cursor_col(), 9);

    // Restoring the same rectangle leaves the screen and the cursor as they are.
    wns_savres(0, 3, 10, 5, 6, buf.data(), 0);
    EXPECT_EQ(mismatches(1), 0);
    EXPECT_EQ(pc::test::cursor_row(), 4);
    EXPECT_EQ(pc::test::cursor_col(), 9);

    // Restored at another place it puts the cells there, row by row.
    wns_savres(0, 20, 70, 5, 23, buf.data(), 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(pc::test::cell(0, 20 + r, 70 + c), pattern_cell(1, 3 + r, 10 + c));
    // The neighbours just above and just right of the target keep the pattern: columns 70 to 74
    // were written, 75 was not.
    EXPECT_EQ(pc::test::cell(0, 19, 70), pattern_cell(1, 19, 70));
    EXPECT_EQ(pc::test::cell(0, 20, 75), pattern_cell(1, 20, 75));
}

TEST_P(Rectangle, OnlyTheSnowyAdapterWaitsForTheRetrace) {
    std::vector<uint16_t> buf(25 * 80);
    const uint32_t before = pc::test::status_reads();
    wns_savres(0, 0, 0, 80, 24, buf.data(), 1);
    // Status reads are compared with the count taken before the call, so only reads made during
    // this transfer matter. Of the listed cases, just cga with direct access expects any.
    const bool waits = GetParam().adapter == Adapter::cga && GetParam().direct;
    EXPECT_EQ(pc::test::status_reads() > before, waits);
}

TEST_P(Rectangle, EmptyRectanglesMoveNothing) {
    // Pattern cells have a low byte of at least 33, so 0x4F20, whose low byte is 32, can never
    // pass for one. A single stray write would therefore be counted by mismatches.
    uint16_t cell = 0x4F20;
    wns_savres(0, 5, 5, 1, 4, &cell, 0); // bottom above top
    wns_savres(0, 5, 5, 0, 9, &cell, 0); // no columns
    wns_savres(0, 5, 5, -3, 9, &cell, 0);
    EXPECT_EQ(mismatches(1), 0);
}

TEST_P(Rectangle, OtherPagesAreAddressed4KApart) {
    if (GetParam().adapter == Adapter::mono) GTEST_SKIP() << "one page only";
    // Page 1 gets seed 2 while page 0 keeps seed 1, so a transfer that read the wrong page would
    // deliver different cells.
    paint(2, 25, 80, 1);
    std::vector<uint16_t> buf(80);
    wns_savres(1, 7, 0, 80, 7, buf.data(), 1);
    for (int c = 0; c < 80; ++c)
        ASSERT_EQ(buf[c], pattern_cell(2, 7, c));
    wns_savres(0, 0, 0, 80, 0, buf.data(), 0);
    for (int c = 0; c < 80; ++c)
        ASSERT_EQ(pc::test::cell(0, 0, c), pattern_cell(2, 7, c));
}

TEST_P(Rectangle, ClipsRowsAndColumnsBeyondTheScreen) {
    // Rows 20 to 30 and columns 70 to 89 asked for: rows 20 to 24, columns 70 to 79
    // exist. The buffer keeps the asked layout; cells off the screen are not touched.
    const int rows = 11, cols = 20;
    // The high byte of a pattern cell is at most 127, so 0xABCD marks untouched entries without
    // ambiguity. Rows in the buffer stay 20 entries apart even though 10 columns exist: screen
    // cell (21,70) belongs at index 20, not 10.
    std::vector<uint16_t> buf(rows * cols, 0xABCD);
    if (GetParam().adapter != Adapter::mono) paint(2, 25, 80, 1);
    wns_savres(0, 20, 70, cols, 30, buf.data(), 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const bool on = 20 + r < 25 && 70 + c < 80;
            ASSERT_EQ(buf[r * cols + c], on ? pattern_cell(1, 20 + r, 70 + c) : 0xABCD)
                << r << "," << c;
        }
    // A page shows 25 * 160 = 4000 bytes, which leaves 96 bytes before the next page at 4096.
    // Unclipped writes would land past the screen: row 24, column 80 is byte 4000, in this gap,
    // and row 25, column 70 is byte 4140, in the next page.
    uint8_t *video = pc::test::machine().at(static_cast<uint16_t>(wns_vidseg()), 0);
    for (int off = 4000; off < 4096; ++off)
        video[off] = 0x5A;
    for (auto &v : buf)
        v = 0x1F41;
    wns_savres(0, 20, 70, cols, 30, buf.data(), 0);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            // A column past 79 on rows 20 to 23 would wrap to the left edge of the following row,
            // which this check of the whole screen catches.
            const bool in = r >= 20 && c >= 70;
            ASSERT_EQ(pc::test::cell(0, r, c), in ? 0x1F41 : pattern_cell(1, r, c)) << r << c;
        }
    // Nothing reached the next page, nor the bytes between the two pages.
    if (GetParam().adapter != Adapter::mono) {
        EXPECT_EQ(mismatches(2, 25, 80, 1), 0);
    }
    for (int off = 4000; off < 4096; ++off)
        ASSERT_EQ(video[off], 0x5A) << off;
    EXPECT_EQ(pc::test::cursor_row(), 4);
    EXPECT_EQ(pc::test::cursor_col(), 9);
}

TEST_P(Rectangle, SingleCellsGoThroughTheTransfer) {
    EXPECT_EQ(wns_getcell(12, 34), pattern_cell(1, 12, 34));
    // Row 24, column 79 is the last cell of the screen, so the single-cell calls are also tried at
    // the clipping limit.
    wns_putcell(0x4F20, 24, 79);
    EXPECT_EQ(pc::test::cell(0, 24, 79), 0x4F20);
    EXPECT_EQ(wns_getcell(24, 79), 0x4F20);
    EXPECT_EQ(pc::test::cursor_row(), 4);
}

INSTANTIATE_TEST_SUITE_P(Paths, Rectangle,
                         ::testing::Values(PathCase{Adapter::vga, 1}, PathCase{Adapter::cga, 1},
                                           PathCase{Adapter::mono, 1}, PathCase{Adapter::vga, 0},
                                           PathCase{Adapter::mono, 0}),
                         [](const auto &info) {
                             // pc_adapter_name takes a TestParamInfo of an Adapter, so one is
                             // built from this case's adapter and index. The result is a name such
                             // as cga_direct.
                             return pc_adapter_name({info.param.adapter, info.index}) +
                                    (info.param.direct ? "_direct" : "_bios");
                         });

TEST(RectangleMono, StaysInsideTheMonochromeAdaptersMemory) {
    // The monochrome adapter has one page; pages 1 to 4 lie past its memory.
    pc::test::reset(on_adapter(Adapter::mono));
    uint8_t *video = pc::test::machine().at(0xB000, 0);
    // Marks the bytes from the end of the 4096-byte page up to 0x5FFF, beyond where page 4 would
    // end at 0x5000. The 50-row image needs 8000 bytes, so its unclipped tail would also fall in
    // this range.
    for (int off = 0x1000; off < 0x6000; ++off)
        video[off] = 0x5A;
    std::vector<uint16_t> buf(25 * 80, 0x0741);
    for (int page = 1; page <= 4; ++page)
        wns_savres(page, 0, 0, 80, 24, buf.data(), 0);
    wn_scrsize(50, 80); // an image larger than the adapter's memory
    std::vector<uint16_t> big(50 * 80, 0x0742);
    wns_savres(0, 0, 0, 80, 49, big.data(), 0);
    for (int off = 0x1000; off < 0x6000; ++off)
        ASSERT_EQ(video[off], 0x5A) << off;
    // The large image is cut at the end of the memory, not dropped and not cut at row 25: byte
    // 0xFFE holds cell 2047, which is row 25, column 47. The low byte of 0x0742 comes first in
    // memory.
    EXPECT_EQ(video[0], 0x42);
    EXPECT_EQ(video[0xFFE], 0x42);
}

// A bad page, top row or left column ends the program with the bad-handle report.
struct BadArgs {
    int page, top, left;
};

class RectangleArguments : public ::testing::TestWithParam<BadArgs> {
  protected:
    void SetUp() override { pc::test::reset(); }
};

TEST_P(RectangleArguments, EndTheProgramWithTheReport) {
    const BadArgs &a = GetParam();
    uint16_t buf[4] = {};
    // The death test matches the child's standard error, so standard output is pointed there after
    // a flush. One column and a bottom row equal to the top keep the rectangle itself plain,
    // leaving the listed argument as the cause of the exit.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(2, 1);
            wns_savres(a.page, a.top, a.left, 1, a.top, buf, 1);
        },
        ::testing::ExitedWithCode(1), "^wns_savres called with a bad handle!!\n$");
}

INSTANTIATE_TEST_SUITE_P(Cases, RectangleArguments,
                         ::testing::Values(BadArgs{5, 0, 0}, BadArgs{-1, 0, 0}, BadArgs{0, 25, 0},
                                           BadArgs{0, -1, 0}, BadArgs{0, 0, 80}, BadArgs{0, 0, -1}),
                         [](const ::testing::TestParamInfo<BadArgs> &info) {
                             const BadArgs &a = info.param;
                             // Test names cannot contain a minus sign, so BadArgs{0, -1, 0}
                             // becomes page0_topminus1_left0.
                             return "page" + pc_name_number(a.page) + "_top" +
                                    pc_name_number(a.top) + "_left" + pc_name_number(a.left);
                         });

// Counterpart of the refused cases: page 4, row 24 and column 79 each sit one below a refused
// value.
TEST(RectangleArgumentsEdge, LastPageRowAndColumnAreAccepted) {
    pc::test::reset();
    uint16_t cell = 0x1234;
    wns_savres(4, 24, 79, 1, 24, &cell, 0);
    EXPECT_EQ(pc::test::cell(4, 24, 79), 0x1234);
}

TEST(RectangleArgumentsEdge, DataSegmentIsRead) {
    pc::test::reset();
    uint16_t cell;
    // The call has to come before the comparison, because the test expects the transfer to leave
    // the data segment in data_seg. The saved cell's value plays no part.
    wns_savres(0, 0, 0, 1, 0, &cell, 1);
    SREGS sr{};
    segread(&sr);
    EXPECT_EQ(static_cast<uint16_t>(data_seg), sr.ds);
}

} // namespace
