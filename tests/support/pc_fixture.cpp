// pc_fixture.cpp: helpers of the PC test fixtures, and the listener that resets the
// library and the PC before every test case of a program.
#include "pc_fixture.h"

#include <cstdio>

#include "library_reset.h"

void reset_all(const pc::test::Options &options) {
    winlib::reset_library();
    pc::test::reset(options);
}

std::string pc_adapter_name(const ::testing::TestParamInfo<pc::Adapter> &info) {
    return pc_adapter_label(info.param);
}

std::string pc_name_number(long value, bool hex) {
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char text[32];
    std::snprintf(text, sizeof text, hex ? "%lx" : "%lu", magnitude);
    return (value < 0 ? "minus" : "") + std::string(text);
}

std::string pc_adapter_label(pc::Adapter adapter) {
    switch (adapter) {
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
