// far_memory_test.cpp: the 1 MiB space (MK_FP, FP_SEG/FP_OFF, wrap-around, peek
// and poke) and the near heap's budget and fault injection.
#include <cstring>

#include "pc/dos_memory.h"
#include "pc_fixture.h"

namespace {

using FarMemory = PcTest;

TEST_F(FarMemory, SegmentAndOffsetNameOneAddressSpace) {
    auto *a = static_cast<uint8_t *>(MK_FP(0xB800, 0x0010));
    auto *b = static_cast<uint8_t *>(MK_FP(0xB801, 0x0000));
    EXPECT_EQ(a, b);
    EXPECT_EQ(MK_FP(0xFFFF, 0x0010), MK_FP(0x0000, 0x0000)); // wraps at 1 MiB
    pokew(0xB800, 0x10, 0x1E41);
    EXPECT_EQ(a[0], 0x41);
    EXPECT_EQ(a[1], 0x1E);
    EXPECT_EQ(peekb(0xB801, 0), 0x41);
    // A far move from the top of the space stays inside the machine's memory.
    memset(MK_FP(0xFFFF, 0x0000), 0x55, 0xFFFF);
}

TEST_F(FarMemory, FpSegAndFpOffGiveTheAddressBack) {
    struct Case {
        uint16_t seg, off;
    } cases[] = {{0xB800, 0x0000}, {0xB800, 0x0F9E}, {0xB000, 0x0042}, {0x0040, 0x006C},
                 {0x1234, 0x0000}, {0x9000, 0x0000}, {0xB800, 0xC738}}; // the end of a 255 x 100
                                                                        // screen, past 32 KiB
    for (const Case &c : cases) {
        void *p = MK_FP(c.seg, c.off);
        EXPECT_EQ(FP_SEG(p), c.seg) << std::hex << c.seg << ":" << c.off;
        EXPECT_EQ(FP_OFF(p), c.off) << std::hex << c.seg << ":" << c.off;
    }
    // The program's own variables get alias segments that lead back to them.
    int local = 0;
    static int in_data = 0;
    for (void *p : {static_cast<void *>(&local), static_cast<void *>(&in_data)}) {
        EXPECT_GE(FP_SEG(p), 0xD000);
        EXPECT_LE(FP_SEG(p), 0xEFFF);
        EXPECT_EQ(static_cast<void *>(MK_FP(FP_SEG(p), FP_OFF(p))), p);
    }
    EXPECT_EQ(FP_SEG(nullptr), 0);
}

TEST_F(FarMemory, TickCountReadsAreAliveOtherMemoryIsNot) {
    uint64_t t0 = pc::test::now_us();
    peekw(0x40, 0x6C);
    EXPECT_GT(pc::test::now_us(), t0);
    uint64_t t1 = pc::test::now_us();
    peekw(0x40, 0x50);
    peekw(0xB800, 0);
    EXPECT_EQ(pc::test::now_us(), t1);
}

using NearHeap = PcTest;

TEST_F(NearHeap, UnlimitedByDefault) {
    void *p = pc_malloc(1 << 20);
    ASSERT_NE(p, nullptr);
    pc_free(p);
    pc_free(nullptr);
}

TEST_F(NearHeap, BudgetCountsOutstandingBytes) {
    pc::test::heap_budget(1000);
    void *a = pc_malloc(600);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pc_malloc(401), nullptr);
    void *b = pc_malloc(400);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pc_malloc(1), nullptr);
    pc_free(a); // freeing gives the bytes back
    void *c = pc_calloc(60, 10);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(static_cast<uint8_t *>(c)[599], 0);
    pc_free(b);
    pc_free(c);
    pc::test::heap_budget(-1);
    void *big = pc_malloc(5000);
    EXPECT_NE(big, nullptr);
    pc_free(big);
}

TEST_F(NearHeap, FailsTheNthAllocationOnce) {
    pc::test::fail_allocation(3);
    void *a = pc_malloc(8), *b = pc_calloc(2, 4), *c = pc_malloc(8), *d = pc_malloc(8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    pc_free(a);
    pc_free(b);
    pc_free(d);
}

TEST_F(NearHeap, OverflowingCallocFails) {
    EXPECT_EQ(pc_calloc(size_t(1) << 40, size_t(1) << 40), nullptr);
}

} // namespace

namespace {

// A child program that ended without giving its DOS block back: the PC takes it
// back at the next interrupt call or poll, never when a pointer is made or a
// plain value read or written.
TEST_F(FarMemory, PointersAndPlainValuesLeaveAnEndedChildsBlocksAlone) {
    pc::Machine &m = pc::test::machine();
    const uint16_t parent = m.own_psp();
    m.dos_state().current_psp = uint16_t(parent + 1); // the child runs
    uint16_t seg = 0, error = 0, largest = 0;
    ASSERT_TRUE(m.dos_alloc(0x100, seg, error, largest));
    const uint16_t mcb = uint16_t(seg - 1);
    auto owner = [&] { return uint16_t(m.at(mcb, 1)[0] | m.at(mcb, 2)[0] << 8); };
    ASSERT_EQ(owner(), parent + 1);
    // ... and ended without freeing it (it crashed).
    void *p = MK_FP(seg, 0x10);
    EXPECT_EQ(FP_SEG(p), seg + 1);
    EXPECT_EQ(FP_OFF(p), 0);
    pokeb(0xB800, 0, 'x');
    pokew(0xB800, 2, 0x1F41);
    EXPECT_EQ(peekb(0xB800, 0), 'x');
    EXPECT_EQ(peekw(0xB800, 2), 0x1F41);
    EXPECT_EQ(m.current_psp(), parent + 1) << "making pointers reclaims nothing";
    EXPECT_EQ(owner(), parent + 1);
    REGS r{};
    r.h.ah = 0x0F;
    int86(0x10, &r, &r);
    EXPECT_EQ(m.current_psp(), parent) << "an interrupt call takes the PC back";
    EXPECT_EQ(owner(), 0) << "and frees the child's block";
}

} // namespace
