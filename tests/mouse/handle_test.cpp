// handle_test.cpp: every mouse call given a bad handle (before any reset, after a
// reset that found no driver, or not the reset's) ends the program: screen cleared
// in attribute 03h, cursor at the top left, the report naming the call, status 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "winlib/mouse.h"
#include "pc_fixture.h"
#include "read_file.h"

namespace {

// Pairs a mouse call with the name its report must carry. The name also goes into the test's name,
// so it has to be a plain identifier.
struct Call {
    const char *name;
    void (*run)(MOUSE *);
};

// Serves as the target of the output pointers below; nothing reads it, as the calls should exit
// before storing a result.
int16_t v;
const Call kCalls[] = {
    {"mo_show", [](MOUSE *h) { mo_show(h); }},
    {"mo_hide", [](MOUSE *h) { mo_hide(h); }},
    {"mo_pos", [](MOUSE *h) { mo_pos(h); }},
    {"mo_move", [](MOUSE *h) { mo_move(h, 0, 0); }},
    {"mo_pbinfo", [](MOUSE *h) { mo_pbinfo(h, 0); }},
    {"mo_rbinfo", [](MOUSE *h) { mo_rbinfo(h, 0); }},
    {"mo_clim", [](MOUSE *h) { mo_clim(h, 0, 8); }},
    {"mo_rlim", [](MOUSE *h) { mo_rlim(h, 0, 8); }},
    {"mo_sgcursor", [](MOUSE *h) { mo_sgcursor(h, 0, 0, nullptr); }},
    {"mo_scursor", [](MOUSE *h) { mo_scursor(h, 0, 0, 0); }},
    {"mo_motion", [](MOUSE *h) { mo_motion(h); }},
    {"mo_task", [](MOUSE *h) { mo_task(h, 0, nullptr); }},
    {"mo_lpon", [](MOUSE *h) { mo_lpon(h); }},
    {"mo_lpoff", [](MOUSE *h) { mo_lpoff(h); }},
    {"mo_ratio", [](MOUSE *h) { mo_ratio(h, 8, 8); }},
    {"mo_rcpos", [](MOUSE *h) { mo_rcpos(h, &v, &v, &v); }},
    {"mo_cmove", [](MOUSE *h) { mo_cmove(h, 0, 0); }},
    {"mo_press", [](MOUSE *h) { mo_press(h, 0, &v, &v, &v, &v); }},
    {"mo_release", [](MOUSE *h) { mo_release(h, 0, &v, &v, &v, &v); }},
    {"mo_reigon", [](MOUSE *h) { mo_reigon(h, 0, 0, 1, 1); }},
    {"mo_setptr", [](MOUSE *h) { mo_setptr(h, 'X', 0x70); }},
    {"mo_wait", [](MOUSE *h) { mo_wait(h); }},
    {"mo_nbuts", [](MOUSE *h) { mo_nbuts(h); }},
};

// name() indexes its own table with these values, so the two must keep the same order.
enum class Kind { before_reset, no_driver, not_the_record };

class BadMouseHandle : public PcTest, public ::testing::WithParamInterface<std::tuple<Call, Kind>> {
  protected:
    pc::test::Options options() const override {
        pc::test::Options o;
        o.dump_path = ::testing::TempDir() + "mouse_handle_" + std::to_string(getpid()) + ".txt";
        o.dump_attrs = true;
        std::remove(o.dump_path.c_str());
        return o;
    }
    // The PC writes its exit screen when it goes: it goes first, then its dump file.
    void TearDown() override {
        const std::string dump = pc::test::dump_path();
        pc::test::reset();
        std::remove(dump.c_str());
    }
};

// The report goes to standard output; the death test reads standard error.
void run_with_stdout_on_stderr(const Call &call, MOUSE *h) {
    // Text still buffered for standard output would otherwise follow the descriptor to standard
    // error and spoil the anchored match.
    std::fflush(stdout);
    dup2(2, 1);
    call.run(h);
}

TEST_P(BadMouseHandle, EndsTheProgramNamingTheCall) {
    const auto [call, kind] = GetParam();
    pc::test::fill(0, 0x1E41);
    MOUSE fake = {};
    MOUSE *h = nullptr;
    switch (kind) {
    case Kind::before_reset: break;
    case Kind::no_driver: ASSERT_EQ(mo_reset(), nullptr); break;
    case Kind::not_the_record:
        pc::test::attach_mouse();
        ASSERT_NE(mo_reset(), nullptr);
        fake.self = &fake;
        h = &fake;
        break;
    }
    EXPECT_EXIT(run_with_stdout_on_stderr(call, h), ::testing::ExitedWithCode(1),
                "^" + std::string(call.name) + " called with a bad mouse handle\n$");
    // The exit screen: blank in attribute 03h, cursor at 0,0.
    const std::string s = read_file(pc::test::dump_path());
    ASSERT_EQ(s.substr(0, s.find('\n')), "=== 1 exit cursor=0,0");
    const size_t attrs = s.find("--- attributes\n");
    ASSERT_NE(attrs, std::string::npos);
    EXPECT_EQ(s.find_first_not_of(" \n", s.find('\n')), attrs) << s;
    EXPECT_EQ(s.find_first_not_of("03\n", attrs + 15), std::string::npos) << s;
}

std::string name(const ::testing::TestParamInfo<std::tuple<Call, Kind>> &info) {
    static const char *kinds[] = {"before_reset", "no_driver", "not_the_record"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(All, BadMouseHandle,
                         ::testing::Combine(::testing::ValuesIn(kCalls),
                                            ::testing::Values(Kind::before_reset, Kind::no_driver,
                                                              Kind::not_the_record)),
                         name);

} // namespace
