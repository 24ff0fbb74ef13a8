// far_memory.cpp: the 1 MiB address space as the library sees it: MK_FP, FP_SEG,
// FP_OFF and the single-value reads and writes, where the tick count is alive,
// the program's own buffers behind alias segments, and the far constants' mapping.
#include <algorithm>
#include <cstring>

#include "pc/bounded_memory.h"
#include "pc/machine.h"
#include "pc/pacing.h"
#include "pc/program_buffers.h"
#include "pc/video_graphics.h"

namespace pc {
namespace {

constexpr uint32_t kTickFirst = bda::kLinear + PC_BDA_TICKS;      // 046Ch
constexpr uint32_t kTickEnd = bda::kLinear + PC_BDA_MIDNIGHT + 1; // one past the midnight flag
constexpr uint32_t kBdaEnd = bda::kLinear + 0x100;

[[gnu::noinline]] void tick_read(Machine &m) {
    pacing::charge(m, pacing::Work::tick_read);
    m.poll(PollKind::ticks);
}

// Reading any byte of the tick count or the midnight flag is a poll: the clock
// moves and the count is brought up to date first. The linear address of seg:off
// (every peek comes here: the poll is out of line, the test inline).
inline uint32_t readable(Machine &m, uint16_t seg, uint16_t off, uint32_t n) {
    const uint32_t a = Machine::linear(seg, off);
    if (a < kTickEnd && a + n > kTickFirst) tick_read(m);
    return a;
}

// n bytes (at most 4) of an alias segment's window, little-endian, offsets
// wrapping inside it.
uint32_t read_alias(uint16_t seg, uint16_t off, int n) {
    uint8_t b[4] = {};
    mem::seg_load(Machine::get(), seg, off, b, size_t(n));
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void write_alias(uint16_t seg, uint16_t off, uint32_t v, int n) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    mem::seg_store(Machine::get(), seg, off, b, size_t(n));
}

} // namespace

uint8_t *Machine::program_at(uint16_t seg, uint16_t off) {
    uint8_t *p = alias_resolve(seg, off);
    return p ? p : alias_refused(seg, off);
}

} // namespace pc

extern "C" {

uint8_t *pc_mkfp(uint16_t seg, uint16_t off) {
    return pc::Machine::get().at(seg, off);
}

// Linear address of a pointer into the space (also through the far constants'
// mapping), or -1.
static long linear_of(const void *p) {
    pc::Machine &m = pc::Machine::get();
    const uint8_t *b = m.mem();
    const uint8_t *q = static_cast<const uint8_t *>(p);
    if (q >= b && q < b + PC_MEMORY_BYTES) return long(q - b);
    uint16_t seg = 0, off = 0;
    if (pc::far_constant_of(p, seg, off)) return long(pc::Machine::linear(seg, off));
    return -1;
}

// Segment and offset of a pointer: the video and BIOS data segments where the
// address lies in them, else the normalised form (offset below 16), which gives
// back the segment of every block DOS hands out. A far constant's pointer gives
// its own segment, and one into the program's memory an alias segment.
static uint16_t segment_of(const void *p, uint16_t &off) {
    off = 0;
    if (!p) return 0;
    uint16_t seg = 0;
    if (pc::far_constant_of(p, seg, off)) return seg;
    const long a = linear_of(p);
    if (a < 0) return pc::alias_of(p, off);
    // The whole 64 KiB from B800:0000: a screen larger than 32 KiB runs on past 32 KiB.
    if (a >= long(PC_SEG_COLOUR) * 16 && a < long(PC_SEG_COLOUR) * 16 + 0x10000L)
        seg = PC_SEG_COLOUR;
    else if (a >= long(PC_SEG_MONO) * 16 && a < long(PC_SEG_COLOUR) * 16)
        seg = PC_SEG_MONO;
    else if (a >= long(pc::bda::kLinear) && a < long(pc::kBdaEnd))
        seg = PC_SEG_BDA;
    else
        seg = uint16_t(a >> 4);
    off = uint16_t(a - long(seg) * 16);
    return seg;
}

uint16_t pc_fpseg(const void *p) {
    uint16_t off;
    return segment_of(p, off);
}

uint16_t pc_fpoff(const void *p) {
    uint16_t off;
    segment_of(p, off);
    return off;
}

uint8_t peekb(uint16_t seg, uint16_t off) {
    if (pc::is_alias_segment(seg)) return uint8_t(pc::read_alias(seg, off, 1));
    uint8_t v = 0;
    if (pc::video::planar_read(pc::Machine::get(), pc::Machine::linear(seg, off), v)) return v;
    pc::Machine &m = pc::Machine::get();
    return pc::mem::read8(m, pc::readable(m, seg, off, 1));
}

uint16_t peekw(uint16_t seg, uint16_t off) {
    if (pc::is_alias_segment(seg)) return uint16_t(pc::read_alias(seg, off, 2));
    pc::Machine &m = pc::Machine::get();
    return pc::mem::read16(m, pc::readable(m, seg, off, 2));
}

uint32_t peekl(uint16_t seg, uint16_t off) {
    if (pc::is_alias_segment(seg)) return pc::read_alias(seg, off, 4);
    pc::Machine &m = pc::Machine::get();
    return pc::mem::read32(m, pc::readable(m, seg, off, 4));
}

void pokeb(uint16_t seg, uint16_t off, uint8_t value) {
    if (pc::is_alias_segment(seg)) return pc::write_alias(seg, off, value, 1);
    // In a planar graphics mode the bytes at A000h are the graphics controller's.
    if (pc::video::planar_write(pc::Machine::get(), pc::Machine::linear(seg, off), value)) return;
    pc::mem::write8(pc::Machine::get(), pc::Machine::linear(seg, off), value);
}

void pokew(uint16_t seg, uint16_t off, uint16_t value) {
    if (pc::is_alias_segment(seg)) return pc::write_alias(seg, off, value, 2);
    pc::Machine &m = pc::Machine::get();
    if (pc::video::planar_write(m, pc::Machine::linear(seg, off), uint8_t(value))) {
        pc::video::planar_write(m, pc::Machine::linear(seg, uint16_t(off + 1)),
                                uint8_t(value >> 8));
        return;
    }
    pc::mem::write16(pc::Machine::get(), pc::Machine::linear(seg, off), value);
}

void pc_memmove(void *dest, const void *src, size_t n) {
    // A pointer MK_FP made of an alias that names nothing is the refused block:
    // a move through it stops at that block's end.
    n = std::min({n, pc::alias_refused_room(dest), pc::alias_refused_room(src)});
    const long to = linear_of(dest), from = linear_of(src);
    if (to < 0 && from < 0) {
        memmove(dest, src, n);
        return;
    }
    pc::Machine &m = pc::Machine::get();
    if (to >= 0 && from >= 0) return pc::mem::move(m, uint32_t(to), uint32_t(from), n);
    // One end is the program's own memory, the other wraps in the space.
    n = std::min<size_t>(n, PC_MEMORY_BYTES);
    if (to >= 0) return pc::mem::copy_in(m, uint32_t(to), src, n);
    pc::mem::copy_out(m, uint32_t(from), dest, n);
}
}
