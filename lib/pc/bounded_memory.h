// bounded_memory.h: the one way into the PC's memory for the PC's own services
// (BIOS, DOS, the dump, the pictures, the mouse pointer, the runtime's block
// moves). Addresses wrap at 1 MiB as a real-mode PC's do, and no access reaches
// past the PC's memory, whatever segment, offset or length a program passes.
#ifndef WINLIB_PC_BOUNDED_MEMORY_H
#define WINLIB_PC_BOUNDED_MEMORY_H

#include <cstddef>
#include <cstdint>

#include "pc/machine.h"

namespace pc::mem {

// A linear address wrapped at 1 MiB (seg:off's is Machine::linear).
constexpr uint32_t wrap(uint64_t linear) {
    return uint32_t(linear & (PC_MEMORY_BYTES - 1));
}

// Single values, inline: every peek and poke comes this way.
inline uint8_t read8(Machine &m, uint32_t linear) {
    return m.mem()[wrap(linear)];
}
inline void write8(Machine &m, uint32_t linear, uint8_t v) {
    m.mem()[wrap(linear)] = v;
}
// Little-endian words; each byte's address wraps on its own (FFFF:000F's high
// byte is 0000:0000).
inline uint16_t read16(Machine &m, uint32_t linear) {
    return uint16_t(read8(m, linear) | read8(m, linear + 1) << 8);
}
inline void write16(Machine &m, uint32_t linear, uint16_t v) {
    write8(m, linear, uint8_t(v));
    write8(m, linear + 1, uint8_t(v >> 8));
}
inline uint32_t read32(Machine &m, uint32_t linear) {
    return uint32_t(read16(m, linear)) | uint32_t(read16(m, linear + 2)) << 16;
}

// `n` bytes from or to `linear` on, wrapping at 1 MiB; at most 1 MiB is moved (a
// longer count goes round the whole space, which only repeats it).
void copy_out(Machine &m, uint32_t linear, void *dst, size_t n);
void copy_in(Machine &m, uint32_t linear, const void *src, size_t n);
// A move inside the space as memmove does it (overlap kept), both ends wrapping.
void move(Machine &m, uint32_t dst, uint32_t src, size_t n);

// The bytes [linear, linear + n) in place, or null when they would run past the
// end of the 1 MiB (then the caller copies them through copy_out or copy_in).
uint8_t *span(Machine &m, uint32_t linear, size_t n);

// A program's buffer at seg:off as a service reads or writes it: offsets wrap
// inside the segment as the 8086's do, and an alias segment (program_buffers.h)
// names the program's own memory. At most one segment's 64 KiB.
uint8_t seg_read8(Machine &m, uint16_t seg, uint16_t off);
void seg_load(Machine &m, uint16_t seg, uint16_t off, void *dst, size_t n);
void seg_store(Machine &m, uint16_t seg, uint16_t off, const void *src, size_t n);

} // namespace pc::mem

#endif
