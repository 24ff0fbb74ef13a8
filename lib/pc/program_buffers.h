// program_buffers.h: the program's own memory seen from the PC. FP_SEG and FP_OFF
// of a pointer into the program (its static data, its stack, its heap) give an
// alias segment of the range D000h-EFFFh with an offset, which the PC's services
// resolve back to the program's memory for the 64 KiB window from the alias's
// base; MK_FP of the pair gives the pointer back. Two aliases are fixed: DS (and
// ES) for the program's static data and SS for the top of its stack, which
// segread gives; every other pointer gets an alias of its own paragraph, from a
// pool that is reused oldest first.
//
// Beside them, the PC's memory is mapped a second time at the native addresses
// that DOS programs write as numbers: segment S (A000h-FF00h, every 100h) at
// S << 16, so that (char far *)0xB8000000L is B800:0000.
#ifndef WINLIB_PC_PROGRAM_BUFFERS_H
#define WINLIB_PC_PROGRAM_BUFFERS_H

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr uint16_t kAliasFirst = 0xD000, kAliasLast = 0xEFFF;
constexpr uint16_t kAliasData = 0xD000;  // DS and ES: the program's static data
constexpr uint16_t kAliasStack = 0xD001; // SS: the top 64 KiB of its stack

inline bool is_alias_segment(uint16_t seg) {
    return seg >= kAliasFirst && seg <= kAliasLast;
}

// The alias segment and offset of a pointer outside the PC's memory.
uint16_t alias_of(const void *p, uint16_t &off);
// The program's memory that seg:off names, or null when the alias names none.
uint8_t *alias_resolve(uint16_t seg, uint16_t off);
// What a service gets for an alias that names nothing: a scratch block (reads
// give '$', an empty DOS string; writes go nowhere), after a WINLIB_TRACE line.
uint8_t *alias_refused(uint16_t seg, uint16_t off);
// Bytes from p to the end of the refused-alias block when p lies in it (a move
// through such a pointer stops there), else SIZE_MAX.
size_t alias_refused_room(const void *p);
// The segment registers segread gives: the DS and SS aliases when the program's
// data and stack are known, else `fallback`.
uint16_t program_data_segment(uint16_t fallback);
uint16_t program_stack_segment(uint16_t fallback);
void aliases_reset();

// Maps the PC's memory (at `memory_offset` of the mapping `fd`, `bytes` long) at
// the native addresses of the far constants, where nothing else is; says once on
// standard error (WINLIB_TRACE) what it could not take. `replace`: the addresses
// are ours from before (the mapping was remade), map over them.
void map_far_constants(int fd, size_t memory_offset, size_t bytes, bool replace);
// The segment and offset of a pointer into those mappings; false for any other.
bool far_constant_of(const void *p, uint16_t &seg, uint16_t &off);

} // namespace pc

#endif
