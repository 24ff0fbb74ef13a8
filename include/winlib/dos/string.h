/* string.h: the C library's header with the DOS compilers' additions: case
 * changes and comparisons ignoring case, reversal, and the far forms of the
 * moves (the same as the near ones here). */
#include_next <string.h>

#ifndef WINLIB_DOS_STRING_H
#define WINLIB_DOS_STRING_H

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the letters of s upper case, in place; returns s. */
char *strupr(char *s);
/* Makes the letters of s lower case, in place; returns s. */
char *strlwr(char *s);
/* Reverses s in place; returns s. */
char *strrev(char *s);
/* Compares ignoring case: below, equal to or above 0. */
int stricmp(const char *s1, const char *s2);
/* The same as stricmp. */
int strcmpi(const char *s1, const char *s2);
/* Compares at most maxlen characters ignoring case: below, equal to or above 0. */
int strnicmp(const char *s1, const char *s2, size_t maxlen);
/* memcpy (pointers are native here); returns dest. */
void *_fmemcpy(void *dest, const void *src, size_t n);
/* memset; returns s. */
void *_fmemset(void *s, int c, size_t n);
/* memcmp: below, equal to or above 0. */
int _fmemcmp(const void *s1, const void *s2, size_t n);
/* strcpy; returns dest. */
char *_fstrcpy(char *dest, const char *src);
/* strlen: the length of s. */
size_t _fstrlen(const char *s);

#ifdef __cplusplus
}
#endif

#endif
