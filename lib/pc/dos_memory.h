// dos_memory.h: the state of DOS memory: where the arena lies, and which program
// owns the blocks taken now.
#ifndef WINLIB_PC_DOS_MEMORY_H
#define WINLIB_PC_DOS_MEMORY_H

#include <cstdint>

namespace pc {

struct DosState {
    uint16_t current_psp;      // owner of DOS blocks taken now (deepest running program)
    uint16_t arena_start;      // segment of the first memory control block
    uint16_t arena_paragraphs; // arena size, control blocks included
};

} // namespace pc

#endif
