// dos_memory_test.cpp: the DOS arena through int 21h AH 48h/49h: first fit, the
// error answers, joining of freed neighbours, control blocks in memory.
#include "pc_fixture.h"
#include "test_util.h"

namespace {

constexpr uint32_t kArena = 0x100; // paragraphs, the first control block included

class DosMemory : public PcTest {
  protected:
    pc::test::Options options() const override {
        pc::test::Options o;
        o.arena_paragraphs = kArena;
        return o;
    }
    static REGS alloc(uint16_t paragraphs) {
        REGS r{};
        r.x.bx = paragraphs;
        return call(0x21, 0x48, r);
    }
    static REGS release(uint16_t seg) {
        REGS r{};
        r.h.ah = 0x49;
        SREGS s{};
        s.es = seg;
        int86x(0x21, &r, &r, &s);
        return r;
    }
    static uint16_t largest() {
        REGS r = alloc(0xFFFF);
        EXPECT_TRUE(r.x.cflag);
        return r.x.bx;
    }
};

TEST_F(DosMemory, FailureAnswersEightWithTheLargestBlock) {
    REGS r = alloc(0xFFFE);
    EXPECT_TRUE(r.x.cflag);
    EXPECT_EQ(r.x.ax, 8);
    EXPECT_EQ(r.x.bx, kArena - 1);
    REGS a = alloc(0x10);
    ASSERT_FALSE(a.x.cflag);
    EXPECT_EQ(largest(), kArena - 1 - 0x11);
    // Exactly the largest block still fits; one paragraph more does not.
    uint16_t l = largest();
    EXPECT_TRUE(alloc(uint16_t(l + 1)).x.cflag);
    EXPECT_FALSE(alloc(l).x.cflag);
    EXPECT_EQ(largest(), 0);
}

TEST_F(DosMemory, FirstFitReusesTheFirstHoleBigEnough) {
    uint16_t a = alloc(0x10).x.ax, b = alloc(0x20).x.ax, c = alloc(0x10).x.ax;
    EXPECT_EQ(b, a + 0x11);
    EXPECT_EQ(c, b + 0x21);
    ASSERT_FALSE(release(a).x.cflag);
    ASSERT_FALSE(release(b).x.cflag);
    // The freed neighbours a and b are one hole of 0x32 paragraphs now.
    EXPECT_EQ(alloc(0x30).x.ax, a);
    ASSERT_FALSE(release(a).x.cflag);
    EXPECT_EQ(alloc(0x08).x.ax, a);        // first fit: the hole at the start
    EXPECT_EQ(alloc(0x08).x.ax, a + 0x09); // the rest of that hole
    EXPECT_EQ(alloc(0x40).x.ax, c + 0x11); // too big for the hole: after c
}

TEST_F(DosMemory, BlocksCarryRealControlBlocks) {
    uint16_t a = alloc(0x10).x.ax;
    const uint8_t *mcb = static_cast<const uint8_t *>(MK_FP(a - 1, 0));
    EXPECT_EQ(mcb[0], 'M');
    EXPECT_NE(mcb[1] | mcb[2] << 8, 0); // owned
    EXPECT_EQ(mcb[3] | mcb[4] << 8, 0x10);
    const uint8_t *rest = static_cast<const uint8_t *>(MK_FP(a + 0x10, 0));
    EXPECT_EQ(rest[0], 'Z');
    EXPECT_EQ(rest[1] | rest[2] << 8, 0); // free
    EXPECT_EQ(rest[3] | rest[4] << 8, kArena - 1 - 0x11);
}

TEST_F(DosMemory, FreeingWhatIsNotABlockStartAnswersNine) {
    uint16_t a = alloc(0x10).x.ax;
    const uint16_t bad[] = {uint16_t(a + 1), uint16_t(a - 1), 0x1234, 0xB800, 0};
    for (uint16_t seg : bad) {
        REGS r = release(seg);
        EXPECT_TRUE(r.x.cflag) << std::hex << seg;
        EXPECT_EQ(r.x.ax, 9) << std::hex << seg;
    }
    EXPECT_FALSE(release(a).x.cflag);
    REGS twice = release(a);
    EXPECT_TRUE(twice.x.cflag);
    EXPECT_EQ(twice.x.ax, 9);
}

TEST_F(DosMemory, AllFreedGivesTheWholeArenaBack) {
    uint16_t segs[7];
    for (uint16_t &s : segs)
        s = alloc(0x20).x.ax;
    EXPECT_TRUE(alloc(0x20).x.cflag);
    const int order[] = {3, 0, 6, 5, 1, 4, 2};
    for (int i : order)
        ASSERT_FALSE(release(segs[i]).x.cflag);
    EXPECT_EQ(largest(), kArena - 1);
}

TEST_F(DosMemory, BrokenArenaAnswersSeven) {
    uint16_t a = alloc(0x10).x.ax;
    pokeb(uint16_t(a - 1), 0, 'X');
    REGS r = alloc(0x10);
    EXPECT_TRUE(r.x.cflag);
    EXPECT_EQ(r.x.ax, 7);
    EXPECT_EQ(release(a).x.ax, 7);
}

TEST(DosMemoryDefault, ConventionalMemoryIsAboutSixHundredKilobytes) {
    pc::test::reset();
    REGS r{};
    r.x.bx = 0xFFFF;
    r = call(0x21, 0x48, r);
    EXPECT_TRUE(r.x.cflag);
    EXPECT_EQ(r.x.bx, pc::kDefaultArenaParagraphs - 1);
    // The arena ends where conventional memory ends, at A000h.
    r.x.bx = r.x.bx;
    REGS all = call(0x21, 0x48, r);
    ASSERT_FALSE(all.x.cflag);
    EXPECT_EQ(all.x.ax + r.x.bx, 0xA000);
}

} // namespace
