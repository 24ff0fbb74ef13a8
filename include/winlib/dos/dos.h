/* dos.h: the DOS compilers' system calls on the emulated PC: interrupts,
 * far memory and ports, delays and the speaker, the date and time, and the
 * timer-tick and Ctrl-Break vectors. */
#ifndef WINLIB_DOS_DOS_H
#define WINLIB_DOS_DOS_H

/* The C library's getdate comes first, so that the DOS meaning defined at the
 * end of this header wins wherever it is included. (<unistd.h> is not needed
 * for sleep: its declaration, read after this header, names winlib_sleep with
 * the same type.) */
#include <time.h>

#include "dos_keywords.h"
#include <winlib/pc.h>

#ifdef __cplusplus
extern "C" {
#endif

struct date {
    int da_year; /* the year, 1980 on */
    char da_day; /* day of the month, 1-31 */
    char da_mon; /* month, 1-12 */
};
struct time {
    unsigned char ti_min;  /* minutes */
    unsigned char ti_hour; /* hours */
    unsigned char ti_hund; /* hundredths of a second */
    unsigned char ti_sec;  /* seconds */
};
struct dosdate_t {
    unsigned char day;       /* 1-31 */
    unsigned char month;     /* 1-12 */
    unsigned int year;       /* 1980 on */
    unsigned char dayofweek; /* 0 Sunday */
};
struct dostime_t {
    unsigned char hour;    /* 0-23 */
    unsigned char minute;  /* 0-59 */
    unsigned char second;  /* 0-59 */
    unsigned char hsecond; /* hundredths, 0-99 */
};

/* int 21h with the given registers (intdosx with the segment registers). */
int intdos(union REGS *in, union REGS *out);
int intdosx(union REGS *in, union REGS *out, struct SREGS *sregs);

/* Every register in one record, BP, DS, ES and the flags included, for the
 * services that take or give ES:BP (int 10h AH 13h write string, AX 1130h font
 * information). Values are 16-bit; r_flags has the carry (bit 0) and zero (bit 6). */
struct REGPACK {
    unsigned r_ax, r_bx, r_cx, r_dx;
    unsigned r_bp, r_si, r_di, r_ds, r_es, r_flags;
};
/* Issues interrupt `intno` with the registers of *preg and stores those after it there. */
void intr(int intno, struct REGPACK *preg);

/* Words and bytes of far memory and of the ports. */
int peek(unsigned seg, unsigned off);
void poke(unsigned seg, unsigned off, int value);
int inport(int port);
unsigned char inportb(int port);
void outport(int port, int value);
void outportb(int port, unsigned char value);
void enable(void);
void disable(void);

/* Waits on the PC's clock (virtual in headless runs). */
void delay(unsigned milliseconds);
unsigned int winlib_sleep(unsigned int seconds); /* returns 0 */
/* The speaker: the terminal's bell once at each new tone. */
void sound(unsigned frequency);
void nosound(void);

/* The date and time as this program sees them; setting them moves the
 * program's view only. */
void winlib_getdate(struct date *d);
void setdate(struct date *d);
void gettime(struct time *t);
void settime(struct time *t);
void _dos_getdate(struct dosdate_t *d);
void _dos_gettime(struct dostime_t *t);
unsigned _dos_setdate(struct dosdate_t *d);
unsigned _dos_settime(struct dostime_t *t);

/* Vectors 1Ch (a routine called at every timer tick) and 23h (Ctrl-Break).
 * Any other vector ends the program with a message and exit status 2. */
typedef void (*winlib_dos_vector)(WINLIB_DOS_ISR_ARGS);
winlib_dos_vector getvect(int intno);
void setvect(int intno, winlib_dos_vector routine);

#ifdef __cplusplus
}
#endif

#undef getdate
#define getdate(d) winlib_getdate(d)
#undef sleep
#define sleep(s) winlib_sleep(s)

#endif
