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
/* Calls int 21h with in, the registers after it in out; returns AX (out->x.cflag set: failed). */
int intdos(union REGS *in, union REGS *out);
/* As intdos, with the segment registers through sregs; returns AX. */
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
/* Returns the word at seg:off of the PC's memory. */
int peek(unsigned seg, unsigned off);
/* Writes the word value at seg:off of the PC's memory. No result. */
void poke(unsigned seg, unsigned off, int value);
/* Returns the word of port (two bytes, the low one first). */
int inport(int port);
/* Returns the byte of port. */
unsigned char inportb(int port);
/* Writes a word to port (the low byte first). No result. */
void outport(int port, int value);
/* Writes a byte to port. No result. */
void outportb(int port, unsigned char value);
/* Sets the processor's interrupt flag. No result. */
void enable(void);
/* Clears the processor's interrupt flag. No result. */
void disable(void);

/* Waits on the PC's clock (virtual in headless runs). */
/* Waits milliseconds on the PC's clock (virtual in headless runs), the 1Ch routine running. */
void delay(unsigned milliseconds);
/* sleep: waits seconds on the PC's clock as delay does; returns 0. */
unsigned int winlib_sleep(unsigned int seconds);
/* The speaker: the terminal's bell once at each new tone. */
/* Starts a tone: the terminal's bell rings once for each new frequency. No result. */
void sound(unsigned frequency);
/* Stops the tone. No result. */
void nosound(void);

/* The date and time as this program sees them; setting them moves the
 * program's view only. */
/* getdate: stores the date the program sees in *d. No result. */
void winlib_getdate(struct date *d);
/* Sets the date this program sees (the system clock stays); a date not valid is ignored. */
void setdate(struct date *d);
/* Stores the time the program sees in *t. No result. */
void gettime(struct time *t);
/* Sets the time this program sees (the system clock stays); a time not valid is ignored. */
void settime(struct time *t);
/* Stores the date the program sees, with the day of the week, in *d. No result. */
void _dos_getdate(struct dosdate_t *d);
/* Stores the time the program sees in *t. No result. */
void _dos_gettime(struct dostime_t *t);
/* Sets the date this program sees: 0, or nonzero for a date not valid or a null pointer. */
unsigned _dos_setdate(struct dosdate_t *d);
/* Sets the time this program sees: 0, or nonzero for a time not valid or a null pointer. */
unsigned _dos_settime(struct dostime_t *t);

/* Vectors 08h (the timer, 18.2 times a second, before the BIOS's tick work),
 * 09h (the keyboard: a make and a break code of every key, read from port 60h),
 * 1Ch (a routine called at every timer tick) and 23h (Ctrl-Break). A routine
 * runs when its interrupt comes, even while the program spins in a loop of its
 * own, but never inside a call of the PC or between disable() and enable(). The
 * vector's old routine, from getvect, is the BIOS's: calling it chains (the
 * keyboard's puts the key into the BIOS buffer). A routine may read and write
 * the program's variables, peek, poke, inportb and outportb, and chain; it must
 * not call the library, conio, stdio or malloc. Any other vector ends the
 * program with a message and exit status 2. */
typedef void (*winlib_dos_vector)(WINLIB_DOS_ISR_ARGS);
/* Returns the routine of vector 08h, 09h, 1Ch or 23h (at first the BIOS's or a built-in one);
 * another vector ends the program. */
winlib_dos_vector getvect(int intno);
/* Installs routine at vector 08h, 09h, 1Ch or 23h; any other vector ends the program with
 * status 2. */
void setvect(int intno, winlib_dos_vector routine);

#ifdef __cplusplus
}
/* A C++ routine written `void interrupt f(void)` hooks a vector as one written
 * `void interrupt f(...)` does. */
inline void setvect(int intno, void (*routine)(void)) {
    setvect(intno, reinterpret_cast<winlib_dos_vector>(routine));
}
#endif

#undef getdate
#define getdate(d) winlib_getdate(d)
#undef sleep
#define sleep(s) winlib_sleep(s)

#endif
