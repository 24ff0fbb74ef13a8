/* mem.h: the DOS compilers' memory moves: near and far blocks alike. */
#ifndef WINLIB_DOS_MEM_H
#define WINLIB_DOS_MEM_H

#include <string.h>

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies n bytes from srcseg:srcoff to dstseg:dstoff of the PC's memory. */
void movedata(unsigned srcseg, unsigned srcoff, unsigned dstseg, unsigned dstoff, size_t n);
/* Copies length bytes from src to dest; overlapping copies are safe. No result. */
void movmem(const void *src, void *dest, unsigned length);
/* Fills length bytes of dest with value. No result. */
void setmem(void *dest, unsigned length, char value);

#ifdef __cplusplus
}
#endif

#endif
