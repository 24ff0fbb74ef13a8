// keymap.h: the PC keyboard codes (scan code x 256 + character) of a US keyboard:
// typed characters and the named keys used by key scripts.
#ifndef WINLIB_PC_KEYMAP_H
#define WINLIB_PC_KEYMAP_H

#include <cstdint>
#include <string_view>

namespace pc {

// The code of the key that types character `ch` (ASCII with its US scan code;
// Enter for 0Dh, Tab for 09h, Backspace for 08h, Esc for 1Bh, Ctrl+letter for
// 01h-1Ah; other bytes of code page 437 with scan code 0, as typed with Alt+keypad).
uint16_t key_for_char(uint8_t ch);
// The code of a named key (Esc Enter Tab S-Tab Bksp Space Up Down Left Right Home
// End PgUp PgDn Ins Del F1-F12 C-Left C-Right C-a..C-z A-a..A-z); -1 if unknown.
int key_by_name(std::string_view name);
// Scan code of a letter a-z (either case), 0 for anything else.
uint8_t letter_scan(char letter);

} // namespace pc

#endif
