// moves_test.cpp: the snow-free and plain block moves, and the far save slots with
// their two-row chunks on a snowy adapter.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "winlib/pc.h"
#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"
#include "screen/screenhw.h"

namespace {

using namespace screen_test;
using pc::Adapter;

// The parameter is the retrace mode: 1 waits for each word, 8 once for the whole move. The results
// must be the same in both.
class SnowMove : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        pc::test::reset(on_adapter(Adapter::cga));
        retrace_mode = static_cast<uint8_t>(GetParam());
    }
};

TEST_P(SnowMove, MovesWholeWordsOnlyAndEnablesInterruptsAgain) {
    const uint8_t src[7] = {1, 2, 3, 4, 5, 6, 7};
    uint8_t dst[7] = {9, 9, 9, 9, 9, 9, 9};
    // Five bytes make two whole words, so four bytes move and dst[4] keeps its 9.
    wns_snowmove(src, dst, 5);
    const uint8_t want[7] = {1, 2, 3, 4, 9, 9, 9};
    EXPECT_EQ(std::memcmp(dst, want, 7), 0) << "the odd last byte stays unmoved";
    EXPECT_TRUE(pc::test::interrupts_enabled());
    // A zero length must move nothing at all; a counter decremented before its test would wrap and
    // run on.
    wns_snowmove(src, dst + 4, 0);
    EXPECT_EQ(dst[4], 9);
    wns_snowmove(src, dst, 1);
    EXPECT_EQ(dst[0], 1);
}

TEST_P(SnowMove, MovesBetweenNearBufferAndVideoMemory) {
    std::vector<uint8_t> row(160);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<uint8_t>(i + 1);
    // Offset 160 is the start of row 1, at 80 cells of two bytes. Byte 2c + 1 becomes the
    // character and 2c + 2 the attribute, so column 3 reads 0x0807.
    wns_snowmove(row.data(), MK_FP(0xB800, 160), 160);
    for (int c = 0; c < 80; ++c)
        ASSERT_EQ(pc::test::cell(0, 1, c), (2 * c + 1) | (2 * c + 2) << 8);
    std::vector<uint8_t> back(160);
    wns_snowmove(MK_FP(0xB800, 160), back.data(), 160);
    EXPECT_EQ(back, row);
    EXPECT_TRUE(pc::test::interrupts_enabled());
}

TEST_P(SnowMove, WaitsPerWordInModeOneAndOnceForTheWholeMoveOtherwise) {
    // 320 bytes are 160 words, so waiting for each word needs at least 160 reads of the status
    // port; the bound of 140 in the other mode rules that out.
    std::vector<uint8_t> src(320, 0x41), dst(320);
    const uint32_t before = pc::test::status_reads();
    wns_snowmove(src.data(), dst.data(), 320);
    const uint32_t reads = pc::test::status_reads() - before;
    if (GetParam() == 1)
        EXPECT_GE(reads, 160u) << "every word waits for its own retrace";
    else
        EXPECT_LE(reads, 140u) << "one vertical retrace for all 160 words";
    EXPECT_EQ(dst, src);
}

INSTANTIATE_TEST_SUITE_P(RetraceModes, SnowMove, ::testing::Values(1, 8),
                         [](const auto &info) { return "mode" + std::to_string(info.param); });

TEST(FarMove, CopiesForwardByteByByte) {
    pc::test::reset();
    uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each byte is stored before the next is read, so the 1 is copied along through buf[5]. A move
    // that allowed for the overlap would give 1, 1, 2, 3, 4, 5 instead.
    wns_farmove(buf, buf + 1, 5); // overlapping forward: the first byte spreads
    const uint8_t want[8] = {1, 1, 1, 1, 1, 1, 7, 8};
    EXPECT_EQ(std::memcmp(buf, want, 8), 0);
    wns_farmove(want, buf, 0);
    EXPECT_EQ(buf[6], 7);
}

// On the CGA a transfer goes two rows at a time: 24 rows take 12 moves, and 25 take 13, the last
// with a single row. The other adapters use no snow-free moves.
struct SlotCase {
    Adapter adapter;
    int rows;
    unsigned long snowmoves; // per whole-screen transfer
};

class SaveSlot : public ::testing::TestWithParam<SlotCase> {
  protected:
    void SetUp() override {
        pc::test::reset(on_adapter(GetParam().adapter));
        // The size must be set before painting and saving, as it decides how many rows a slot
        // holds.
        wn_scrsize(GetParam().rows, 80);
        paint(1, GetParam().rows);
    }
};

