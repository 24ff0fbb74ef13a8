// viewer_malformed_test.cpp: help files outside the format's limits: too many
// entries, over-long lines, over-full pages and topics, missing ends, offsets out of
// the file, binary bytes. Each gives a defined picture and nothing outside a buffer.
#include <gtest/gtest.h>

#include "winlib/help.h"
#include "viewer_fixture.h"

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 23;

class HelpMalformed : public HelpViewerTest {
  protected:
    // Help window at (0, 0) with a 30-column interior: row r is screen row r + 1.
    void init(int width = kWidth, int height = kHeight) {
        ASSERT_EQ(wn_hlinit(0, 0, width, height, 0x17, 0x17, "t"), 1);
        width_ = width;
    }
    std::string row(const Shown &s, int r) const { return s.text(r + 1, 1, width_); }
    std::string pad(std::string s) const {
        s.resize(width_, ' ');
        return s;
    }
    static std::string prompt_start(const Shown &s) { return s.text(23, 1, 5); }
    int width_ = kWidth;
};

TEST_F(HelpMalformed, EntriesPastThe255thAreIgnored) {
    std::string ndx, hlp;
    for (int i = 1; i <= 300; ++i) {
        const std::string key = "%k" + std::to_string(i) + "%";
        hlp += key + "\n";
        ndx += key + "\n" + std::to_string(hlp.size()) + "\n";
        hlp += "topic " + std::to_string(i) + "\n*END*\n";
    }
    write_file("t.ndx", ndx);
    write_file("t.hlp", hlp);
    init();
    keys("Esc Esc Esc");
    EXPECT_EQ(wn_help("%k255%"), 1);
    EXPECT_EQ(wn_help("%k256%"), 0);
    EXPECT_EQ(wn_help("%k300%"), 0);
    const auto s = shown();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(row(s[0], 0), pad("topic 255"));
    EXPECT_EQ(row(s[1], 0), pad(" Sorry... No info on %k256%"));
}

TEST_F(HelpMalformed, OverLongIndexLinesAreCutAndTheirRestSkipped) {
    const std::string hlp = "%long%\nthe long key\n*END*\n%fake%\nnot indexed\n*END*\n";
    write_file("t.hlp", hlp);
    // A comment whose tail looks like a key line, and a key line of 40 characters:
    // the rest of each is skipped, not read as a line of its own.
    write_file("t.ndx", std::string(30, '#') + "%ghost%\n" +
                            "%abcdefghijklmnopqrstuvwxyz0123456789%\n" +
                            "7\n%fake%garbage-that-overflows-the-key-buffer-xxxxxxxx\n" +
                            std::string(200, ' ') + "%x%\n");
    init();
    keys("Esc Esc Esc Esc");
    EXPECT_EQ(wn_help("%abcdefghijklmnopqrstuvw"), 1); // the first 24 characters match
    EXPECT_EQ(wn_help("%abcdefghijklmnopqrstuvwx"), 0);
    // The second key's offset line is 200 blanks and "%x%": cut, it reads as 0.
    EXPECT_EQ(wn_help("%fake%garbage"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(row(s[0], 0), pad("the long key"));
    EXPECT_EQ(row(s[2], 0), pad("%long%"));
    EXPECT_EQ(wn_help("%ghost%"), 0);
}

TEST_F(HelpMalformed, KeyLineWithoutOffsetLineAtTheEndIsNoEntry) {
    write_file("t.hlp", "%a%\nA\n*END*\n");
    write_file("t.ndx", "%a%\n4\n%b%\n");
    init();
    keys("Esc Esc");
    EXPECT_EQ(wn_help("%b%"), 0);
    EXPECT_EQ(wn_help("%a%"), 1);
}

TEST_F(HelpMalformed, CrLfIndexStillMatchesKeysByPrefix) {
    write_file("t.hlp", "%a%\r\nfrom dos\r\n*END*\r\n");
    write_file("t.ndx", "%a%\r\n5\r\n");
    init();
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    EXPECT_EQ(row(shown()[0], 0), pad("from dos"));
}

TEST_F(HelpMalformed, OverFullPageGoesOnWithTheNextPage) {
    // Height 5: a page holds 6 lines; the 7th starts the next page.
    std::string hlp = "%a%\n";
    for (int i = 1; i <= 14; ++i)
        hlp += "line " + std::to_string(i) + "\n";
    write_help({{"%a%", 4}}, hlp + "*END*\n");
    init(kWidth, 5);
    keys("Enter Enter PgUp Enter Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 5u);
    const int firsts[] = {1, 7, 13, 7, 13};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row(s[i], 0), pad("line " + std::to_string(firsts[i]))) << i;
        EXPECT_EQ(s[i].chr(6, 0), 0xC8) << i; // the window's last row is row 4
    }
    EXPECT_EQ(row(s[2], 2), pad("")); // the short last page was shown on a cleared window
}

TEST_F(HelpMalformed, TopicStopsAtTheLimitOfPages) {
    std::string hlp = "%a%\n";
    for (int i = 1; i <= 300; ++i)
        hlp += "page " + std::to_string(i) + "\n.cp\n";
    write_help({{"%a%", 4}}, hlp + "*END*\n");
    init(78);
    std::string script;
    for (int i = 0; i < 260; ++i)
        script += "Enter ";
    keys(script);
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), static_cast<size_t>(HELP_MAX_PAGES));
    EXPECT_EQ(row(s[254], 0), pad("page 255"));
    EXPECT_EQ(s[254].text(23, 1, 12), " End of help");
    EXPECT_EQ(s[253].text(23, 1, 12), " Esc to quit");
    EXPECT_EQ(pc::test::script_remaining(), 5u);
}

