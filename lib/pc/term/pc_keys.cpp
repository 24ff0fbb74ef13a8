// pc_keys.cpp: the codes of modified keys (the typing keys' scan codes come from keymap).
#include "pc/term/pc_keys.h"

#include <array>

#include "pc/keymap.h"
#include "winlib/pc_facts.h"

namespace pc::term {

namespace {

// Codes of the special keys: plain, Shift, Ctrl, Alt (the PC's own key codes where it names them).
constexpr std::array<std::array<uint16_t, 4>, kKeyCount> kSpecial = {{
    {PC_KEY_UP, PC_KEY_UP, 0x8D00, 0x9800},              // Up
    {PC_KEY_DOWN, PC_KEY_DOWN, 0x9100, 0xA000},          // Down
    {PC_KEY_LEFT, PC_KEY_LEFT, PC_KEY_CLEFT, 0x9B00},    // Left
    {PC_KEY_RIGHT, PC_KEY_RIGHT, PC_KEY_CRIGHT, 0x9D00}, // Right
    {PC_KEY_HOME, PC_KEY_HOME, 0x7700, 0x9700},          // Home
    {PC_KEY_END, PC_KEY_END, 0x7500, 0x9F00},            // End
    {PC_KEY_PGUP, PC_KEY_PGUP, 0x8400, 0x9900},          // PgUp
    {PC_KEY_PGDN, PC_KEY_PGDN, 0x7600, 0xA100},          // PgDn
    {PC_KEY_INS, PC_KEY_INS, 0x9200, 0xA200},            // Ins
    {PC_KEY_DEL, PC_KEY_DEL, 0x9300, 0xA300},            // Del
    {PC_KEY_F1, 0x5400, 0x5E00, 0x6800},                 // F1
    {PC_KEY_F2, 0x5500, 0x5F00, 0x6900},                 // F2
    {PC_KEY_F3, 0x5600, 0x6000, 0x6A00},                 // F3
    {PC_KEY_F4, 0x5700, 0x6100, 0x6B00},                 // F4
    {PC_KEY_F5, 0x5800, 0x6200, 0x6C00},                 // F5
    {PC_KEY_F6, 0x5900, 0x6300, 0x6D00},                 // F6
    {PC_KEY_F7, 0x5A00, 0x6400, 0x6E00},                 // F7
    {PC_KEY_F8, 0x5B00, 0x6500, 0x6F00},                 // F8
    {PC_KEY_F9, 0x5C00, 0x6600, 0x7000},                 // F9
    {PC_KEY_F10, 0x5D00, 0x6700, 0x7100},                // F10
    {PC_KEY_F11, 0x8700, 0x8900, 0x8B00},                // F11
    {PC_KEY_F12, 0x8800, 0x8A00, 0x8C00},                // F12
    {PC_KEY_TAB, PC_KEY_STAB, 0x9400, 0xA500},           // Tab
    {PC_KEY_ENTER, PC_KEY_ENTER, 0x1C0A, 0x1C00},        // Enter
    {PC_KEY_BKSP, PC_KEY_BKSP, 0x0E7F, 0x0E00},          // Backspace
    {PC_KEY_ESC, PC_KEY_ESC, PC_KEY_ESC, 0x0100},        // Esc
}};

constexpr uint8_t kScanOne = 0x02, kScanEquals = 0x0D; // the digit row, 1 to =
constexpr uint8_t kAltDigitRow = 0x78;                 // Alt+1 is 7800h ... Alt+= 8300h

} // namespace

uint16_t special_key(int key, int mods) {
    if (key < 0 || key >= kKeyCount) return 0;
    size_t col = (mods & kCtrl) ? 2 : (mods & kAlt) ? 3 : (mods & kShift) ? 1 : 0;
    return kSpecial[size_t(key)][col];
}

uint16_t alt_key(uint8_t c) {
    if (c < 0x20 || c >= 0x7F) return 0;
    uint8_t scan = uint8_t(key_for_char(c) >> 8);
    if (scan >= kScanOne && scan <= kScanEquals)
        return uint16_t((scan - kScanOne + kAltDigitRow) << 8);
    return uint16_t(scan << 8);
}

uint16_t typed_key(uint8_t c) {
    switch (c) {
    case 0x00: return 0x0300; // Ctrl+2 (Ctrl+@, Ctrl+Space)
    case 0x7F: return special_key(kBksp, 0);
    case 0x1C: return 0x2B1C; // Ctrl+backslash
    case 0x1D: return 0x1B1D; // Ctrl+]
    case 0x1E: return 0x071E; // Ctrl+6
    case 0x1F: return 0x0C1F; // Ctrl+-
    default: return key_for_char(c);
    }
}

} // namespace pc::term
