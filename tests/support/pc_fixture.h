// pc_fixture.h: GoogleTest fixtures that give every test a fresh headless PC.
#ifndef WINLIB_TESTS_PC_FIXTURE_H
#define WINLIB_TESTS_PC_FIXTURE_H

#include <gtest/gtest.h>

#include "pc/host/pctest.h"

// The library back to its load-time state, then a fresh PC with `options`. Every
// test program also does this before each case (a listener in pc_fixture.cpp), so
// cases run in one process in any order as they do one process each.
void reset_all(const pc::test::Options &options = {});

// Resets the library and the machine before each test; override options() to change
// the adapter, the arena, the key script or the dump file.
class PcTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_all(options()); }
    virtual pc::test::Options options() const { return {}; }
};

// The same, run once per adapter: INSTANTIATE_TEST_SUITE_P(All, MySuite, pc_all_adapters()).
class PcAdapterTest : public ::testing::TestWithParam<pc::Adapter> {
  protected:
    void SetUp() override {
        pc::test::Options o = options();
        o.adapter = GetParam();
        reset_all(o);
    }
    virtual pc::test::Options options() const { return {}; }
};

inline auto pc_all_adapters() {
    return ::testing::Values(pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga,
                             pc::Adapter::mono, pc::Adapter::bw);
}

// Name of an adapter for parameterised test names.
std::string pc_adapter_label(pc::Adapter adapter);
std::string pc_adapter_name(const ::testing::TestParamInfo<pc::Adapter> &info);

// A number as part of a test name: 5, 0x4f as 4f with `hex`, minus1 for -1.
std::string pc_name_number(long value, bool hex = false);

#endif
