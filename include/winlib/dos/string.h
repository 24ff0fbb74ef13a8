/* string.h: the C library's header with the DOS compilers' additions: case
 * changes and comparisons ignoring case, reversal, and the far forms of the
 * moves (the same as the near ones here). */
#include_next <string.h>

#ifndef WINLIB_DOS_STRING_H
#define WINLIB_DOS_STRING_H

#ifdef __cplusplus
extern "C" {
#endif

char *strupr(char *s);
char *strlwr(char *s);
char *strrev(char *s);
int stricmp(const char *s1, const char *s2);
int strcmpi(const char *s1, const char *s2);
int strnicmp(const char *s1, const char *s2, size_t maxlen);
void *_fmemcpy(void *dest, const void *src, size_t n);
void *_fmemset(void *s, int c, size_t n);
int _fmemcmp(const void *s1, const void *s2, size_t n);
char *_fstrcpy(char *dest, const char *src);
size_t _fstrlen(const char *s);

#ifdef __cplusplus
}
#endif

#endif
