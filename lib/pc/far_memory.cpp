// far_memory.cpp: the 1 MiB address space as the library sees it: MK_FP, FP_SEG,
// FP_OFF and the single-value reads and writes, where the tick count is alive.
#include "pc/machine.h"
#include "pc/pacing.h"
#include "pc/video_graphics.h"

namespace pc {
namespace {

constexpr uint32_t kTickFirst = bda::kLinear + PC_BDA_TICKS;      // 046Ch
constexpr uint32_t kTickEnd = bda::kLinear + PC_BDA_MIDNIGHT + 1; // one past the midnight flag
constexpr uint32_t kBdaEnd = bda::kLinear + 0x100;

// Reading any byte of the tick count or the midnight flag is a poll: the clock
// moves and the count is brought up to date first.
uint8_t *readable(uint16_t seg, uint16_t off, uint32_t n) {
    Machine &m = Machine::get();
    uint32_t a = Machine::linear(seg, off);
    if (a < kTickEnd && a + n > kTickFirst) {
        pacing::charge(m, pacing::Work::tick_read);
        m.poll(PollKind::ticks);
    }
    return m.mem() + a;
}

} // namespace
} // namespace pc

extern "C" {

uint8_t *pc_mkfp(uint16_t seg, uint16_t off) {
    return pc::Machine::get().mem() + pc::Machine::linear(seg, off);
}

// Linear address of a pointer into the space, or -1.
static long linear_of(const void *p) {
    pc::Machine &m = pc::Machine::get();
    const uint8_t *b = m.mem();
    const uint8_t *q = static_cast<const uint8_t *>(p);
    if (q < b || q >= b + PC_MEMORY_BYTES) return -1;
    return long(q - b);
}

// Segment of a pointer: the video and BIOS data segments where the address lies
// in them, else the normalised form (offset below 16), which gives back the
// segment of every block DOS hands out.
uint16_t pc_fpseg(const void *p) {
    long a = linear_of(p);
    if (a < 0) return 0;
    // The whole 64 KiB from B800:0000: a screen larger than 32 KiB runs on past 32 KiB.
    if (a >= long(PC_SEG_COLOUR) * 16 && a < long(PC_SEG_COLOUR) * 16 + 0x10000L)
        return PC_SEG_COLOUR;
    if (a >= long(PC_SEG_MONO) * 16 && a < long(PC_SEG_COLOUR) * 16) return PC_SEG_MONO;
    if (a >= long(pc::bda::kLinear) && a < long(pc::kBdaEnd)) return PC_SEG_BDA;
    return uint16_t(a >> 4);
}

uint16_t pc_fpoff(const void *p) {
    long a = linear_of(p);
    if (a < 0) return 0;
    return uint16_t(a - long(pc_fpseg(p)) * 16);
}

// In a planar graphics mode the bytes at A000h are the graphics controller's.
uint8_t peekb(uint16_t seg, uint16_t off) {
    uint8_t v = 0;
    if (pc::video::planar_read(pc::Machine::get(), pc::Machine::linear(seg, off), v)) return v;
    return *pc::readable(seg, off, 1);
}

uint16_t peekw(uint16_t seg, uint16_t off) {
    const uint8_t *q = pc::readable(seg, off, 2);
    return uint16_t(q[0] | q[1] << 8);
}

uint32_t peekl(uint16_t seg, uint16_t off) {
    const uint8_t *q = pc::readable(seg, off, 4);
    return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24;
}

void pokeb(uint16_t seg, uint16_t off, uint8_t value) {
    if (pc::video::planar_write(pc::Machine::get(), pc::Machine::linear(seg, off), value)) return;
    *pc_mkfp(seg, off) = value;
}

void pokew(uint16_t seg, uint16_t off, uint16_t value) {
    pc::Machine &m = pc::Machine::get();
    if (pc::video::planar_write(m, pc::Machine::linear(seg, off), uint8_t(value))) {
        pc::video::planar_write(m, pc::Machine::linear(seg, uint16_t(off + 1)),
                                uint8_t(value >> 8));
        return;
    }
    uint8_t *q = pc_mkfp(seg, off);
    q[0] = uint8_t(value);
    q[1] = uint8_t(value >> 8);
}
}
