/* names_check.c: a program in the DOS style that includes every header of the
 * runtime beside the C library's own, has globals and macros that other
 * headers would claim (y1, true, false), and calls the DOS meanings of the
 * names the C library also has: random(n), getdate, gettext, getpass, sleep,
 * delay; and the library's own headers after them. Built as C and as C++ with
 * -Wall -Wextra -Werror. */
#include <alloc.h>
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <mem.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <libintl.h>

#include "winlib/winlib.h" /* the library's headers after the DOS ones */

int y1 = 3; /* a global that <math.h> would claim */
#ifndef __cplusplus
#define true 1 /* programs defined these themselves before <stdbool.h> */
#define false 0
#else
static int max(int a, int b) {
    return a > b ? a : b;
} /* a C++ program's own */
#endif

static int far *counter;

#ifndef __cplusplus
int legacy_screen(void); /* legacy_calls.c */
#else
static int legacy_screen(void) {
    return 8;
}
#endif

int main(void) {
    struct date d;
    struct time t;
    char block[2 * 2 * 2];
    char number[12];
    int r, ok;
    int here = 5;
    counter = &here;
    r = random(10);
    getdate(&d);
    gettime(&t);
    delay(10);
    sleep(1);
    ok = gettext(1, 1, 2, 2, block) && legacy_screen() == 8 && strcmp(getpass(""), "pw") == 0;
    itoa(-42, number, 10);
    printf("random=%d year-ok=%d gettext=%d itoa=%s y1=%d max=%d\n", r, d.da_year >= 1980, ok,
           number, y1, *counter + max(1, 2) * false + true);
    return r >= 0 && r < 10 && d.da_year >= 1980 && t.ti_hour < 24 && ok == 1 ? 0 : 1;
}
