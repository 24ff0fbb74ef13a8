// Codes of typed bytes, Alt combinations and modified special keys.
#include <gtest/gtest.h>

#include "pc/term/pc_keys.h"

namespace {

using namespace pc::term;

// A code is the scan code in the high byte and the character in the low one, so 'a' and 'A' share
// 0x1E. Alt drops the character, which makes x and X the same key. Zero means no key:
// alt_key(0x01) and the out-of-range kKeyCount give it.
TEST(PcKeys, TypedAltAndModifiedKeys) {
    struct {
        uint16_t got, want;
    } cases[] = {
        {typed_key('a'), 0x1E61},
        {typed_key('A'), 0x1E41},
        {typed_key('!'), 0x0221},
        {typed_key(' '), 0x3920},
        {typed_key(0x03), 0x2E03},
        {typed_key(0x1A), 0x2C1A},
        {typed_key('\r'), 0x1C0D},
        {typed_key('\t'), 0x0F09},
        {typed_key(0x7F), 0x0E08},
        {typed_key(0x08), 0x0E08},
        {typed_key(0x1B), 0x011B},
        {typed_key(0x00), 0x0300},
        {typed_key(0x82), 0x0082},
        {alt_key('x'), 0x2D00},
        {alt_key('X'), 0x2D00},
        {alt_key('1'), 0x7800},
        {alt_key('0'), 0x8100},
        {alt_key('='), 0x8300},
        {alt_key('['), 0x1A00},
        {alt_key(0x01), 0},
        {special_key(kF1, 0), 0x3B00},
        {special_key(kF10, kShift), 0x5D00},
        {special_key(kF12, kAlt), 0x8C00},
        {special_key(kLeft, kCtrl), 0x7300},
        {special_key(kRight, kCtrl | kShift), 0x7400},
        {special_key(kTab, kShift), 0x0F00},
        {special_key(kUp, kShift), 0x4800},
        {special_key(kKeyCount, 0), 0},
    };
    // The rows have no names, so a failure is identified by its expected code, printed in hex.
    for (auto c : cases)
        EXPECT_EQ(c.got, c.want) << std::hex << c.want;
}

} // namespace
