// screen_diff_test.cpp: a failing comparison of dumped screens names a side-by-side
// HTML page of the expected and actual screens, the differing cells marked, the
// cells left out of the comparison faded.
#include <gtest/gtest.h>

#include <regex>

#include "picture_support.h"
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

} // namespace
