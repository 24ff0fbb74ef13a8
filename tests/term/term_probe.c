/* term_probe.c: a small PC program for the terminal tests: a framed box in
 * colour, then the code of every key typed, shown and logged. 'p' prints a line
 * on standard output, 'b' rings the bell, 's' runs itself as a child program
 * with system(), 't' counts tick reads per tick, the CPU and the wake-ups they cost, 'm'
 * resets the mouse (the terminal then reports it), 'c' waits for a press of the
 * left button and shows and logs the cell it was pressed on, 'e' writes to standard error
 * twice with a pause, 'l' runs a shell command with system() that records the
 * terminal's modes and reads a line; 'q' ends, 'x' ends with a report on standard
 * output and exit(1), 'C' crashes, 'A' aborts. Uses only the PC's own interface. */
#define _GNU_SOURCE /* RUSAGE_THREAD */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include "winlib/pc.h"

static void video(int ax, int bx, int cx, int dx) {
    union REGS r;
    r.x.ax = (uint16_t)ax, r.x.bx = (uint16_t)bx, r.x.cx = (uint16_t)cx, r.x.dx = (uint16_t)dx;
    int86(0x10, &r, &r);
}

static void cursor(int row, int col) {
    video(0x0200, 0, 0, row << 8 | col);
}

static void put(int row, int col, const char *s, int attr) {
    for (; *s; ++s, ++col) {
        cursor(row, col);
        video(0x0900 | (uint8_t)*s, attr, 1, 0);
    }
}

static void box(int top, int left, int bottom, int right, int attr) {
    char line[81];
    int w = right - left + 1, i;
    for (i = 0; i < w; ++i)
        line[i] = (char)0xCD;
    line[0] = (char)0xC9, line[w - 1] = (char)0xBB, line[w] = 0;
    put(top, left, line, attr);
    line[0] = (char)0xC8, line[w - 1] = (char)0xBC;
    put(bottom, left, line, attr);
    for (i = 1; i < w - 1; ++i)
        line[i] = ' ';
    line[0] = line[w - 1] = (char)0xBA;
    for (i = top + 1; i < bottom; ++i)
        put(i, left, line, attr);
}

static long cpu_us(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (long)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
}

static long wall_us(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return (long)tv.tv_sec * 1000000L + tv.tv_usec;
}

/* Times this thread went to sleep so far (each is a wake-up later). */
static long sleeps(void) {
    struct rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

/* Reads of the tick count per tick over 20 ticks, the CPU they took in
 * thousandths of the time that passed, and the wake-ups a second. */
static void count_ticks(FILE *log) {
    long reads = 0, cpu0, wall0, sleeps0;
    uint16_t t = peekw(0x40, 0x6C), start;
    while (peekw(0x40, 0x6C) == t) /* to the start of a tick */
        ;
    start = peekw(0x40, 0x6C);
    cpu0 = cpu_us(), wall0 = wall_us(), sleeps0 = sleeps();
    while ((uint16_t)(peekw(0x40, 0x6C) - start) < 20)
        ++reads;
    if (log) {
        long wall = wall_us() - wall0 + 1;
        fprintf(log, "ticks %ld cpu %ld wakeups %ld\n", reads / 20, (cpu_us() - cpu0) * 1000 / wall,
                (sleeps() - sleeps0) * 1000000L / wall);
        fflush(log);
    }
    put(14, 12, "ticks counted", 0x07);
}

/* The child: shows itself over the parent's screen, takes one key, puts the
 * cells it covered back and ends. */
static int child(FILE *log) {
    union REGS r;
    uint16_t saved[20];
    int i;
    for (i = 0; i < 20; ++i) {
        cursor(12, 12 + i);
        r.h.ah = 0x08, r.h.bh = 0;
        int86(0x10, &r, &r);
        saved[i] = r.x.ax;
    }
    put(12, 12, "child running", 0x2F);
    r.h.ah = 0;
    int86(0x16, &r, &r);
    if (log) fprintf(log, "child %04X\n", r.x.ax), fflush(log);
    for (i = 0; i < 20; ++i) {
        cursor(12, 12 + i);
        video(0x0900 | (saved[i] & 0xFF), saved[i] >> 8, 1, 0);
    }
    return 0;
}

int main(int argc, char **argv) {
    FILE *log;
    if (argc > 2 && strcmp(argv[1], "--child") == 0) {
        log = fopen(argv[2], "a");
        return child(log);
    }
    log = argc > 1 ? fopen(argv[1], "a") : NULL;
    if (argc > 2) {
        FILE *pid = fopen(argv[2], "w");
        if (pid) fprintf(pid, "%d\n", (int)getpid()), fclose(pid);
    }
    video(0x0600, 0x0700, 0, 0x184F); /* clear the screen */
    box(2, 10, 6, 50, 0x1F);
    put(2, 12, " winlib terminal probe ", 0x1E);
    put(4, 12, "ready", 0x1E);
    put(24, 0, "attributes:", 0x07);
    put(24, 12, "red", 0x4F);
    put(24, 16, "blink", 0x8E);
    cursor(10, 0);
    for (;;) {
        union REGS r;
        char text[32];
        r.h.ah = 0x10; /* the enhanced keyboard's read: F11 and F12 come through too */
        int86(0x16, &r, &r);
        snprintf(text, sizeof text, "last key %04X", r.x.ax);
        put(8, 12, text, 0x07);
        cursor(10, 0);
        if (log) fprintf(log, "%04X\n", r.x.ax), fflush(log);
        if (r.h.al == 'q') break;
        if (r.h.al == 'p') printf("printed line\n"), fflush(stdout);
        if (r.h.al == 'b') video(0x0E07, 0, 0, 0);
        if (r.h.al == 'x') printf("probe called with a bad handle!!\n"), exit(1);
        if (r.h.al == 'C') raise(SIGSEGV);
        if (r.h.al == 'A') abort();
        if (r.h.al == 't') count_ticks(log);
        if (r.h.al == 'm') {
            r.x.ax = 0;
            int86(0x33, &r, &r);
            put(15, 12, "mouse reset", 0x07);
        }
        if (r.h.al == 'c') {
            do { /* presses of the left button since the last call, and where the last was */
                r.x.ax = 5, r.x.bx = 0;
                int86(0x33, &r, &r);
            } while (r.x.bx == 0);
            snprintf(text, sizeof text, "click at %d,%d", r.x.cx / 8, r.x.dx / 8);
            put(18, 12, text, 0x07);
            cursor(10, 0);
            if (log) fprintf(log, "%s\n", text), fflush(log);
        }
        if (r.h.al == 'e') {
            fputs("first\n", stderr);
            usleep(300000);
            fputs("second\n", stderr);
            put(16, 12, "written to stderr", 0x07);
        }
        if (r.h.al == 'l' && argc > 1) {
            char cmd[1024];
            snprintf(cmd, sizeof cmd, "stty -a > '%s.stty'; read x; echo \"got=$x\" > '%s.line'",
                     argv[1], argv[1]);
            system(cmd);
            put(17, 12, "line read", 0x07);
            cursor(10, 0);
        }
        if (r.h.al == 's' && argc > 1) {
            char cmd[1024];
            snprintf(cmd, sizeof cmd, "'%s' --child '%s'", argv[0], argv[1]);
            if (log) fclose(log);
            system(cmd);
            log = fopen(argv[1], "a");
            put(13, 12, "child done", 0x07);
            cursor(10, 0);
        }
    }
    printf("goodbye from the probe\n");
    return 0;
}
