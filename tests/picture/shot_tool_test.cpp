// shot_tool_test.cpp: winlib-shot's command line: every screen numbered or the
// one chosen, and bad dumps refused with a message, status 1 and no file left.
#include <gtest/gtest.h>

#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;

// A well-formed dump of three screens (the test screen, numbered 1 to 3).
std::string three_screens() {
    std::string one = test_dump(25, 0, 0, false);
    std::string out;
    // The first five characters, "=== 1", give way to the new number, so the copies differ only in
    // their headers: "=== 2", then the rest of the original.
    for (int n = 1; n <= 3; ++n)
        out += "=== " + std::to_string(n) + one.substr(5);
    return out;
}

std::vector<std::string> files_in(const fs::path &dir) {
    std::vector<std::string> names;
    for (auto &e : fs::directory_iterator(dir))
        names.push_back(e.path().filename());
    // Directory order is unspecified, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShotTool, WritesEveryScreenNumberedOrTheOneChosen) {
    demo::TempDir dir;
    write_file(dir.path() / "dump", three_screens());
    // With neither --screen nor --last, each screen gets its own file, the number put before the
    // extension: all.svg becomes all-1.svg to all-3.svg.
    ASSERT_EQ(run_shot({dir.path() / "dump", dir.path() / "all.svg"}), 0);
    ASSERT_EQ(run_shot({"--screen", "2", dir.path() / "dump", dir.path() / "two.png"}), 0);
    ASSERT_EQ(run_shot({"--last", dir.path() / "dump", dir.path() / "last.html"}), 0);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"all-1.svg", "all-2.svg", "all-3.svg",
                                                              "dump", "last.html", "two.png"}));
    std::string err;
    // A screen number the dump does not have gives status 1, while a wrong extension or scale
    // below gives status 2. Both x.png runs must leave no file, which the last line checks.
    EXPECT_EQ(run_shot({"--screen", "4", dir.path() / "dump", dir.path() / "x.png"}, &err), 1);
    EXPECT_NE(err.find("has 3 screens"), std::string::npos) << err;
    EXPECT_EQ(run_shot({dir.path() / "dump", dir.path() / "x.gif"}, &err), 2);
    EXPECT_NE(err.find(".png, .html or .svg"), std::string::npos) << err;
    EXPECT_EQ(run_shot({"--scale", "9", dir.path() / "dump", dir.path() / "x.png"}, &err), 2);
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

// Bad dumps, each made from a good one, and what the message says.
struct Bad {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*make)(const std::string &good);
    const char *says;
};

std::string replace_line(const std::string &text, int line, const std::string &with) {
    size_t at = 0;
    for (int i = 0; i < line; ++i)
        at = text.find('\n', at) + 1;
    return text.substr(0, at) + with + text.substr(text.find('\n', at));
}

const Bad kBad[] = {
    {"not_a_dump", [](const std::string &) { return std::string("hello\nworld\n"); },
     "not a screen dump"},
    {"empty", [](const std::string &) { return std::string(); }, "not a screen dump"},
    {"binary", [](const std::string &) { return std::string("=== 1 key\n\xff\xfe\x01\n", 14); },
     "not a line of screen text"},
    {"carriage_returns",
     [](const std::string &g) {
         std::string out;
         for (char c : g)
             out += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return out;
     },
     "not a line of screen text"},
    {"cut_mid_line", [](const std::string &g) { return g.substr(0, g.size() / 2); }, "cut short"},
    {"cut_in_attributes",
     [](const std::string &g) { return g.substr(0, g.rfind('\n', g.size() - 2) + 1); },
     "attributes are cut short"},
    {"cut_in_text",
     [](const std::string &g) {
         size_t at = 0;
         for (int i = 0; i < 11; ++i) // the header and 10 of the 25 lines
             at = g.find('\n', at) + 1;
         return g.substr(0, at) + g;
     },
     "a screen of 10 lines"},
    {"short_text_line", [](const std::string &g) { return replace_line(g, 5, "short"); },
     "a line of 5 characters"},
    {"short_attribute_line", [](const std::string &g) { return replace_line(g, 30, "0707"); },
     "attribute line of 4 digits"},
    {"bad_hex",
     [](const std::string &g) { return replace_line(g, 30, "G7" + std::string(158, '0')); },
     "not a hex attribute"},
    {"header_size_disagrees",
     [](const std::string &g) { return "=== 1 key cursor=0,0 rows=24" + g.substr(g.find('\n')); },
     "does not match"},
    {"second_screen_without_attributes",
     [](const std::string &g) { return g + g.substr(0, g.find("--- attributes")); },
     "without its attributes"},
    // A dump with a line after its last screen (`{ cat d; echo; }`).
    {"blank_line_after_screen", [](const std::string &g) { return g + "\n"; }, "starts no screen"},
    {"short_line_after_screen", [](const std::string &g) { return g + "ab\n"; },
     "starts no screen"},
    // Past the longest line of any screen (a 1024-pixel graphics row of runs: 3072).
    {"line_longer_than_a_screen",
     [](const std::string &g) { return replace_line(g, 3, std::string(4000, 'x')); },
     "longer than any screen's"},
    {"header_size_in_cols_x_rows_disagrees",
     [](const std::string &g) { return "=== 1 key size=25x80" + g.substr(g.find('\n')); },
     "does not match"},
    {"more_lines_than_any_screen",
     [](const std::string &) {
         std::string d = "=== 1 key\n";
         for (int i = 0; i < 101; ++i)
             d += std::string(80, 'x') + "\n";
         return d;
     },
     "more than 100 lines"},
};

