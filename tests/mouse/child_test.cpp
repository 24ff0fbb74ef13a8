// child_test.cpp: a program started with system() finds the mouse as its parent
// left it, and the parent's user routine runs only in the parent, for the events
// that came while the child ran too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "mouse_fixture.h"
#include "read_file.h"

namespace {

std::vector<int> events_seen;
void parent_routine(int events, const REGS *) {
    events_seen.push_back(events);
}

TEST_F(MouseTest, AChildProgramSharesTheMouseButNotTheRoutine) {
    // The child's own routine gets the first address, as the parent's must here.
    if (pc_taskaddr(parent_routine) != 0x07000001u)
        GTEST_SKIP() << "needs a process of its own (ctest runs each case alone)";
    events_seen.clear();
    mo_task(h, 0x7F, parent_routine);
    pc::test::mouse_move(80, 40);
    pc::test::mouse_press(MO_LEFT);
    const std::string out = ::testing::TempDir() + "mouse_child_" + std::to_string(getpid());
    const int status = std::system((std::string(MOUSE_CHILD_PROGRAM) + " > " + out).c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string text = read_file(out);
    std::remove(out.c_str());
    EXPECT_EQ(text, "position 80,40 buttons 1 presses 1 address 07000001 routine 0\n");
    EXPECT_TRUE(events_seen.empty());
    pc::test::ticks(); // the parent's next poll: its routine, with what happened meanwhile
    ASSERT_EQ(events_seen.size(), 1u);
    EXPECT_EQ(events_seen[0], 0x03);
}

} // namespace
