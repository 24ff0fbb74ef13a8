/* pcdos.h: what the DOS compiler runtime needs of the PC besides interrupts:
 * the user routines of the timer tick (1Ch) and Ctrl-Break (23h), the DOS line
 * input behind standard input, and the PC's clock for delays. */
#ifndef WINLIB_PCDOS_H
#define WINLIB_PCDOS_H

#include <stdint.h>

#include "winlib_api.h"

#ifdef __cplusplus
extern "C" {
#endif
WINLIB_API_BEGIN

typedef void (*pc_user_routine)(void);

/* The routine behind vector 1Ch (called once for every timer tick, at polls) or
 * 23h (called when the DOS console reads Ctrl-C or Ctrl-Break). Before a program
 * sets one, each has a built-in routine (1Ch does nothing, 23h ends the program),
 * which the program may call to chain. Null for any other vector. */
pc_user_routine pc_get_user_vector(int intno);
/* Sets the routine (null puts the built-in one back); -1 for any other vector. */
int pc_set_user_vector(int intno, pc_user_routine routine);

/* DOS line input as the console gives it to a program reading standard input:
 * echo at the cursor, Backspace, Esc starts the line again, Enter ends it (the
 * echo moves to the next line), Ctrl-Z ends the input. Stores at most max_chars
 * characters (no terminator) and returns their number; *eof is set to 1 when
 * Ctrl-Z ended it. */
int pc_dos_read_line(char *buf, int max_chars, int *eof);

/* The PC's clock in microseconds; each read is a poll. */
uint64_t pc_clock_us(void);

WINLIB_API_END
#ifdef __cplusplus
}
#endif

#endif
