// extras_test.cpp: the mem.h, alloc.h, stdlib.h and string.h additions, and
// screen blocks: gettext, puttext and movetext round trips.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <alloc.h>
#include <climits>
#include <vector>
#include <conio.h>
#include <mem.h>
#include <stdlib.h>
#include <string.h>

using namespace pc::test;

namespace {

class Extras : public DosTest {};

TEST_F(Extras, NumberConversions) {
    struct Case {
        long value;
        int radix;
        const char *itoa_text, *ltoa_text;
    };
    // The -1 row shows the width of each type: itoa gets a 32-bit int and gives 8 digits, ltoa a
    // 64-bit long and gives 16. Only radix 10 writes a minus sign; radix 1 is out of range and
    // must leave an empty string.
    const Case cases[] = {
        {0, 10, "0", "0"},     {-1234, 10, "-1234", "-1234"},
        {255, 16, "ff", "ff"}, {-1, 16, "ffffffff", "ffffffffffffffff"},
        {5, 2, "101", "101"},  {35, 36, "z", "z"},
        {7, 1, "", ""},
    };
    char buf[80];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(itoa(int(c.value), buf, c.radix), c.itoa_text);
        EXPECT_STREQ(ltoa(c.value, buf, c.radix), c.ltoa_text);
    }
    // Above the largest signed 32-bit value, so a signed conversion on 32 bits would print a
    // minus.
    EXPECT_STREQ(ultoa(4000000000ul, buf, 10), "4000000000");
}

TEST_F(Extras, StringAdditions) {
    char s[] = "Hello, World";
    EXPECT_STREQ(strupr(s), "HELLO, WORLD");
    EXPECT_STREQ(strlwr(s), "hello, world");
    // The three calls work in place on the same array, so this one reverses the text strlwr has
    // just left.
    EXPECT_STREQ(strrev(s), "dlrow ,olleh");
    char one[] = "a", none[] = "";
    EXPECT_STREQ(strrev(one), "a");
    EXPECT_STREQ(strrev(none), "");
    EXPECT_EQ(stricmp("ABC", "abc"), 0);
    // Compared by raw codes, 'a' (61h) would come after 'A' (41h); with case folded, c against D
    // decides.
    EXPECT_LT(strcmpi("abc", "ABD"), 0);
    EXPECT_GT(stricmp("abcd", "ABC"), 0);
    EXPECT_EQ(strnicmp("HELLOx", "helloY", 5), 0);
    EXPECT_NE(strnicmp("HELLOx", "helloY", 6), 0);
    char far *d = static_cast<char *>(farmalloc(16));
    ASSERT_NE(d, nullptr);
    _fstrcpy(d, "far");
    EXPECT_EQ(_fstrlen(d), 3u);
    _fmemset(d, 'x', 2);
    // The r is left over from "far": _fmemset wrote only two bytes, and so does the _fmemcpy
    // below.
    EXPECT_EQ(_fmemcmp(d, "xxr", 3), 0);
    _fmemcpy(d, "ab", 2);
    EXPECT_EQ(memcmp(d, "abr", 3), 0);
    farfree(d);
}

