/* keys.h: BIOS keyboard codes (scan code x 256 + character) of the keys the
 * library and its programs name. */
#ifndef WINLIB_KEYS_H
#define WINLIB_KEYS_H

#include "pc_facts.h"

#define KEY_ESC PC_KEY_ESC
#define KEY_ENTER PC_KEY_ENTER
#define KEY_TAB PC_KEY_TAB
#define KEY_STAB PC_KEY_STAB
#define KEY_BKSP PC_KEY_BKSP
#define KEY_SPACE PC_KEY_SPACE
#define KEY_UP PC_KEY_UP
#define KEY_DOWN PC_KEY_DOWN
#define KEY_LEFT PC_KEY_LEFT
#define KEY_RIGHT PC_KEY_RIGHT
#define KEY_HOME PC_KEY_HOME
#define KEY_END PC_KEY_END
#define KEY_PGUP PC_KEY_PGUP
#define KEY_PGDN PC_KEY_PGDN
#define KEY_INS PC_KEY_INS
#define KEY_DEL PC_KEY_DEL
#define KEY_CLEFT PC_KEY_CLEFT
#define KEY_CRIGHT PC_KEY_CRIGHT
#define KEY_CTRL_C PC_KEY_CTRL_C
#define KEY_F1 PC_KEY_F1
#define KEY_F2 PC_KEY_F2
#define KEY_F3 PC_KEY_F3
#define KEY_F4 PC_KEY_F4
#define KEY_F5 PC_KEY_F5
#define KEY_F6 PC_KEY_F6
#define KEY_F7 PC_KEY_F7
#define KEY_F8 PC_KEY_F8
#define KEY_F9 PC_KEY_F9
#define KEY_F10 PC_KEY_F10
/* F11 and F12 exist only on the 101-key keyboard: int 16h AH=10h reads them,
 * wns_getkey (AH=00h) passes over them as a PC does. */
#define KEY_F11 PC_KEY_F11
#define KEY_F12 PC_KEY_F12

#endif