TEST_P(SaveSlot, MovesTheScreenInTwoRowChunksOnClassZeroOnly) {
    const SlotCase &c = GetParam();
    // The counter is a running total, so the test compares differences.
    const unsigned long before = wns::snowmove_calls;
    ASSERT_EQ(wns_fsave(3), 1);
    EXPECT_EQ(wns::snowmove_calls - before, c.snowmoves);
    EXPECT_EQ(retrace_mode, 8) << "put back after the transfer";
    // A used slot keeps its segment in fsave_ok, and 0 marks an empty one. The check is fatal
    // because the segment is dereferenced next.
    ASSERT_NE(fsave_ok[3], 0);
    EXPECT_EQ(fsave_ok[3], fsave_seg[3]);
    EXPECT_EQ(fsave_off[3], 0);
    const uint8_t *block = pc::test::machine().at(fsave_seg[3], 0);
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < 80; ++col) {
            const uint8_t *cell = block + (r * 80 + col) * 2;
            ASSERT_EQ(cell[0] | cell[1] << 8, pattern_cell(1, r, col)) << r << "," << col;
        }

    // A different pattern on the screen, so that finding pattern 1 again proves the restore wrote
    // every cell.
    paint(2, c.rows);
    const unsigned long mid = wns::snowmove_calls;
    EXPECT_EQ(wns_frest(3), 1);
    EXPECT_EQ(wns::snowmove_calls - mid, c.snowmoves);
    EXPECT_EQ(mismatches(1, c.rows), 0);
    EXPECT_EQ(fsave_ok[3], 0) << "the slot is empty again";
    EXPECT_EQ(wns_frest(3), 0) << "an empty slot has nothing to restore";
    EXPECT_EQ(mismatches(1, c.rows), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, SaveSlot,
    ::testing::Values(SlotCase{Adapter::cga, 25, 13}, SlotCase{Adapter::cga, 24, 12},
                      SlotCase{Adapter::vga, 25, 0}, SlotCase{Adapter::mono, 25, 0}),
    [](const auto &info) {
        // The row count is part of the name because the CGA occurs twice.
        return pc_adapter_name({info.param.adapter, info.index}) + std::to_string(info.param.rows);
    });

TEST(SaveSlotBios, CopiesCellByCellAndFreesTheBlock) {
    pc::test::reset(on_adapter(Adapter::cga));
    // With direct video off, cells go through the BIOS, which reads at the cursor. That is why the
    // cursor ends on the last cell, (24, 79), and why no snow-free move is counted even on a CGA.
    direct_video = 0;
    paint(1);
    const unsigned long before = wns::snowmove_calls;
    ASSERT_EQ(wns_fsave(0), 1);
    EXPECT_EQ(pc::test::cursor_row(), 24) << "left where the last read put it";
    EXPECT_EQ(pc::test::cursor_col(), 79);
    // Kept before the restore empties the slot, so that a second free of the same block can be
    // tried below.
    const uint16_t seg = fsave_seg[0];
    paint(2);
    EXPECT_EQ(wns_frest(0), 1);
    EXPECT_EQ(mismatches(1), 0);
    EXPECT_EQ(wns::snowmove_calls, before);
    EXPECT_EQ(wns_dosfree(seg, 0), 0) << "the block was already given back";
}

TEST(SaveSlotMemory, FailsWithoutFarMemoryAndLeavesTheScreen) {
    // A 25 by 80 screen needs 4000 bytes, or 251 paragraphs, and the arena has 200.
    pc::test::reset(with_arena(200));
    paint(1);
    EXPECT_EQ(wns_fsave(1), 0);
    EXPECT_EQ(fsave_seg[1], 0);
    EXPECT_EQ(fsave_ok[1], 0);
    EXPECT_EQ(mismatches(1), 0);
}

TEST(SaveSlotMemory, RefusesSlotsOutsideTheTable) {
    pc::test::reset();
    // Slots run from 0 to 9, so 10 and -1 are the nearest numbers outside on either side.
    EXPECT_EQ(wns_fsave(10), 0);
    EXPECT_EQ(wns_fsave(-1), 0);
    EXPECT_EQ(wns_frest(10), 0);
}

TEST(SaveSlotMemory, StaysInsideVideoMemoryWhenTheImageIsLarger) {
    pc::test::reset(on_adapter(Adapter::mono));
    wn_scrsize(50, 80); // 8000 bytes; the adapter has 4096
    uint8_t *video = pc::test::machine().at(0xB000, 0);
    ASSERT_EQ(wns_fsave(4), 1);
    // Marks the 4 KB after the adapter's memory once the save is done. A restore of all 8000 bytes
    // would run on to offset 0x1F3F and overwrite the marks.
    for (int off = 0x1000; off < 0x2000; ++off)
        video[off] = 0x5A;
    EXPECT_EQ(wns_frest(4), 1);
    for (int off = 0x1000; off < 0x2000; ++off)
        ASSERT_EQ(video[off], 0x5A) << off;
}

} // namespace
