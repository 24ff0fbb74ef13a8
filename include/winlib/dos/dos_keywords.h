/* dos_keywords.h: the memory-model and calling-convention keywords of the DOS
 * compilers, accepted and meaning nothing (pointers are native here). */
#ifndef WINLIB_DOS_KEYWORDS_H
#define WINLIB_DOS_KEYWORDS_H

#ifndef far
#define far
#endif
#ifndef near
#define near
#endif
#ifndef huge
#define huge
#endif
#ifndef _far
#define _far
#endif
#ifndef __far
#define __far
#endif
#ifndef _near
#define _near
#endif
#ifndef __near
#define __near
#endif
#ifndef _huge
#define _huge
#endif
#ifndef cdecl
#define cdecl
#endif
#ifndef _cdecl
#define _cdecl
#endif
#ifndef pascal
#define pascal
#endif
#ifndef _pascal
#define _pascal
#endif
#ifndef interrupt
#define interrupt
#endif

/* The parameter list of an interrupt routine: (...) in C++, () in C. */
#ifdef __cplusplus
#define WINLIB_DOS_ISR_ARGS ...
#else
#define WINLIB_DOS_ISR_ARGS
#endif

#endif
