// shared_layout.h: the shared mapping a child program attaches to (a memfd named in
// WINLIB_PC_SHM), laid out from the subsystems' own records, then the PC's memory,
// then the key script's keys. Only the machine's lifetime code reads it whole.
#ifndef WINLIB_PC_SHARED_LAYOUT_H
#define WINLIB_PC_SHARED_LAYOUT_H

#include "pc/bios_keyboard.h"
#include "pc/bios_timer.h"
#include "pc/bios_video.h"
#include "pc/dos_memory.h"
#include "pc/family.h"
#include "pc/headless/dump_state.h"
#include "pc/headless/script_state.h"
#include "pc/machine.h"
#include "pc/mouse_driver.h"
#include "pc/ports.h"
#include "pc/video_graphics.h"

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
    GraphicsState graphics;
    // On a page of its own: it is mapped a second time at the far constants' addresses.
    alignas(4096) uint8_t memory[PC_MEMORY_BYTES + kMemorySlack];

    ScriptKey *script_keys() { return reinterpret_cast<ScriptKey *>(this + 1); }
};

} // namespace pc

#endif
