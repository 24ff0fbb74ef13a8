// screen_diff_test.cpp: a failing comparison of dumped screens names a side-by-side
// HTML page of the expected and actual screens, the differing cells marked, the
// cells left out of the comparison faded.
#include <gtest/gtest.h>

#include <regex>

#include "picture_support.h"
#include "screen_diff.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;

demo::Screen blank_screen() {
    demo::Screen s;
    s.chars.assign(demo::kRows, std::string(demo::kCols, ' '));
    s.attrs.assign(demo::kRows, std::vector<uint8_t>(demo::kCols, 0x07));
    return s;
}

// The classes of every cell on the page, for the expected and the actual side.
std::vector<std::string> classes(const std::string &html) {
    std::vector<std::string> out;
    std::regex span(R"re(<span class="([^"]*)" title="\d+,\d+">)re");
    for (std::sregex_iterator it(html.begin(), html.end(), span), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

TEST(ScreenDiff, FailingComparisonWritesSideBySidePage) {
    demo::TempDir dir;
    setenv("WINLIB_DIFF_DIR", dir.path().c_str(), 1);
    demo::Screen expected = blank_screen(), actual = blank_screen();
    actual.chars[3][7] = 'X';
    actual.attrs[10][20] = 0x1E;
    actual.chars[0][0] = 'Q'; // inside the left-out rectangle: not a difference
    std::string d = demo::differences(expected, actual, {demo::Rect{0, 0, 1, 1}});
    unsetenv("WINLIB_DIFF_DIR");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(d, m, std::regex("picture: (\\S+\\.html)"))) << d;
    fs::path page = m[1].str();
    EXPECT_EQ(page.parent_path(), dir.path());
    std::vector<std::string> cells = classes(read_file(page));
    const size_t n = demo::kRows * demo::kCols;
    ASSERT_EQ(cells.size(), 2 * n);
    for (size_t side = 0; side < 2; ++side) {
        for (size_t i = 0; i < n; ++i) {
            int r = int(i) / demo::kCols, c = int(i) % demo::kCols;
            bool differs = (r == 3 && c == 7) || (r == 10 && c == 20);
            bool left_out = r <= 1 && c <= 1;
            const std::string &k = cells[side * n + i];
            EXPECT_EQ(k.find(" d") != std::string::npos, differs) << side << " " << r << "," << c;
            EXPECT_EQ(k.find(" x") != std::string::npos, left_out) << side << " " << r << "," << c;
        }
    }
    // The actual side shows the changed cell in its own colours.
    EXPECT_EQ(cells[n + 10 * demo::kCols + 20], "f14 b1 d");
    EXPECT_EQ(demo::differences(expected, expected), "");
}

TEST(ScreenDiff, FailingComparisonNamesTheFirstDifferingCellsAsText) {
    demo::TempDir dir;
    setenv("WINLIB_DIFF_DIR", dir.path().c_str(), 1);
    demo::Screen expected = blank_screen(), actual = blank_screen();
    actual.chars[3][7] = 'X';
    actual.chars[4][0] = char(0xC9); // a frame corner, shown as its UTF-8 character
    actual.chars[5][9] = char(0x07); // a control character is not written raw
    actual.attrs[10][20] = 0x1E;
    actual.chars[0][0] = 'Q'; // left out of the comparison
    const std::string all = demo::differences(expected, actual, {demo::Rect{0, 0, 1, 1}});
    const std::string first = demo::differences(expected, actual, {demo::Rect{0, 0, 1, 1}}, 2);
    unsetenv("WINLIB_DIFF_DIR");
    const std::string lines = "(3,7): expected ' ' 20/07, actual 'X' 58/07\n"
                              "(4,0): expected ' ' 20/07, actual '\u2554' C9/07\n"
                              "(5,9): expected ' ' 20/07, actual '?' 07/07\n"
                              "(10,20): expected ' ' 20/07, actual ' ' 20/1E\n";
    ASSERT_EQ(all.substr(0, lines.size()), lines) << all;
    EXPECT_TRUE(std::regex_match(all.substr(lines.size()), std::regex("picture: \\S+\\.html\n")))
        << all;
    // At most `limit` cells, then how many more, then the page.
    const std::string two = lines.substr(0, lines.find("(5,9)")) + "... 2 more\n";
    ASSERT_EQ(first.substr(0, two.size()), two) << first;
    EXPECT_EQ(first.compare(two.size(), 9, "picture: "), 0) << first;
}

TEST(ScreenDiff, AgreeingScreensGiveNoReportAndNoPage) {
    demo::TempDir dir;
    setenv("WINLIB_DIFF_DIR", dir.path().c_str(), 1);
    screendiff::Cells a(4 * 5, 0x0720), b = a;
    b[7] = 0x0741; // differs only where the mask leaves it out
    std::vector<bool> mask(a.size(), true);
    mask[7] = false;
    EXPECT_EQ(screendiff::report(a, a, 4, 5), "");
    EXPECT_EQ(screendiff::report(a, b, 4, 5, mask), "");
    EXPECT_EQ(screendiff::describe(a, b, 4, 5), "(1,2): expected ' ' 20/07, actual 'A' 41/07\n");
    unsetenv("WINLIB_DIFF_DIR");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

} // namespace
