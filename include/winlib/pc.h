/* pc.h: the emulated PC as the library sees it, in the style of a DOS C
 * compiler's library: registers and interrupts, ports, far memory, the near heap. */
#ifndef WINLIB_PC_H
#define WINLIB_PC_H

#include <stddef.h>
#include <stdint.h>

#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

/* Word and byte views of the general registers, laid out as on the PC
 * (little-endian: AL is the low byte of AX). */
struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di;
    uint16_t cflag; /* carry flag after the interrupt: nonzero on error */
    uint16_t zflag; /* zero flag after the interrupt */
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};
struct SREGS {
    uint16_t es, cs, ss, ds;
};

/* Issue software interrupt `intno` (10h video, 16h keyboard, 21h DOS memory,
 * 33h mouse). `in` and `out` may be the same record. Returns out->x.ax; a nonzero
 * out->x.cflag means the service failed. */
int int86(int intno, union REGS *in, union REGS *out);
/* As int86, with the segment registers in and out through sregs; returns out->x.ax. */
int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *sregs);
/* int86x with the base pointer too: *bp goes in as BP and comes back as the
 * service left it (int 10h AH 13h reads ES:BP, AX 1130h returns a font there).
 * bp and sregs may be null (BP 0, the program's segments). Returns out->x.ax. */
int pc_int86bp(int intno, union REGS *in, union REGS *out, struct SREGS *sregs, uint16_t *bp);
/* Current segment registers: DS and ES name the program's static data and SS the
 * top of its stack, so that FP_OFF of a buffer there pairs with them. */
void segread(struct SREGS *sregs);

/* Returns the byte of an adapter port: 3DAh status (retrace bits that come and go as
 * it is read), 3D8h mode control, 3D9h colour select. */
int inp(unsigned port);
/* Writes value to an adapter port and returns it. */
int outp(unsigned port, int value);

/* Clears the processor's interrupt flag (the snow-free move does so around a word). */
void pc_disable(void);
/* Sets the interrupt flag. No result. */
void pc_enable(void);

/* Far memory: one 1 MiB real-mode address space. MK_FP gives a native pointer
 * into it (the address wraps at 1 MiB as on the PC). Far moves take native
 * pointers, so near buffers and far addresses mix freely. The program's own
 * memory (static, stack, heap) has alias segments D000h-EFFFh: FP_SEG and
 * FP_OFF of such a pointer give a pair that the PC's services read and write
 * through (for 64 KiB from it), and MK_FP of the pair gives the pointer back. */
uint8_t *pc_mkfp(uint16_t seg, uint16_t off);
#define MK_FP(seg, off) ((void *)pc_mkfp((uint16_t)(seg), (uint16_t)(off)))
/* Segment of a pointer: of the PC's memory, of a far constant's mapping
 * (0xB8000000 is B800h), or an alias of the program's own memory; 0 for null. */
uint16_t pc_fpseg(const void *p);
/* Offset of a pointer within the segment pc_fpseg gives (0 for null). */
uint16_t pc_fpoff(const void *p);
#define FP_SEG(p) pc_fpseg(p)
#define FP_OFF(p) pc_fpoff(p)

/* Moves n bytes from src to dest as memmove does (an overlap moves whole). An end
 * that lies in the far memory wraps at 1 MiB, as the PC's addresses do, so a move
 * never reaches past the space; at most 1 MiB is moved there. No result. */
void pc_memmove(void *dest, const void *src, size_t n);

/* Single far values. Some memory is alive (the tick count at 0040:006Ch reads
 * as the timer keeps it at that moment), so the library reads such values only
 * through these calls; each read of the tick count is a poll. */
uint8_t peekb(uint16_t seg, uint16_t off);
/* Reads the word at seg:off (the address wraps at 1 MiB). */
uint16_t peekw(uint16_t seg, uint16_t off);
/* Reads the double word at seg:off (the address wraps at 1 MiB). */
uint32_t peekl(uint16_t seg, uint16_t off);
/* Writes the byte value at seg:off. No result. */
void pokeb(uint16_t seg, uint16_t off, uint8_t value);
/* Writes the word value at seg:off. No result. */
void pokew(uint16_t seg, uint16_t off, uint16_t value);

/* Pacing: the speed the PC runs at. "max" charges nothing (the machine's own
 * speed); "pc" charges each BIOS and DOS call, port access and screen transfer
 * the time it took on the PC the library was written for, and the program
 * waits for that time to pass; a factor ("2", "0.5") runs that many times as
 * fast as "pc". pc_speed sets the program's own default, which the setting
 * WINLIB_SPEED overrides; the library's default is "max". Returns 1, or 0
 * (nothing changed) when `speed` is none of these. */
int pc_speed(const char *speed);
/* The screen layer's block moves report each move here (`bytes` from `src` to
 * `dst`, either of which may be video memory), so that a paced PC charges it;
 * they call it only while pc_pacing is nonzero (a paced speed, or the speed not
 * settled yet), so that at "max" a move costs one test. */
void pc_moved(const void *src, const void *dst, unsigned bytes);
extern unsigned pc_pacing;

/* The near heap: the process heap behind one allocator pair, so tests can give
 * it a byte budget or make the Nth allocation fail. */
void *pc_malloc(size_t bytes);
/* Allocates count*size zeroed bytes of the near heap: the block, or null when exhausted. */
void *pc_calloc(size_t count, size_t size);
/* Frees a block of the near heap (null does nothing). */
void pc_free(void *p);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
