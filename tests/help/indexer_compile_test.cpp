// indexer_compile_test.cpp: the help compiler: file layout and byte offsets, the
// limits it checks (with the line it names), and what it accepts at the limits.
#include <gtest/gtest.h>

#include <string>

#include "compile.h"

using winhelpc::compile_help;
using winhelpc::Options;
using winhelpc::Result;

namespace {

std::string lines(int n, const std::string &text = "text") {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += text + "\n";
    return s;
}

// The offset stored in the index for the topic whose key line is `key`.
long offset_of(const Result &r, const std::string &key) {
    const size_t at = r.ndx.find(key + "\n");
    if (at == std::string::npos) return -1;
    return std::stol(r.ndx.substr(at + key.size() + 1));
}

} // namespace

TEST(HelpCompiler, WritesTopicsAndIndexWithByteOffsets) {
    const Result r =
        compile_help("%one%\nfirst\n.cp\nsecond\n*END*\n%two%\nalpha\n*END*\n", "t.src", Options{});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.topics, 2);
    EXPECT_EQ(r.hlp, "%one%\nfirst\n.cp\nsecond\n*END*\n%two%\nalpha\n*END*\n");
    EXPECT_EQ(r.ndx, "%one%\n6\n%two%\n35\n");
    EXPECT_EQ(r.hlp.substr(6, 6), "first\n");
    EXPECT_EQ(r.hlp.substr(35, 6), "alpha\n");
}

TEST(HelpCompiler, OffsetsCountCarriageReturnsWithCrlf) {
    Options opt;
    opt.crlf = true;
    // CR LF input is read as lines either way; the output uses the chosen ending.
    const Result r = compile_help("%a%\r\nx\r\n*END*\r\n%b%\r\ny\r\n*END*\r\n", "t.src", opt);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.hlp, "%a%\r\nx\r\n*END*\r\n%b%\r\ny\r\n*END*\r\n");
    EXPECT_EQ(offset_of(r, "%a%"), 5);
    EXPECT_EQ(offset_of(r, "%b%"), 20);
    EXPECT_EQ(r.hlp.substr(20, 3), "y\r\n");
}

TEST(HelpCompiler, SkipsBlankAndCommentLinesBetweenTopics) {
    const Result r = compile_help("# notes\n\n   \n%a%\n# shown: inside a topic\n*END*\n\n# end\n",
                                  "t.src", Options{});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.hlp, "%a%\n# shown: inside a topic\n*END*\n");
    EXPECT_TRUE(r.diags.empty());
}

TEST(HelpCompiler, ExpandsTabsToStopsOfEight) {
    const Result r = compile_help("%a%\nab\tc\n\td\n*END*\n", "t.src", Options{});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.hlp, "%a%\nab      c\n        d\n*END*\n");
}

TEST(HelpCompiler, AcceptsEveryLimitExactly) {
    std::string src = "%" + std::string(21, 'k') + "%\n"; // 23 characters
    src += std::string(78, 'w') + "\n" + lines(21) + ".cp\n";
    for (int p = 2; p < 255; ++p)
        src += "page\n.cp\n";
    src += "page 255\n*END*\n";
    for (int t = 1; t < 255; ++t)
        src += "%t" + std::to_string(t) + "%\n*END*\n";
    const Result r = compile_help(src, "t.src", Options{});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.topics, 255);
    for (const auto &d : r.diags)
        ADD_FAILURE() << winhelpc::format_diagnostic(d);
}

struct BadSource {
    const char *name;
    std::string source;
    int line;           // the line the error names
    const char *phrase; // part of its message
};

void PrintTo(const BadSource &c, std::ostream *os) {
    *os << c.name;
}

class HelpCompilerErrors : public testing::TestWithParam<BadSource> {};