class BadDump : public ::testing::TestWithParam<Bad> {};

// Runs each bad dump against all three picture formats, since a refusal must not depend on the
// kind of output asked for.
TEST_P(BadDump, IsRefusedAndNoFileIsLeft) {
    demo::TempDir dir;
    std::string good = test_dump(25, 0, 0, false);
    write_file(dir.path() / "dump", GetParam().make(good));
    for (const char *out : {"p.png", "p.html", "p.svg"}) {
        std::string err;
        EXPECT_EQ(run_shot({"--last", dir.path() / "dump", dir.path() / out}, &err), 1) << out;
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(err.rfind("winlib-shot: ", 0), 0u) << err;
        EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
        // The first newline must also be the last character, which rules out a second line of
        // message.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    // The directory held only the dump before the runs, so any other name would be a picture begun
    // and left behind.
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"dump"});
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDump, ::testing::ValuesIn(kBad),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ShotTool, MissingDumpAndUnwritableOutputAreRefused) {
    demo::TempDir dir;
    std::string err;
    EXPECT_EQ(run_shot({dir.path() / "none", dir.path() / "p.png"}, &err), 1);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
    write_file(dir.path() / "dump", test_dump(25, 0, 0, false));
    // The dump is good here and the directory no/such does not exist, so only the writing can
    // fail.
    EXPECT_EQ(run_shot({"--last", dir.path() / "dump", dir.path() / "no/such/p.png"}, &err), 1);
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    // Also shows that the tool did not create the missing directory on the way to failing.
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"dump"});
}

// Header sizes as the library writes them (size=COLSxROWS, the VESA and fit
// screens) and as ROWS,COLS, each read back into a picture of that size.
TEST(ShotTool, ReadsTheSizeInEitherOrder) {
    struct Size {
        const char *word;
        int rows, cols;
    };
    const Size kSizes[] = {{"size=132x60", 60, 132},
                           {"size=60,132", 60, 132},
                           {"size=80x60", 60, 80},
                           {"size=255x100", 100, 255},
                           {"rows=43 cols=132", 43, 132}};
    for (const Size &k : kSizes) {
        demo::TempDir dir;
        std::string dump = std::string("=== 1 key cursor=0,0 ") + k.word + "\n";
        for (int r = 0; r < k.rows; ++r)
            dump += std::string(size_t(k.cols), char('A' + r % 26)) + "\n";
        write_file(dir.path() / "dump", dump);
        std::string err;
        ASSERT_EQ(run_shot({"--last", dir.path() / "dump", dir.path() / "p.png"}, &err), 0)
            << k.word << ": " << err;
        Image img;
        ASSERT_TRUE(decode_png(dir.path() / "p.png", img));
        EXPECT_EQ(img.width, k.cols * 8) << k.word;
        EXPECT_EQ(img.height % k.rows, 0) << k.word;
    }
}

// Inputs that never end or hold one endless line are refused while they are
// read, with a one-line message, before they take the memory they would need.
TEST(ShotTool, EndlessInputIsRefusedWhileReading) {
    demo::TempDir dir;
    std::string err;
    EXPECT_EQ(run_shot({"--last", "/dev/zero", dir.path() / "a.png"}, &err), 1);
    EXPECT_NE(err.find("longer than any screen's"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    // Many empty lines: refused at the first that starts no screen.
    write_file(dir.path() / "newlines", "=== 1 key\n" + std::string(size_t(8) << 20, '\n'));
    EXPECT_EQ(run_shot({"--last", dir.path() / "newlines", dir.path() / "a.png"}, &err), 1);
    EXPECT_NE(err.find("line 2:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "a.png"));
}

// An output name as long as a directory entry may be (255 bytes) is written; the
// temporary file beside it has a short name of its own, and none is left.
TEST(ShotTool, WritesTheLongestOutputName) {
    demo::TempDir dir;
    write_file(dir.path() / "dump", test_dump(25, 0, 0, false));
    for (size_t len : {245u, 246u, 251u, 255u}) {
        std::string name = std::string(len - 4, 'n') + ".png";
        std::string err;
        EXPECT_EQ(run_shot({"--last", dir.path() / "dump", dir.path() / name}, &err), 0)
            << len << ": " << err;
        EXPECT_TRUE(fs::exists(dir.path() / name)) << len;
        fs::remove(dir.path() / name);
    }
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"dump"});
}

} // namespace
