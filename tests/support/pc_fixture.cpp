// pc_fixture.cpp: helpers of the PC test fixtures.
#include "pc_fixture.h"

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