TEST_P(HelpCompilerErrors, NamesFileAndLineAndWritesNothingUsable) {
    const BadSource &c = GetParam();
    const Result r = compile_help(c.source, "bad.src", Options{});
    EXPECT_FALSE(r.ok());
    bool found = false;
    for (const auto &d : r.diags)
        if (d.error && d.line == c.line && d.message.find(c.phrase) != std::string::npos)
            found = true;
    std::string all;
    for (const auto &d : r.diags)
        all += winhelpc::format_diagnostic(d) + "\n";
    EXPECT_TRUE(found) << "wanted line " << c.line << " '" << c.phrase << "', got:\n" << all;
}

std::string many_topics(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "%t" + std::to_string(i) + "%\n*END*\n";
    return s;
}

std::string many_pages(int n) {
    std::string s = "%a%\n";
    for (int i = 1; i < n; ++i)
        s += "p\n.cp\n";
    return s + "*END*\n";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HelpCompilerErrors,
    testing::Values(
        BadSource{"KeyTooLong", "%" + std::string(22, 'k') + "%\n*END*\n", 1, "at most 23"},
        BadSource{"KeyNotClosed", "\n%termin\n*END*\n", 2, "does not end with '%'"},
        BadSource{"DuplicateKey", "%a%\n*END*\n%a%\n*END*\n", 3, "already used at line 1"},
        BadSource{"KeyShadowedByEarlierKey", "%a%b%\n*END*\n%a%\n*END*\n", 3,
                  "would never be found"},
        BadSource{"TextOutsideTopic", "%a%\n*END*\nstray words\n", 3, "outside a topic"},
        BadSource{"MissingEnd", "%a%\none\n", 1, "has no *END*"},
        BadSource{"PageTooLong", "%a%\n" + lines(22) + "the 23rd\n*END*\n", 24,
                  "more than 22 lines"},
        BadSource{"SecondPageTooLong", "%a%\nx\n.cp\n" + lines(23) + "*END*\n", 26,
                  "page 2 of topic %a%"},
        BadSource{"LineTooWide", "%a%\nok\n" + std::string(79, 'w') + "\n*END*\n", 3,
                  "79 characters wide"},
        BadSource{"TabPushesLinePastWidth", "%a%\n" + std::string(72, 'w') + "\tx\n*END*\n", 2,
                  "81 characters wide"},
        BadSource{"TooManyTopics", many_topics(256), 511, "at most 255 topics"},
        BadSource{"TooManyPages", many_pages(256), 511, "more than 255 pages"},
        BadSource{"NulByte", std::string("%a%\nab\0cd\n*END*\n", 15), 2, "NUL byte"},
        BadSource{"NoTopics", "# only a comment\n", 0, "no topics"}),
    [](const testing::TestParamInfo<BadSource> &info) { return info.param.name; });

TEST(HelpCompiler, WarnsAboutMarkerTextAndKeyLinesInsideTopics) {
    const Result r =
        compile_help("%a%\n.cp next page\n%b% forgotten end?\n*END* done\n", "w.src", Options{});
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(r.diags.size(), 3u);
    EXPECT_EQ(winhelpc::format_diagnostic(r.diags[0]),
              "w.src:2: warning: text after .cp is not shown");
    EXPECT_EQ(r.diags[1].line, 3);
    EXPECT_NE(r.diags[1].message.find("*END* line missing"), std::string::npos);
    EXPECT_EQ(r.diags[2].line, 4);
    // Markers are written plain, so the viewer sees exactly ".cp" and "*END*".
    EXPECT_EQ(r.hlp, "%a%\n.cp\n%b% forgotten end?\n*END*\n");
}

TEST(HelpCompiler, HonoursWidthAndPageLengthOptions) {
    Options opt;
    opt.width = 10;
    opt.page_lines = 2;
    EXPECT_TRUE(compile_help("%a%\n0123456789\nx\n*END*\n", "o.src", opt).ok());
    EXPECT_FALSE(compile_help("%a%\n0123456789A\n*END*\n", "o.src", opt).ok());
    EXPECT_FALSE(compile_help("%a%\nx\nx\nx\n*END*\n", "o.src", opt).ok());
}

