// dos_memory.h: the state of DOS memory (where the arena lies, and which program
// owns the blocks taken now) and its int 21h functions.
#ifndef WINLIB_PC_DOS_MEMORY_H
#define WINLIB_PC_DOS_MEMORY_H

#include <cstdint>

#include "pc/machine.h"

namespace pc {

struct DosState {
    uint16_t current_psp;      // owner of DOS blocks taken now (deepest running program)
    uint16_t arena_start;      // segment of the first memory control block
    uint16_t arena_paragraphs; // arena size, control blocks included
};

// The memory functions of int 21h (dos_memory.cpp), called by its dispatcher.
namespace dos {
// 48h: BX paragraphs; AX the block's segment, or (carry set) the error in AX and
// the largest free block in BX.
void allocate(Machine &m, REGS &r);
// 49h: the block at ES freed; with the carry set, the error in AX.
void free_block(Machine &m, REGS &r, SREGS &s);
} // namespace dos

} // namespace pc

#endif
