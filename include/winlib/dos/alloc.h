/* alloc.h: the DOS compilers' far heap (the native heap here) and free memory. */
#ifndef WINLIB_DOS_ALLOC_H
#define WINLIB_DOS_ALLOC_H

#include <stdlib.h>

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Allocates nbytes of the native heap (0 asks for one byte): the block, or null. */
void *farmalloc(unsigned long nbytes);
/* Allocates nunits * unitsz zeroed bytes: the block, or null. */
void *farcalloc(unsigned long nunits, unsigned long unitsz);
/* Frees a block of farmalloc, farcalloc or farrealloc (null does nothing). */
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
