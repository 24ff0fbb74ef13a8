// test_api_test.cpp: the test API's own promises: call records, key pushing
// limits, script replacement, cell access off the page.
#include "pc_fixture.h"
#include "test_util.h"

namespace {

using TestApi = PcTest;

TEST_F(TestApi, RecordsInterruptCallsWithTheirRegisters) {
    pc::test::record_calls(true);
    REGS r{};
    r.x.bx = 251;
    call(0x21, 0x48, r);
    video(0x0F);
    // One call each to int 21h and int 10h: video() goes through call() as well.
    ASSERT_EQ(pc::test::calls().size(), 2u);
    std::vector<pc::test::Call> dos = pc::test::calls_of(0x21, 0x48);
    ASSERT_EQ(dos.size(), 1u);
    EXPECT_EQ(dos[0].in.x.bx, 251);
    EXPECT_EQ(dos[0].out.x.cflag, 0);
    EXPECT_EQ(pc::test::calls_of(0x10).size(), 1u);
    pc::test::record_calls(false);
    video(0x0F);
    // More than the last call is missing here: the two earlier records are gone as well.
    EXPECT_TRUE(pc::test::calls().empty());
}

TEST_F(TestApi, PushKeysIsAllOrNothing) {
    EXPECT_TRUE(pc::test::push_keys("\"0123456789\""));
    // Ten keys wait and six more make 16, one over the limit of 15, so none is added.
    EXPECT_FALSE(pc::test::push_keys("\"abcdef\"")); // 16 keys would not fit
    EXPECT_FALSE(pc::test::push_keys("Nonsense"));
    EXPECT_EQ(pc::test::keys_waiting(), 10);
    // Five keys, "ab" counting as two, fill the buffer to exactly 15.
    EXPECT_TRUE(pc::test::push_keys("Esc F1 \"ab\" 0x4800"));
    EXPECT_EQ(pc::test::keys_waiting(), 15);
}

TEST_F(TestApi, SetScriptReplacesWhatIsLeft) {
    EXPECT_EQ(pc::test::set_script("F1 !F2"), "");
    EXPECT_EQ(pc::test::script_remaining(), 2u);
    // Nothing was pushed, so these reads are fed from the script.
    EXPECT_EQ(call(0x16, 0x00).x.ax, 0x3B00);
    EXPECT_EQ(call(0x16, 0x00).x.ax, 0x3C00);
    EXPECT_EQ(pc::test::set_script("Bogus"), "line 1: unknown key 'Bogus'");
}

TEST_F(TestApi, CellsOffThePageReadZeroAndWriteNothing) {
    pc::test::set_cell(0, 25, 0, 0x4141);
    pc::test::set_cell(0, 0, 80, 0x4141);
    EXPECT_EQ(pc::test::cell(0, 25, 0), 0);
    EXPECT_EQ(pc::test::cell(8, 0, 0), 0);
    // Row 25, column 0 would lie at 25 * 80 * 2 = 4000, just past the screen; the blank there
    // shows the write was dropped.
    EXPECT_EQ(peekw(0xB800, 4000), 0x0720);
}

TEST_F(TestApi, CountsStatusReads) {
    uint32_t before = pc::test::status_reads();
    for (int i = 0; i < 7; ++i)
        inp(0x3DA);
    EXPECT_EQ(pc::test::status_reads() - before, 7u);
}

} // namespace