TEST_F(HelpMalformed, TopicWithoutEndStopsAtTheEndOfTheFile) {
    write_help({{"%a%", 4}}, "%a%\nfirst\n.cp\nlast line");
    init(78);
    keys("Enter Enter Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[1], 0), pad("last line"));
    EXPECT_EQ(s[1].text(23, 1, 12), " End of help");
}

struct OffsetCase {
    const char *name;
    std::string offset_line;
};

void PrintTo(const OffsetCase &c, std::ostream *os) {
    *os << c.name;
}

class HelpBadOffset : public HelpMalformed, public testing::WithParamInterface<OffsetCase> {};

TEST_P(HelpBadOffset, ShowsAnEmptyTopic) {
    write_file("t.hlp", "%a%\nsome text\n*END*\n");
    write_file("t.ndx", "%a%\n" + GetParam().offset_line + "\n");
    init(78);
    keys("Enter Enter");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    for (int r = 0; r < 22; ++r)
        EXPECT_EQ(row(s[0], r), pad("")) << r;
    EXPECT_EQ(s[0].text(23, 1, 12), " End of help");
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, HelpBadOffset,
    testing::Values(OffsetCase{"PastTheEnd", "5000"}, OffsetCase{"Negative", "-12"},
                    OffsetCase{"AtTheEnd", "20"}, OffsetCase{"Huge", "99999999999999999999999999"},
                    OffsetCase{"HugeNegative", "-99999999999999999999999999"}),
    [](const testing::TestParamInfo<OffsetCase> &info) { return info.param.name; });

TEST_F(HelpMalformed, OffsetLineIsReadAsAtolReadsIt) {
    write_file("t.hlp", "%a%\nskipped\nshown\n*END*\n");
    write_file("t.ndx", "%a%\n \t +12 bytes in\n");
    init();
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    EXPECT_EQ(row(shown()[0], 0), pad("shown"));
}

TEST_F(HelpMalformed, LongLinesComeInPiecesOfWidthPlusOne) {
    std::string line;
    for (int i = 0; i < 100; ++i)
        line += static_cast<char>('A' + i % 26);
    write_help({{"%a%", 4}},
               "%a%\n" + line + "\n" + std::string(kWidth + 1, 'x') + "\r\n" + "after\n*END*\n");
    init();
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    // 100 characters: pieces of 31 (shown cut to 30), 31, 31 and 7.
    EXPECT_EQ(row(s[0], 0), line.substr(0, 30));
    EXPECT_EQ(row(s[0], 1), line.substr(31, 30));
    EXPECT_EQ(row(s[0], 2), line.substr(62, 30));
    EXPECT_EQ(row(s[0], 3), pad(line.substr(93)));
    // A line of exactly width + 1 characters is one row, its CR LF no extra row.
    EXPECT_EQ(row(s[0], 4), std::string(kWidth, 'x'));
    EXPECT_EQ(row(s[0], 5), pad("after"));
}

TEST_F(HelpMalformed, MarkersCountOnlyAtTheStartOfALine) {
    // ".cp" in the middle of a long line, where a piece starts, is text; a long
    // marker line is skipped whole, so the next page starts on the line after it.
    const std::string filler(kWidth + 1, '-');
    write_help({{"%a%", 4}}, "%a%\n" + filler + ".cp not a break\n.cp" + std::string(100, '=') +
                                 "\nsecond page\n*END*\n");
    init();
    keys("Enter Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[0], 1), pad(".cp not a break"));
    EXPECT_EQ(row(s[1], 0), pad("second page"));
    EXPECT_EQ(s[1].text(23, 1, 12), " End of help");
}

TEST_F(HelpMalformed, APageCutInsideALineGoesOnWithTheRestOfThatLine) {
    // Height 2: a page holds 3 lines. A long line fills the page with its first three
    // pieces; the piece that starts the next page begins like a marker but is text.
    const std::string piece(kWidth + 1, '-');
    write_help({{"%a%", 4}}, "%a%\n" + piece + piece + piece + ".cp rest of it\nnext\n*END*\n");
    init(kWidth, 2);
    keys("Enter Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(row(s[0], 0), std::string(kWidth, '-'));
    EXPECT_EQ(row(s[1], 0), pad(".cp rest of it"));
    EXPECT_EQ(row(s[1], 1), pad("next"));
}

TEST_F(HelpMalformed, BinaryBytesAreShownOrCutWithoutHarm) {
    std::string hlp = "%a%\n";
    hlp += std::string("ab\0cd\n", 6);  // a NUL ends the row's text
    hlp += "\x01\x7F\xFF\xB0 glyphs\n"; // other bytes are glyphs
    hlp += "lone\rreturns\r\n";         // carriage returns are dropped
    hlp += std::string(5000, '\xDB') + "\n";
    hlp += "*END*\n";
    write_help({{"%a%", 4}}, hlp);
    init();
    keys("Esc");
    EXPECT_EQ(wn_help("%a%"), 1);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(row(s[0], 0), pad("ab"));
    EXPECT_EQ(row(s[0], 1), pad("\x01\x7F\xFF\xB0 glyphs"));
    EXPECT_EQ(row(s[0], 2), pad("lonereturns"));
    EXPECT_EQ(row(s[0], 3), std::string(kWidth, '\xDB'));
}

TEST_F(HelpMalformed, EmptyAndBinaryIndexFilesLoadWithoutEntries) {
    write_help({{"%a%", 4}}, "%a%\ntext\n*END*\n");
    init();
    for (const std::string &ndx :
         {std::string(), std::string("\0\0\0%\0\n\n", 7), std::string(3000, '\xFF')}) {
        write_file("t.ndx", ndx);
        EXPECT_EQ(wn_help("t"), 1);
        keys("Esc");
        EXPECT_EQ(wn_help("%a%"), 0);
    }
}

} // namespace
