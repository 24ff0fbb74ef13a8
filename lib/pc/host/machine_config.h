// machine_config.h: how a machine powers up: its adapter, its display, its DOS
// arena, the time of day, the key script and screen dump of a headless run, and the
// screen it boots into. Read from the environment, or given by the test API.
#ifndef WINLIB_PC_MACHINE_CONFIG_H
#define WINLIB_PC_MACHINE_CONFIG_H

#include <cstdint>
#include <string>
#include <vector>

#include "pc/headless/script_state.h"
#include "pc/machine.h"

namespace pc {

enum class Display : uint8_t { automatic, headless, terminal };

struct MachineConfig {
    Adapter adapter = Adapter::vga;
    Display display = Display::headless;
    uint32_t arena_paragraphs = kDefaultArenaParagraphs;
    int64_t time_of_day_us = -1; // -1: the local time of day now
    std::vector<ScriptKey> script;
    std::string dump_path;
    bool dump_attrs = false;
    uint16_t start_mode = 0; // the text mode the PC boots into; 0: the adapter's own
    bool fit_screen = false; // boot into a mode of the terminal's size (WINLIB_SCREEN=fit)
};

} // namespace pc

#endif
