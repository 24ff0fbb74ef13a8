// pc_fixture.cpp: helpers of the PC test fixtures, and the listener that resets the
// library and the PC before every test case of a program.
#include "pc_fixture.h"

#include "library_reset.h"

void reset_all(const pc::test::Options &options) {
    winlib::reset_library();
    pc::test::reset(options);
}

std::string pc_adapter_name(const ::testing::TestParamInfo<pc::Adapter> &info) {
    switch (info.param) {
    case pc::Adapter::vga: return "vga";
    case pc::Adapter::ega: return "ega";
    case pc::Adapter::cga: return "cga";
    case pc::Adapter::mono: return "mono";
    case pc::Adapter::bw: return "bw";
    }
    return "unknown";
}

namespace {

// Before each case: the state a fresh process has, so no case sees what an earlier
// one left (window stacks, screen sizes, help buffers, the PC's memory).
class ResetBeforeEachCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { reset_all(); }
};

const bool g_listener_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachCase);
    return true;
}();

} // namespace
