/* alloc.h: the DOS compilers' far heap (native blocks that take their room from
 * the PC's DOS memory, so farmalloc fails when it is used up) and free memory. */
#ifndef WINLIB_DOS_ALLOC_H
#define WINLIB_DOS_ALLOC_H

#include <stdlib.h>

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

void *farmalloc(unsigned long nbytes);
void *farcalloc(unsigned long nunits, unsigned long unitsz);
void farfree(void *block);
void *farrealloc(void *block, unsigned long nbytes);
/* Free bytes: the largest block DOS could give (coreleft at most 64 KiB - 16). */
unsigned coreleft(void);
unsigned long farcoreleft(void);

#ifdef __cplusplus
}
#endif

#endif
