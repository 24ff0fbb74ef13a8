/* bios.h: the DOS compilers' BIOS calls on the emulated PC: the keyboard, the
 * equipment list, the memory size and the timer count. */
#ifndef WINLIB_DOS_BIOS_H
#define WINLIB_DOS_BIOS_H

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Commands of _bios_keybrd (the same numbers work for bioskey). */
#define _KEYBRD_READ 0x00
#define _KEYBRD_READY 0x01
#define _KEYBRD_SHIFTSTATUS 0x02
#define _NKEYBRD_READ 0x10
#define _NKEYBRD_READY 0x11
#define _NKEYBRD_SHIFTSTATUS 0x12

/* 0/10h: waits for a key and returns its code (scan code high, character low);
 * 1/11h: the waiting key's code without taking it, 0 when none (-1 for a
 * waiting Ctrl-Break); 2/12h: the shift flags. */
int bioskey(int cmd);
/* As bioskey, with 0 for a waiting Ctrl-Break. */
unsigned _bios_keybrd(unsigned cmd);
/* Returns the equipment word of the BIOS data area. */
int biosequip(void);
/* Returns the equipment word of the BIOS data area. */
unsigned _bios_equiplist(void);
/* Returns the KiB of conventional memory. */
int biosmemory(void);
/* Returns the KiB of conventional memory. */
unsigned _bios_memsize(void);
/* 0: the tick count since midnight; 1: sets it to newtime. */
long biostime(int cmd, long newtime);

#ifdef __cplusplus
}
#endif

#endif
