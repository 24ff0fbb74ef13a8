/* family_probe.c: a parent and its child programs for the terminal tests of
 * children started with system(). As the parent it shows "parent ready" and
 * reads keys: 'f' runs a counter inside it (system() waits), 'b' starts one in
 * the background ("... &"), 'B' a background one that ignores SIGHUP and
 * SIGTERM, 'k' a child that draws over the screen and is killed, 'K' the same,
 * then "after" written straight into video memory and a BIOS call, 'l' a
 * background counter that starts late (after a parent that quits at once has
 * ended), 'n' a background one that ignores SIGHUP and SIGTERM, draws once
 * ("count 1") and then never calls the PC again, 'q' ends. A
 * counter logs "counter <pid>" and then draws a count on the screen at every
 * timer tick, for ever. Uses only the PC's own interface. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "winlib/pc.h"

static void put(int row, int col, const char *s, int attr) {
    union REGS r;
    for (; *s; ++s, ++col) {
        r.h.ah = 0x02, r.h.bh = 0, r.h.dh = (uint8_t)row, r.h.dl = (uint8_t)col;
        int86(0x10, &r, &r);
        r.h.ah = 0x09, r.h.al = (uint8_t)*s, r.h.bh = 0, r.h.bl = (uint8_t)attr, r.x.cx = 1;
        int86(0x10, &r, &r);
    }
}

__attribute__((noreturn)) static void counter(const char *log_path, int stubborn) {
    FILE *log = fopen(log_path, "a");
    long n;
    if (stubborn) signal(SIGHUP, SIG_IGN), signal(SIGTERM, SIG_IGN);
    if (log) fprintf(log, "counter %d\n", (int)getpid()), fclose(log);
    for (n = 0;; ++n) {
        char text[32];
        uint16_t t = peekw(0x40, 0x6C);
        snprintf(text, sizeof text, "count %ld", n);
        put(15, 12, text, 0x2F);
        while (peekw(0x40, 0x6C) == t) /* a poll: frames are shown here */
            ;
    }
}

/* Ignores the parent's signals, draws once, and then spins without a PC call. */
__attribute__((noreturn)) static void spinner(const char *log_path) {
    FILE *log = fopen(log_path, "a");
    volatile unsigned long spins = 0;
    signal(SIGHUP, SIG_IGN), signal(SIGTERM, SIG_IGN);
    if (log) fprintf(log, "counter %d\n", (int)getpid()), fclose(log);
    uint16_t t;
    put(15, 12, "count 1", 0x2F);
    t = peekw(0x40, 0x6C);
    while ((uint16_t)(peekw(0x40, 0x6C) - t) < 3) /* shown meanwhile */
        ;
    for (;;)
        ++spins;
}

/* Draws over its parent's picture, waits until it has been shown and dies. */
static void scribble(void) {
    int row;
    uint16_t t;
    for (row = 0; row < 25; ++row)
        put(row, 0, "scribbled over by a child that is killed", 0x4F);
    t = peekw(0x40, 0x6C);
    while ((uint16_t)(peekw(0x40, 0x6C) - t) < 5) /* frames are shown meanwhile */
        ;
    raise(SIGKILL);
}

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "--scribble") == 0) scribble();
    if (argc > 2 && strcmp(argv[1], "--spinner") == 0) spinner(argv[2]);
    if (argc > 2 && strncmp(argv[1], "--counter", 9) == 0) {
        counter(argv[2], strcmp(argv[1], "--counter-stubborn") == 0);
        return 0;
    }
    if (argc < 3) return 2;
    FILE *pid = fopen(argv[2], "w");
    if (pid) fprintf(pid, "%d\n", (int)getpid()), fclose(pid);
    put(2, 12, "parent ready", 0x1E);
    for (;;) {
        union REGS r;
        char cmd[1024];
        r.h.ah = 0;
        int86(0x16, &r, &r);
        if (r.h.al == 'q') break;
        if (r.h.al == 'f') snprintf(cmd, sizeof cmd, "'%s' --counter '%s'", argv[0], argv[1]);
        if (r.h.al == 'b') snprintf(cmd, sizeof cmd, "'%s' --counter '%s' &", argv[0], argv[1]);
        if (r.h.al == 'B')
            snprintf(cmd, sizeof cmd, "'%s' --counter-stubborn '%s' &", argv[0], argv[1]);
        if (r.h.al == 'k' || r.h.al == 'K') snprintf(cmd, sizeof cmd, "'%s' --scribble", argv[0]);
        if (r.h.al == 'l')
            snprintf(cmd, sizeof cmd, "(sleep 1; exec '%s' --counter '%s') &", argv[0], argv[1]);
        if (r.h.al == 'n') snprintf(cmd, sizeof cmd, "'%s' --spinner '%s' &", argv[0], argv[1]);
        if (strchr("fbBkKln", r.h.al)) system(cmd);
        if (r.h.al == 'k') put(3, 12, "child killed", 0x1E);
        if (r.h.al == 'K') {
            /* Straight into video memory as system() returns, then a BIOS call. */
            const char *after = "after";
            int i;
            for (i = 0; after[i]; ++i)
                pokeb(0xB800, (unsigned)(5 * 160 + (12 + i) * 2), after[i]),
                    pokeb(0xB800, (unsigned)(5 * 160 + (12 + i) * 2 + 1), 0x1E);
            put(6, 12, "bios call", 0x1E);
        }
        if (r.h.al == 'l') break;
    }
    return 0;
}
