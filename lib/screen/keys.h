/* keys.h: BIOS keyboard codes (scan code x 256 + character) of the keys the
 * library and its programs name. */
#ifndef WINLIB_KEYS_H
#define WINLIB_KEYS_H

#define KEY_ESC 0x011B
#define KEY_ENTER 0x1C0D
#define KEY_TAB 0x0F09
#define KEY_STAB 0x0F00
#define KEY_BKSP 0x0E08
#define KEY_SPACE 0x3920
#define KEY_UP 0x4800
#define KEY_DOWN 0x5000
#define KEY_LEFT 0x4B00
#define KEY_RIGHT 0x4D00
#define KEY_HOME 0x4700
#define KEY_END 0x4F00
#define KEY_PGUP 0x4900
#define KEY_PGDN 0x5100
#define KEY_INS 0x5200
#define KEY_DEL 0x5300
#define KEY_CLEFT 0x7300
#define KEY_CRIGHT 0x7400
#define KEY_CTRL_C 0x2E03
#define KEY_F1 0x3B00
#define KEY_F2 0x3C00
#define KEY_F3 0x3D00
#define KEY_F4 0x3E00
#define KEY_F5 0x3F00
#define KEY_F6 0x4000
#define KEY_F7 0x4100
#define KEY_F8 0x4200
#define KEY_F9 0x4300
#define KEY_F10 0x4400
#define KEY_F11 0x8500
#define KEY_F12 0x8600

#endif
