// pc_keys.h: BIOS codes of the keys a terminal reports with modifiers: arrows,
// editing keys and F1-F12 with Shift, Ctrl or Alt, and Alt with a typing key.
#pragma once

#include <cstdint>

namespace pc::term {

// Keys without a character of their own.
enum PcKey : int {
    kUp,
    kDown,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPgUp,
    kPgDn,
    kIns,
    kDel,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kTab,
    kEnter,
    kBksp,
    kEsc,
    kKeyCount
};

// Modifier bits held with a key.
enum : int { kShift = 1, kAlt = 2, kCtrl = 4 };

// Code of a key with modifiers (Ctrl wins over Alt, Alt over Shift: the BIOS
// reports one of them); 0 for a key out of range.
uint16_t special_key(int key, int mods);

// Code of Alt held with the key that types c (letters either case, digits,
// punctuation); 0 when that key has no Alt code.
uint16_t alt_key(uint8_t c);

// Code of a byte typed on the terminal: the PC's own code for printable ASCII
// and the Ctrl combinations (Ctrl+C is 2E03h), Backspace for 08h and 7Fh.
uint16_t typed_key(uint8_t c);

} // namespace pc::term