TEST(HelpCompiler, DiagnosticsWithoutALineNameTheFileOnly) {
    const winhelpc::Diagnostic d{"f.src", 0, true, "no topics"};
    EXPECT_EQ(winhelpc::format_diagnostic(d), "f.src: error: no topics");
}

namespace {

int errors_in(const Result &r) {
    int n = 0;
    for (const auto &d : r.diags)
        n += d.error ? 1 : 0;
    return n;
}

} // namespace

// The 256th key line ends the reading: what follows it, good or bad, is not looked
// at, and the 255 topics before it are in the index.
TEST(HelpCompiler, StopsAtTheFirstTopicPastTheLimit) {
    const std::string rest = "text outside any topic\n%t3%\n" + std::string(500, 'w') + "\n";
    const Result r = compile_help(many_topics(256) + rest, "t.src", Options{});
    ASSERT_EQ(errors_in(r), 1);
    EXPECT_EQ(r.diags[0].line, 511);
    EXPECT_NE(r.diags[0].message.find("%t255% is one too many"), std::string::npos);
    EXPECT_EQ(r.topics, 255);
    EXPECT_EQ(offset_of(r, "%t254%"), static_cast<long>(r.hlp.rfind("*END*")));
    EXPECT_EQ(offset_of(r, "%t255%"), -1);
    EXPECT_EQ(r.hlp.find("%t255%"), std::string::npos);
}

// A hundred thousand topics: the reading stops at the 256th (this once took half a
// minute, every key compared with every earlier one).
TEST(HelpCompiler, AHundredThousandTopicsStopAtTheLimit) {
    const Result r = compile_help(many_topics(100000), "t.src", Options{});
    ASSERT_EQ(errors_in(r), 1);
    EXPECT_EQ(r.diags[0].line, 511);
    EXPECT_EQ(r.topics, 255);
}

// Duplicates and hidden keys are still found among the 255 the index holds, each
// naming the first earlier topic that clashes.
TEST(HelpCompiler, DuplicateAndHiddenKeysUpToTheLimit) {
    std::string src = many_topics(253);
    src += "%t7%\n*END*\n";  // line 507: the same as line 15
    src += "%t25%\n*END*\n"; // line 509: the same as line 51
    Result r = compile_help(src, "t.src", Options{});
    ASSERT_EQ(errors_in(r), 2);
    EXPECT_EQ(r.diags[0].line, 507);
    EXPECT_NE(r.diags[0].message.find("already used at line 15"), std::string::npos);
    EXPECT_EQ(r.diags[1].line, 509);

    r = compile_help("%x%y%z%\n*END*\n%x%\n*END*\n%x%q%\n*END*\n%x%y%\n*END*\n", "t.src",
                     Options{});
    ASSERT_EQ(errors_in(r), 2) << "%x%q% is fine: no earlier key begins with it";
    EXPECT_EQ(r.diags[0].line, 3);
    EXPECT_EQ(r.diags[1].line, 7);
    for (const auto &d : r.diags)
        EXPECT_NE(d.message.find("earlier key %x%y%z% (line 1)"), std::string::npos)
            << winhelpc::format_diagnostic(d);
}

// Control bytes of the source never reach the terminal raw: an escape sequence in a
// key line is shown as \x1B.
TEST(HelpCompiler, DiagnosticsShowControlBytesEscaped) {
    const Result r = compile_help("%a\x1b[2J\x07\x7f\n*END*\n", "t\x1b.src", Options{});
    ASSERT_FALSE(r.diags.empty());
    const std::string shown = winhelpc::format_diagnostic(r.diags[0]);
    EXPECT_EQ(shown, "t\\x1B.src:1: error: key %a\\x1B[2J\\x07\\x7F does not end with '%'");
    for (const char c : shown)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
}