TEST_F(Extras, RandomStaysInItsRange) {
    randomize();
    bool seen[7] = {};
    // With even draws, the chance that 500 of them miss a given value is (6/7)^500, about 10^-33,
    // so the check that all seven turn up does not fail by luck.
    for (int i = 0; i < 500; ++i) {
        int r = random(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        seen[r] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(random(0), 0);
}

TEST_F(Extras, MovesAndFreeMemory) {
    movedata(0x2000, 0, 0xB800, 0, 4);
    pokew(0x2000, 0, 0x2F41);
    // Offset 160 is 80 cells of two bytes, the start of row 1. The word holds the character 41h in
    // its low byte and the attribute 2Fh in its high one.
    movedata(0x2000, 0, 0xB800, 160, 2);
    EXPECT_EQ(cell(0, 1, 0), 0x2F41);
    char a[8] = "abcdefg";
    // The source comes first, unlike memmove. A plain forward byte copy would reread its own
    // output and give "abababg".
    movmem(a, a + 2, 4); // overlapping moves whole
    EXPECT_STREQ(a, "ababcdg");
    setmem(a, 3, 'z');
    EXPECT_STREQ(a, "zzzbcdg");
    unsigned long before = farcoreleft();
    EXPECT_GT(before, 500000ul);
    EXPECT_EQ(coreleft(), 0xFFF0u);
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = 0x1000; // 64 KiB from DOS
    int86(0x21, &r, &r);
    ASSERT_EQ(r.x.cflag, 0);
    // 1000h paragraphs are 65536 bytes; the other 16 are the paragraph DOS puts before a block to
    // describe it.
    EXPECT_EQ(farcoreleft(), before - 0x10000 - 16);
    void *p = farcalloc(10, 10);
    ASSERT_NE(p, nullptr);
    p = farrealloc(p, 1000);
    ASSERT_NE(p, nullptr);
    farfree(p);
}

TEST_F(Extras, ScreenBlocksRoundTrip) {
    // Letters with attributes 1 to 15: row 2, column 10 gets attribute 2 and 'M', 024Dh. No cell
    // can equal the blank 0720h used below.
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            set_cell(0, r, c, uint16_t((r * 3 + c) % 15 + 1) << 8 | ('A' + (r + c) % 26));
    uint16_t before[25][80];
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            before[r][c] = cell(0, r, c);
    // Corners count from 1 and are inclusive: columns 11 to 16 and rows 3 to 6 are 6 by 4 cells,
    // two bytes each, so byte 47 is the last cell's attribute.
    uint8_t block[4 * 6 * 2];
    ASSERT_EQ(gettext(11, 3, 16, 6, block), 1);
    EXPECT_EQ(block[0], before[2][10] & 0xFF);
    EXPECT_EQ(block[1], before[2][10] >> 8);
    EXPECT_EQ(block[47], before[5][15] >> 8);
    fill(0, 0x0720);
    ASSERT_EQ(puttext(11, 3, 16, 6, block), 1);
    for (int r = 2; r <= 5; ++r)
        for (int c = 10; c <= 15; ++c)
            EXPECT_EQ(cell(0, r, c), before[r][c]) << r << "," << c;
    EXPECT_EQ(cell(0, 2, 9), 0x0720);
    // Overlapping move, two cells right and one down.
    ASSERT_EQ(movetext(11, 3, 16, 6, 13, 4), 1);
    // Source and destination share rows 3 to 5, columns 12 to 15 (from 0), so a copy from the top
    // down would read cells it had already overwritten.
    for (int r = 3; r <= 6; ++r)
        for (int c = 12; c <= 17; ++c)
            EXPECT_EQ(cell(0, r, c), before[r - 1][c - 2]) << r << "," << c;
    // Off the screen or corners out of order: refused, nothing written.
    EXPECT_EQ(gettext(0, 1, 5, 5, block), 0);
    EXPECT_EQ(puttext(75, 1, 81, 2, block), 0);
    // Ten columns from 75 would end at column 84.
    EXPECT_EQ(movetext(1, 1, 10, 10, 75, 1), 0);
    EXPECT_EQ(puttext(5, 5, 4, 5, block), 0);
}

// movedata past the top of the 1 MiB wraps to 0000:0000 on both sides, as the
// PC's addresses do, and nothing behind the space is touched.
TEST_F(Extras, MovedataWrapsAtOneMebibyte) {
    uint8_t *mem = machine().mem();
    // Mixing in i >> 9 keeps the pattern from repeating every 256 bytes: 000h holds 0, 200h holds
    // 1.
    for (uint32_t i = 0; i < 0x100000; ++i)
        mem[i] = uint8_t(i ^ (i >> 9));
    std::vector<uint8_t> before(mem, mem + 0x100000);
    // The first 16 bytes fill the space to its top and the rest land from address 0. The length is
    // over 64 KiB, so the source must run on past its segment too.
    movedata(0x9000, 0, 0xF000, 0xFFF0, 0x20000); // to 0FFFF0h on, wrapping
    for (uint32_t i = 0; i < 0x20000; ++i)
        ASSERT_EQ(mem[(0xFFFF0 + i) & 0xFFFFF], before[0x90000 + i]) << i;
    // Eight bytes come from the top and eight from address 0, which the first move has changed, so
    // the check reads the live memory and not the snapshot.
    movedata(0xF000, 0xFFF8, 0x2000, 0, 0x10); // from 0FFFF8h on, wrapping
    for (uint32_t i = 0; i < 0x10; ++i)
        EXPECT_EQ(mem[0x20000 + i], mem[(0xFFFF8 + i) & 0xFFFFF]) << i;
    for (uint32_t i = 0; i < pc::kMemorySlack; ++i)
        ASSERT_EQ(mem[0x100000 + i], 0) << "behind the space at " << i;
}

// Blocks far off the screen, whose far corners would overflow an int: refused,
// nothing written.
TEST_F(Extras, ScreenBlocksFarOffTheScreenAreRefused) {
    fill(0, 0x1E41);
    struct Move {
        int left, top, right, bottom, destleft, desttop;
    };
    // A block 80 wide put at INT_MAX would end at INT_MAX + 79, and a left of INT_MIN overflows
    // the width itself. The 2 by 2 block at INT_MAX - 1 ends exactly on INT_MAX, so it must be
    // refused without any overflow to show it.
    const Move kMoves[] = {
        {1, 1, 80, 25, INT_MAX, 1},
        {1, 1, 80, 25, 1, INT_MAX},
        {1, 1, 80, 25, INT_MAX, INT_MAX},
        {1, 1, 80, 25, INT_MIN, 1},
        {1, 1, 80, 25, 1, INT_MIN},
        {2, 2, 3, 3, INT_MAX - 1, INT_MAX - 1},
        {1, 1, INT_MAX, 25, 1, 1},
        {INT_MIN, 1, 80, 25, 1, 1},
        {1, 1, 80, 25, 0, 1},
        {1, 1, 80, 25, 81, 26},
    };
    for (const Move &m : kMoves) {
        SCOPED_TRACE(testing::Message() << m.left << "," << m.top << "," << m.right << ","
                                        << m.bottom << " to " << m.destleft << "," << m.desttop);
        EXPECT_EQ(movetext(m.left, m.top, m.right, m.bottom, m.destleft, m.desttop), 0);
    }
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(cell(0, r, c), 0x1E41) << r << "," << c;
}

} // namespace
