// wide_screen_test.cpp: menus on a 132-column screen: a bar across the full width
// with an entry past column 80, a pulldown and a popup at the right edge.
#include "menu_fixture.h"

namespace {

constexpr int kAtrib = 0x70, kHatrib = 0x7F;
constexpr int kHiText = 0x07;

class WideMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        pc::test::set_screen(50, 132);
        ASSERT_EQ(wns_vidseg(), 0xB800);
        ASSERT_EQ(scr_cols, 132);
    }
};

TEST_F(WideMenuTest, ABarAcrossTheFullWidthReachesItsFarEntries) {
    PullTable bar(0, 2,
                  {{0, 0, " File ", 'F', 1, 'A', 1},
                   {0, 90, " Tools ", 'T', 1, 'A', 2},
                   {0, 125, " Help ", 'H', 1, 'A', 3}});
    ASSERT_EQ(wn_pmopn(NOBORDER, 0, 0, scr_cols, 1, kAtrib, kAtrib, kHatrib, bar.get(), 1), 1);
    for (int c = 0; c < 132; ++c)
        ASSERT_NE(pc::test::attr(0, c), 0x07) << "the bar covers column " << c;
    type("Left Enter"); // wraps from the first entry to the last, at columns 125-130
    EXPECT_EQ(wn_pmget(bar.get()), 3);
    expect_run(0, 125, " ", kHiText);
    EXPECT_EQ(chars(0, 125, 6), " Help ");
    EXPECT_EQ(pc::test::attr(0, 127), kHiText);
    type("\"t\"");
    EXPECT_EQ(wn_pmget(bar.get()), 2);
    EXPECT_EQ(chars(0, 90, 7), " Tools ");
    EXPECT_EQ(pc::test::attr(0, 92), kHiText);
    EXPECT_EQ(wn_pmcls(bar.get()), 1);
    for (int c = 0; c < 132; ++c)
        ASSERT_EQ(pc::test::cell(0, 0, c), 0x0720) << "the bar is gone at column " << c;
}

TEST_F(WideMenuTest, APulldownAtTheRightEdgeOpensAndGivesTheScreenBack) {
    const std::vector<uint16_t> before = [] {
        std::vector<uint16_t> v;
        for (int c = 100; c < 132; ++c)
            v.push_back(pc::test::cell(0, 5, c));
        return v;
    }();
    PullTable drop(0, 1,
                   {{0, 0, " Last one ", 'L', 1, 'A', 7}, {1, 0, " Other    ", 'O', 1, 'A', 8}});
    // Interior 10 wide at column 121: its frame ends at column 131, the last one.
    ASSERT_EQ(wn_pmopn(0, 4, 120, 10, 2, kAtrib, kAtrib, kHatrib, drop.get(), 1), 1);
    EXPECT_EQ(chars(5, 121, 10), " Last one ");
    EXPECT_EQ(pc::test::chr(5, 131), 0xBA) << "the right frame on the last column";
    type("Down Enter");
    EXPECT_EQ(wn_pmget(drop.get()), 8);
    EXPECT_EQ(wn_pmcls(drop.get()), 1);
    for (int c = 100; c < 132; ++c)
        EXPECT_EQ(pc::test::cell(0, 5, c), before[c - 100]) << "column " << c;
}

} // namespace
