// shared_layout.h: the shared mapping a child program attaches to (a memfd named in
// WINLIB_PC_SHM), laid out from the subsystems' own records, then the PC's memory,
// then the key script's keys. Only the machine's lifetime code reads it whole.
#ifndef WINLIB_PC_SHARED_LAYOUT_H
#define WINLIB_PC_SHARED_LAYOUT_H

#include "bios_keyboard.h"
#include "bios_timer.h"
#include "bios_video.h"
#include "dos_memory.h"
#include "family.h"
#include "headless/dump_state.h"
#include "headless/script_state.h"
#include "machine.h"
#include "mouse_driver.h"
#include "ports.h"

namespace pc {

struct SharedState {
    // The mapping itself: checked by a child before it attaches.
    uint32_t magic;
    uint32_t version;
    uint32_t total_bytes; // of the whole mapping, script included
    Adapter adapter;
    uint8_t headless; // the first program chose the headless display; children follow
    uint8_t ended;    // the first program has ended: nothing may attach any more
    // The subsystems' records.
    VideoState video;
    KeyboardState keyboard;
    TimerState timer;
    PortState ports;
    DosState dos;
    MouseState mouse;
    ScriptState script;
    DumpState dump;
    FamilyState family;
    alignas(16) uint8_t memory[kMemoryBytes + kMemorySlack];

    ScriptKey *script_keys() { return reinterpret_cast<ScriptKey *>(this + 1); }
};

} // namespace pc

#endif
