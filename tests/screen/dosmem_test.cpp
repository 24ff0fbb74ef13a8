// dosmem_test.cpp: far blocks from DOS memory, their sizes and failures, and the
// one-time near-heap probe.
#include <vector>

#include <gtest/gtest.h>

#include "winlib/pc.h"
#include "pc_fixture.h"
#include "winlib/screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

// Paragraphs DOS gave the block at `seg` (its memory control block's size field).
uint16_t block_paragraphs(uint16_t seg) {
    // The control block is the single paragraph just before the memory it describes, with the size
    // word at offset 3. The cast brings seg - 1, computed as int, back to a 16-bit segment.
    return peekw(static_cast<uint16_t>(seg - 1), 3);
}

class FarBlock : public PcTest {};

TEST_F(FarBlock, AsksForOneParagraphMoreThanBytesOver16) {
    // The request is bytes / 16 + 1, without rounding: 4000 / 16 + 1 = 251, while 16 asks for 2
    // although 1 would hold it, and 0 still asks for 1. 0xFFEF is the largest size accepted.
    struct {
        unsigned bytes;
        uint16_t paragraphs;
    } cases[] = {{4000, 251}, {16, 2}, {15, 1}, {0, 1}, {6880, 431}, {0xFFEF, 0x0FFF}};
    for (const auto &c : cases) {
        // Non-zero starting values show that the call itself stores the zero offset.
        uint16_t seg = 1, off = 1, ok = 1;
        ASSERT_EQ(wns_dosalloc(c.bytes, &seg, &off, &ok), 1) << c.bytes;
        EXPECT_NE(seg, 0);
        EXPECT_EQ(off, 0);
        EXPECT_EQ(ok, seg);
        EXPECT_EQ(block_paragraphs(seg), c.paragraphs) << c.bytes << " bytes";
        // Freed on each pass, so the sizes do not add up in the arena.
        EXPECT_EQ(wns_dosfree(seg, off), 1);
    }
}

TEST_F(FarBlock, RefusesSizesWhoseRequestWouldWrapTo16Bits) {
    uint16_t seg = 1, off = 1, ok = 1;
    // 0xFFF0 + 16 is 0x10000, which is 0 in 16 bits, so this is the first size refused.
    EXPECT_EQ(wns_dosalloc(0xFFF0, &seg, &off, &ok), 0);
    EXPECT_EQ(seg, 0);
    EXPECT_EQ(ok, 0);
    // Cut to 16 bits, 70000 would be 4464 and would succeed; the full value has to be tested.
    EXPECT_EQ(wns_dosalloc(70000, &seg, &off, &ok), 0);
}

TEST_F(FarBlock, FreeRejectsWhatDosDidNotGive) {
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(100, &seg, &off, &ok), 1);
    // One paragraph into the block is memory DOS gave out, but not the start of a block, so it
    // cannot be freed.
    EXPECT_EQ(wns_dosfree(static_cast<uint16_t>(seg + 1), 0), 0);
    EXPECT_EQ(wns_dosfree(seg, 0), 1);
    EXPECT_EQ(wns_dosfree(seg, 0), 0) << "freed twice";
}

class FarBlockFull : public PcTest {
  protected:
    // The arena is counted in paragraphs. Each 4000-byte block takes 251 and one for its control
    // block, so two use 504 of 600 and the third does not fit.
    pc::test::Options options() const override { return with_arena(600); }
};

TEST_F(FarBlockFull, FailsWithThreeZerosWhenTheArenaIsFull) {
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    // Overwrites the results of the second success, so the zeros below must come from the failing
    // call.
    seg = off = ok = 7;
    EXPECT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 0);
    EXPECT_EQ(seg, 0);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(ok, 0);
}

// Paragraph counts of the DOS allocation requests made since recording started.
std::vector<uint16_t> dos_requests() {
    std::vector<uint16_t> out;
    for (const pc::test::Call &c : pc::test::calls_of(0x21, 0x48))
        out.push_back(c.in.x.bx);
    return out;
}

TEST(HeapProbe, RunsOnceOnTheFirstFarAllocation) {
    pc::test::reset();
    // Recording starts before the first allocation, so that the probe's own DOS request is caught
    // as well.
    pc::test::record_calls(true);
    EXPECT_EQ(heap_probed, 0);
    uint16_t seg, off, ok;
    const unsigned long before = pc::test::heap_allocations();
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_GT(pc::test::heap_allocations() - before, 100u) << "the near heap was grown";
    EXPECT_EQ(pc::test::heap_in_use(), 0u) << "the probe gives everything back";
    ASSERT_EQ(wns_dosalloc(16, &seg, &off, &ok), 1);
    // Taken after the probe is over; the next far allocation must leave the near-heap count where
    // it is.
    const unsigned long after = pc::test::heap_allocations();
    ASSERT_EQ(wns_dosalloc(16, &seg, &off, &ok), 1);
    EXPECT_EQ(pc::test::heap_allocations(), after);
    // The probe's request for 0xFFFE paragraphs comes first and once; then 251 for 4000 bytes and
    // 2 for each 16.
    EXPECT_EQ(dos_requests(), (std::vector<uint16_t>{0xFFFE, 251, 2, 2}));
}

TEST(HeapProbe, CountsAsDoneWhenItsPointerArrayIsRefused) {
    pc::test::reset();
    // The first near-heap allocation is the probe's pointer array. The far block comes from DOS,
    // so it succeeds all the same.
    pc::test::fail_allocation(1);
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_EQ(pc::test::heap_allocations(), 0u) << "no blocks without the array";
}

TEST(HeapProbe, RunsEvenWhenTheFirstAllocationFails) {
    pc::test::reset(with_arena(100)); // largest block below 64 KB: n wraps
    pc::test::record_calls(true);
    uint16_t seg, off, ok;
    EXPECT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 0);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_EQ(pc::test::heap_in_use(), 0u);
    EXPECT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 0);
    // Both attempts ask for 251 paragraphs and fail, but only the first is preceded by the probe:
    // a failed allocation does not make it run again.
    EXPECT_EQ(dos_requests(), (std::vector<uint16_t>{0xFFFE, 251, 251}));
}

TEST(HeapProbe, StopsWhenTheNearHeapRefusesABlock) {
    pc::test::reset();
    pc::test::heap_budget(16 * 1024); // room for the array and a few 1 KB blocks
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_GE(pc::test::heap_allocations(), 5u);
    // With 1 KB blocks, a 16 KB budget allows at most 16 allocations, so the probe must stop at
    // the first refusal and still free what it got.
    EXPECT_LE(pc::test::heap_allocations(), 16u);
    EXPECT_EQ(pc::test::heap_in_use(), 0u);
}

} // namespace
