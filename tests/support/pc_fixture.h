// pc_fixture.h: GoogleTest fixtures that give every test a fresh headless PC.
#ifndef WINLIB_TESTS_PC_FIXTURE_H
#define WINLIB_TESTS_PC_FIXTURE_H

#include <gtest/gtest.h>

#include "pctest.h"

// Resets the machine before each test; override options() to change the adapter,
// the arena, the key script or the dump file.
class PcTest : public ::testing::Test {
  protected:
    void SetUp() override { pc::test::reset(options()); }
    virtual pc::test::Options options() const { return {}; }
};

// The same, run once per adapter: INSTANTIATE_TEST_SUITE_P(All, MySuite, pc_all_adapters()).
class PcAdapterTest : public ::testing::TestWithParam<pc::Adapter> {
  protected:
    void SetUp() override {
        pc::test::Options o = options();
        o.adapter = GetParam();
        pc::test::reset(o);
    }
    virtual pc::test::Options options() const { return {}; }
};

inline auto pc_all_adapters() {
    return ::testing::Values(pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga,
                             pc::Adapter::mono, pc::Adapter::bw);
}

// Name of an adapter for parameterised test names.
std::string pc_adapter_name(const ::testing::TestParamInfo<pc::Adapter> &info);

#endif
