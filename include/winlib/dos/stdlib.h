/* stdlib.h: the C library's header with the DOS compilers' additions: number
 * to text conversions, random(n) and randomize(), and min/max in C. */
#include_next <stdlib.h>

#ifndef WINLIB_DOS_STDLIB_H
#define WINLIB_DOS_STDLIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes value in radix 2-36 into string (a sign in radix 10 only); returns string, empty for a
 * bad radix. */
char *itoa(int value, char *string, int radix);
/* As itoa for a long; returns string. */
char *ltoa(long value, char *string, int radix);
/* As itoa for an unsigned long; returns string. */
char *ultoa(unsigned long value, char *string, int radix);
/* A number from 0 to num - 1 (0 when num is not positive). */
int winlib_random(int num);
/* Seeds random() from the PC's tick count, so that WINLIB_TIME repeats a run. */
void randomize(void);
/* Bit rotations as on the PC: _rotl/_rotr turn the low 16 bits of value (a
 * DOS unsigned) and give a result below 65536; _lrotl/_lrotr turn the low 32
 * bits (a DOS long). The count is taken modulo the width. */
unsigned _rotl(unsigned value, int count);
unsigned _rotr(unsigned value, int count);
unsigned long _lrotl(unsigned long value, int count);
unsigned long _lrotr(unsigned long value, int count);

#ifdef __cplusplus
}
#endif

#undef random
#define random(num) winlib_random(num)

#ifndef __cplusplus
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#endif
