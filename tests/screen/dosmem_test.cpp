// dosmem_test.cpp: far blocks from DOS memory, their sizes and failures, and the
// one-time near-heap probe.
#include <gtest/gtest.h>

#include "pc.h"
#include "pc_fixture.h"
#include "screen.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

// Paragraphs DOS gave the block at `seg` (its memory control block's size field).
uint16_t block_paragraphs(uint16_t seg) {
    return peekw(static_cast<uint16_t>(seg - 1), 3);
}

class FarBlock : public PcTest {};

TEST_F(FarBlock, AsksForOneParagraphMoreThanBytesOver16) {
    struct {
        unsigned bytes;
        uint16_t paragraphs;
    } cases[] = {{4000, 251}, {16, 2}, {15, 1}, {0, 1}, {6880, 431}, {0xFFEF, 0x0FFF}};
    for (const auto &c : cases) {
        uint16_t seg = 1, off = 1, ok = 1;
        ASSERT_EQ(wns_dosalloc(c.bytes, &seg, &off, &ok), 1) << c.bytes;
        EXPECT_NE(seg, 0);
        EXPECT_EQ(off, 0);
        EXPECT_EQ(ok, seg);
        EXPECT_EQ(block_paragraphs(seg), c.paragraphs) << c.bytes << " bytes";
        EXPECT_EQ(wns_dosfree(seg, off), 1);
    }
}

TEST_F(FarBlock, RefusesSizesWhoseRequestWouldWrapTo16Bits) {
    uint16_t seg = 1, off = 1, ok = 1;
    EXPECT_EQ(wns_dosalloc(0xFFF0, &seg, &off, &ok), 0);
    EXPECT_EQ(seg, 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(wns_dosalloc(70000, &seg, &off, &ok), 0);
}

TEST_F(FarBlock, FreeRejectsWhatDosDidNotGive) {
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(100, &seg, &off, &ok), 1);
    EXPECT_EQ(wns_dosfree(static_cast<uint16_t>(seg + 1), 0), 0);
    EXPECT_EQ(wns_dosfree(seg, 0), 1);
    EXPECT_EQ(wns_dosfree(seg, 0), 0) << "freed twice";
}

class FarBlockFull : public PcTest {
  protected:
    pc::test::Options options() const override { return with_arena(600); }
};

TEST_F(FarBlockFull, FailsWithThreeZerosWhenTheArenaIsFull) {
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    seg = off = ok = 7;
    EXPECT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 0);
    EXPECT_EQ(seg, 0);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(ok, 0);
}

// The probe is seen through the near heap's fault injection: an allocation made
// while the nth-allocation fault is armed either hits the fault or not.
TEST(HeapProbe, RunsOnceOnTheFirstFarAllocation) {
    pc::test::reset();
    EXPECT_EQ(heap_probed, 0);
    pc::test::fail_allocation(1);
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    EXPECT_EQ(heap_probed, 1);
    // The probe took the failing allocation (its pointer array) and no more.
    void *p = pc_malloc(16);
    EXPECT_NE(p, nullptr) << "the first allocation did not probe";
    pc_free(p);
    EXPECT_EQ(pc::test::heap_in_use(), 0u) << "the probe gives everything back";

    pc::test::fail_allocation(1);
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    p = pc_malloc(16);
    EXPECT_EQ(p, nullptr) << "a later allocation probed again";
    pc_free(p);
}

TEST(HeapProbe, RunsEvenWhenTheFirstAllocationFails) {
    pc::test::reset(with_arena(100)); // largest block below 64 KB: n wraps
    uint16_t seg, off, ok;
    EXPECT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 0);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_EQ(pc::test::heap_in_use(), 0u);
}

TEST(HeapProbe, StopsWhenTheNearHeapRefusesABlock) {
    pc::test::reset();
    pc::test::heap_budget(16 * 1024); // room for the array and a few 1 KB blocks
    uint16_t seg, off, ok;
    ASSERT_EQ(wns_dosalloc(4000, &seg, &off, &ok), 1);
    EXPECT_EQ(heap_probed, 1);
    EXPECT_EQ(pc::test::heap_in_use(), 0u);
}

} // namespace
