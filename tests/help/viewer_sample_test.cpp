// viewer_sample_test.cpp: the indexer and the viewer together: the demonstration's
// help source, compiled by winhelpc, shown in winshow's help window page by page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compile.h"
#include "winlib/help.h"
#include "viewer_fixture.h"
#include "read_file.h"

namespace {

struct SampleTopic {
    const char *key;
    int pages;
};

class HelpSample : public HelpViewerTest {
  protected:
    void SetUp() override {
        HelpViewerTest::SetUp();
        const winhelpc::Result r =
            winhelpc::compile_help(read_file(CORVHL_SOURCE), CORVHL_SOURCE, {});
        ASSERT_TRUE(r.ok());
        hlp_ = r.hlp;
        write_file("corvhl.hlp", r.hlp);
        write_file("corvhl.ndx", r.ndx);
        // The demonstration's help window: 78 x 23 at the top left corner.
        ASSERT_EQ(wn_hlinit(0, 0, 78, 23, 0x17, 0x17, "corvhl"), 1);
    }
    std::string hlp_;
};

TEST_F(HelpSample, EveryTopicPagesThroughToItsEnd) {
    const SampleTopic topics[] = {
        {"%general information%", 2}, {"%terminal%", 2}, {"%checksum xmit1%", 2},
        {"%checksum recv1%", 2},      {"%cistty1%", 2},  {"%qelminfo%", 6}};
    size_t seen = 0;
    for (const SampleTopic &t : topics) {
        keys("Enter Enter Enter Enter Enter Enter Enter Enter");
        EXPECT_EQ(wn_help(t.key), 1) << t.key;
        const auto s = shown();
        ASSERT_EQ(s.size() - seen, static_cast<size_t>(t.pages)) << t.key;
        // Page by page, every row shows its line of the help text, read from the
        // offset the indexer wrote, and the prompt row says how the page ended.
        std::istringstream text(hlp_.substr(hlp_.find(std::string(t.key) + "\n")));
        std::string line;
        std::getline(text, line); // the key line
        for (int p = 0; p < t.pages; ++p) {
            int r = 0;
            while (std::getline(text, line) && line != ".cp" && line != "*END*") {
                line.resize(78, ' ');
                EXPECT_EQ(s[seen + p].text(r + 1, 1, 78), line) << t.key << " page " << p + 1;
                ++r;
            }
            EXPECT_LE(r, 22);
            const char *prompt = p + 1 == t.pages ? " End of help" : " Esc to quit";
            EXPECT_EQ(s[seen + p].text(23, 1, 12), prompt) << t.key << " page " << p + 1;
        }
        seen = s.size();
    }
}

} // namespace
