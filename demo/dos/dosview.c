/* dosview.c: a full-screen text file viewer written the DOS way: lines go
 * straight into colour text memory at B800h, the BIOS scrolls the page a line
 * at a time (int 10h AH 06h/07h), keys come from bioskey.
 *
 *   dosview [file]     Up/Down a line, PgUp/PgDn a page, Home/End, Esc ends.
 * Without a file it shows a text of its own. */
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAXLINES 2000
#define WIDTH 80
#define FIRST 1 /* screen rows 1..23 show the text */
#define LAST 23
#define PAGE (LAST - FIRST + 1)
#define TEXT_ATTR 0x1F
#define BAR_ATTR 0x70

#define K_ESC 0x01
#define K_UP 0x48
#define K_DOWN 0x50
#define K_PGUP 0x49
#define K_PGDN 0x51
#define K_HOME 0x47
#define K_END 0x4F

static char far *screen;
static char *lines[MAXLINES];
static int nlines;
static int top;
static const char *title = "(built-in text)";

static void put_row(int row, const char *text, int attr) {
    char far *p = screen + row * WIDTH * 2;
    int col;
    for (col = 0; col < WIDTH; col++) {
        char c = text && *text ? *text++ : ' ';
        if (c == '\t') c = ' ';
        p[col * 2] = c;
        p[col * 2 + 1] = (char)attr;
    }
}

static void bios_scroll(int up) {
    union REGS r;
    r.h.ah = up ? 0x06 : 0x07;
    r.h.al = 1;
    r.h.bh = TEXT_ATTR;
    r.h.ch = FIRST;
    r.h.cl = 0;
    r.h.dh = LAST;
    r.h.dl = WIDTH - 1;
    int86(0x10, &r, &r);
}

static const char *line_at(int n) {
    return n >= 0 && n < nlines ? lines[n] : "";
}

static void draw_page(void) {
    int row;
    for (row = FIRST; row <= LAST; row++)
        put_row(row, line_at(top + row - FIRST), TEXT_ATTR);
}

static void draw_bar(void) {
    char bar[WIDTH + 1];
    sprintf(bar, " DOSVIEW  %-40.40s  Line %d of %d", title, top + 1, nlines);
    put_row(0, bar, BAR_ATTR);
    put_row(24, " \x18\x19 line   PgUp PgDn page   Home End   Esc quit", BAR_ATTR);
}

static void keep_line(const char *text) {
    size_t n = strlen(text);
    if (nlines >= MAXLINES) return;
    while (n && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        n--;
    lines[nlines] = (char *)malloc(n + 1);
    if (!lines[nlines]) return;
    memcpy(lines[nlines], text, n);
    lines[nlines][n] = 0;
    nlines++;
}

static int load(const char *name) {
    char buf[256];
    FILE *f = fopen(name, "r");
    if (!f) return 0;
    while (fgets(buf, sizeof buf, f))
        keep_line(buf);
    fclose(f);
    title = name;
    return 1;
}

static void sample_text(void) {
    char buf[80];
    int i;
    for (i = 1; i <= 60; i++) {
        sprintf(buf, "Sample line %d: the quick brown fox jumps over the lazy dog.", i);
        keep_line(buf);
    }
}

/* Moves the view to `want` (kept in range): a line by BIOS scrolling, more by redrawing. */
static void go_to(int want) {
    int last_top = nlines > PAGE ? nlines - PAGE : 0;
    if (want > last_top) want = last_top;
    if (want < 0) want = 0;
    if (want == top + 1) {
        bios_scroll(1);
        top = want;
        put_row(LAST, line_at(top + PAGE - 1), TEXT_ATTR);
    } else if (want == top - 1) {
        bios_scroll(0);
        top = want;
        put_row(FIRST, line_at(top), TEXT_ATTR);
    } else if (want != top) {
        top = want;
        draw_page();
    }
    draw_bar();
}

int main(int argc, char *argv[]) {
    int key, i;
    screen = (char far *)MK_FP(0xB800, 0);
    if (argc < 2 || !load(argv[1])) sample_text();
    _setcursortype(_NOCURSOR);
    draw_page();
    draw_bar();
    for (;;) {
        key = bioskey(0) >> 8;
        if (key == K_ESC) break;
        if (key == K_DOWN) go_to(top + 1);
        if (key == K_UP) go_to(top - 1);
        if (key == K_PGDN) go_to(top + PAGE);
        if (key == K_PGUP) go_to(top - PAGE);
        if (key == K_HOME) go_to(0);
        if (key == K_END) go_to(nlines);
    }
    textattr(LIGHTGRAY);
    clrscr();
    _setcursortype(_NORMALCURSOR);
    for (i = 0; i < nlines; i++)
        free(lines[i]);
    return 0;
}
