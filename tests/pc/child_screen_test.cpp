// child_screen_test.cpp: the parent's screen after a program started with system()
// ends: put back exactly (cells, cursor, rows) when the child crashed, was killed
// or left windows open; what a child that ended cleanly wrote stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "pc_fixture.h"
#include "test_util.h"

namespace {

constexpr int kRows = 25, kCols = 80;

// A picture no child draws by chance: every cell differs from its neighbours.
uint16_t pattern(int row, int col) {
    return uint16_t(('A' + (row * 7 + col) % 26) | ((0x10 + (row * 3 + col) % 0x60) << 8));
}

struct Picture {
    std::vector<uint16_t> cells;
    int cursor_row, cursor_col, rows;
};

Picture picture_now() {
    Picture p;
    REGS r{};
    r.h.bh = 0;
    r = video(0x03, r); // an int86 call: the parent's PC looks at its child here
    p.cursor_row = r.h.dh, p.cursor_col = r.h.dl;
    p.rows = peekb(0x40, 0x84) + 1;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            p.cells.push_back(pc::test::cell(0, row, col));
    return p;
}

int differing(const Picture &a, const Picture &b) {
    int n = 0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        n += a.cells[i] != b.cells[i];
    return n;
}

class ChildScreen : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col)
                pc::test::set_cell(0, row, col, pattern(row, col));
        set_cursor(0, 7, 9);
        before_ = picture_now();
    }

    // Runs the child program ending the way `how` says; its exit status.
    static int run_child(const std::string &how) {
        EXPECT_EQ(pc::test::set_script("\"ab\""), "");
        const std::string cmd = std::string(PC_CHILD_PROGRAM) + " " + how + " > /dev/null 2>&1";
        const int status = system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    Picture before_;
};

TEST_F(ChildScreen, ComesBackExactlyWhenAChildEndsBadlyOrLeavesWindowsOpen) {
    const struct {
        const char *how;
        bool clean_exit;
    } cases[] = {{"crash", false}, {"kill", false}, {"windows", true}, {"rows", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        const int status = run_child(c.how);
        EXPECT_EQ(status == 0, c.clean_exit) << status;
        const Picture after = picture_now();
        EXPECT_EQ(differing(after, before_), 0);
        EXPECT_EQ(after.cursor_row, 7);
        EXPECT_EQ(after.cursor_col, 9);
        EXPECT_EQ(after.rows, 25);
        // The parent goes on drawing on its own screen, and the next child too.
        tty("P");
        pc::test::set_cell(0, 7, 9, pattern(7, 9));
        set_cursor(0, 7, 9);
    }
}

TEST_F(ChildScreen, WhatAChildThatEndedCleanlyWroteStays) {
    // Closing its windows leaves the cursor where the first one found it: hidden.
    const struct {
        const char *how;
        int cursor_row, cursor_col;
    } cases[] = {{"", 5, 15}, {"closed", 25, 80}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(run_child(c.how), 0);
        const Picture after = picture_now();
        // The child's own line at row 5 stays; its windows, closed, left nothing.
        EXPECT_EQ(pc::test::row_text(5).substr(0, 15), "CHILD 1E61 3062");
        EXPECT_EQ(differing(after, before_), 15);
        EXPECT_EQ(after.cursor_row, c.cursor_row);
        EXPECT_EQ(after.cursor_col, c.cursor_col);
        for (int col = 0; col < kCols; ++col)
            pc::test::set_cell(0, 5, col, pattern(5, col));
        set_cursor(0, 7, 9);
    }
}

} // namespace
