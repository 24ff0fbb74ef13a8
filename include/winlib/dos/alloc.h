/* alloc.h: the DOS compilers' far heap (native blocks that take their room from
 * the PC's DOS memory, so farmalloc fails when it is used up) and free memory. */
#ifndef WINLIB_DOS_ALLOC_H
#define WINLIB_DOS_ALLOC_H

#include <stdlib.h>

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Allocates nbytes (0 asks for one byte), taking the room from DOS's memory: the block, or null
 * when the PC's memory is used up. */
void *farmalloc(unsigned long nbytes);
/* Allocates nunits * unitsz zeroed bytes as farmalloc does: the block, or null (also when the
 * product overflows). */
void *farcalloc(unsigned long nunits, unsigned long unitsz);
/* Frees a block of farmalloc, farcalloc or farrealloc, and its room in DOS's memory (null does
 * nothing). */
void farfree(void *block);
/* Resizes a block to nbytes: the block (perhaps moved), or null with the old one kept. */
void *farrealloc(void *block, unsigned long nbytes);
/* Free bytes: the largest block DOS could give (coreleft at most 64 KiB - 16). */
unsigned coreleft(void);
/* Returns the largest block DOS could give, in bytes. */
unsigned long farcoreleft(void);

#ifdef __cplusplus
}
#endif

#endif
