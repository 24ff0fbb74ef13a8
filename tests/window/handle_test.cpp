// handle_test.cpp: every window call given a null, a closed or a made-up handle
// ends the program with the bad-handle report naming the call, without reading a
// record that is not there (the suite also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "pc_fixture.h"
#include "winlib/window.h"

namespace {

// One library call under test: the name its bad-handle report must carry, and a wrapper that makes
// the call with the given handle.
struct Call {
    const char *name;
    void (*run)(WINDOW *);
};

// The lambdas capture nothing, so each converts to the plain function pointer in run. The name
// must be spelled as the report prints it, since it is both matched against the output and used in
// the test's name.
const Call kCalls[] = {
    {"wn_close", [](WINDOW *w) { wn_close(w); }},
    {"wn_activate", [](WINDOW *w) { wn_activate(w); }},
    {"wn_move", [](WINDOW *w) { wn_move(w, 1, 1); }},
    {"wn_restore", [](WINDOW *w) { wn_restore(w); }},
    {"wn_clr", [](WINDOW *w) { wn_clr(w); }},
    {"wn_delrow", [](WINDOW *w) { wn_delrow(w, 0); }},
    {"wn_locate", [](WINDOW *w) { wn_locate(w, 0, 0); }},
    {"wn_puts", [](WINDOW *w) { wn_puts(w, 0, 0, "x"); }},
    {"wn_putsa", [](WINDOW *w) { wn_putsa(w, 0, 0, "x", 7); }},
    {"wn_putc", [](WINDOW *w) { wn_putc(w, 0, 0, 'x'); }},
    {"wn_putca", [](WINDOW *w) { wn_putca(w, 0, 0, 'x', 7); }},
    {"wn_getca", [](WINDOW *w) { wn_getca(w, 0, 0); }},
    {"wn_printf", [](WINDOW *w) { wn_printf(w, "%d", 1); }},
    {"wns_wtext", [](WINDOW *w) { wns_wtext(w, "x"); }},
    {"wn_wrap", [](WINDOW *w) { wn_wrap(w, 1); }},
    {"wn_sync", [](WINDOW *w) { wn_sync(w, 1); }},
    {"wn_bksp", [](WINDOW *w) { wn_bksp(w); }},
    {"wn_title", [](WINDOW *w) { wn_title(w, "t"); }},
    {"wn_titlea", [](WINDOW *w) { wn_titlea(w, "t", 7); }},
    {"wn_natrib", [](WINDOW *w) { wn_natrib(w, 7); }},
    {"wn_dborder", [](WINDOW *w) { wn_dborder(w, 1, 2, 3, 4, 5, 6); }},
    {"wn_border", [](WINDOW *w) { wn_border(w, 1); }},
};

// The order matters: name() uses the numeric value as an index into its own table of strings.
enum class Kind { null, closed, made_up, copy, corrupted };

class BadHandle : public PcTest, public ::testing::WithParamInterface<std::tuple<Call, Kind>> {};

// The report goes to standard output; the death test reads standard error.
void run_with_stdout_on_stderr(const Call &call, WINDOW *w) {
    // Flushes text buffered earlier while descriptor 1 still leads to the old output; otherwise it
    // would land in the stream the death test matches.
    std::fflush(stdout);
    // Redirects descriptor 1 for the whole process, which is harmless to later tests because
    // EXPECT_EXIT runs this in a child process.
    dup2(2, 1);
    call.run(w);
}

TEST_P(BadHandle, EndsTheProgramNamingTheCall) {
    const auto [call, kind] = GetParam();
    WINDOW *keep = wn_open(0, 10, 10, 20, 5, 0x07, 0x07); // a good window stays open
    ASSERT_NE(keep, nullptr);
    WINDOW made_up;
    std::memcpy(&made_up, keep, sizeof made_up); // check equals image, yet not open
    // With its links cleared, the copy leads to no other window.
    made_up.next = made_up.prev = nullptr;
    static long foreign[64]; // memory that never held a window
    WINDOW *handle = nullptr;
    switch (kind) {
    case Kind::null: break;
    case Kind::closed:
        handle = wn_open(0, 1, 1, 5, 2, 0x07, 0x07);
        ASSERT_EQ(wn_close(handle), 1);
        break;
    // This kind uses the foreign memory; the local variable made_up serves Kind::copy instead.
    case Kind::made_up: handle = reinterpret_cast<WINDOW *>(&foreign); break;
    case Kind::copy: handle = &made_up; break;
    case Kind::corrupted: // open, but its check copy no longer matches
        handle = wn_open(0, 1, 1, 5, 2, 0x07, 0x07);
        // The window is still on the stack, so finding it there is not enough to accept it.
        handle->check = nullptr;
        break;
    }
    // A call that returns fails the test too. The space after the name keeps "wn_puts" from
    // matching a report about "wn_putsa".
    EXPECT_EXIT(run_with_stdout_on_stderr(call, handle), ::testing::ExitedWithCode(1),
                std::string(call.name) + " called with a bad handle!!");
    // The child's exit leaves this process's stack alone, so keep is still on top, except where
    // the corrupted window was opened above it and never closed.
    if (kind != Kind::corrupted) {
        EXPECT_EQ(wtop, keep);
    }
}

std::string name(const ::testing::TestParamInfo<std::tuple<Call, Kind>> &info) {
    static const char *kinds[] = {"null", "closed", "made_up", "copy", "corrupted"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kinds[static_cast<int>(std::get<1>(info.param))];
}

// 22 calls times 5 kinds gives 110 cases, with names such as wn_move_copy.
INSTANTIATE_TEST_SUITE_P(All, BadHandle,
                         ::testing::Combine(::testing::ValuesIn(kCalls),
                                            ::testing::Values(Kind::null, Kind::closed,
                                                              Kind::made_up, Kind::copy,
                                                              Kind::corrupted)),
                         name);

class GoodHandle : public PcTest {};

TEST_F(GoodHandle, AnywhereInTheStackPasses) {
    WINDOW *a = wn_open(0, 0, 0, 5, 2, 0x07, 0x07);
    WINDOW *b = wn_open(0, 1, 1, 5, 2, 0x07, 0x07);
    // A rejected handle would end the program here, so merely returning is the pass, for the lower
    // window as well as the top one.
    wns_chkhdl(a, "test");
    wns_chkhdl(b, "test");
    ASSERT_EQ(wn_close(a), 1);
    EXPECT_EQ(wtop, b);
}

} // namespace
