/* dosform.c: a small card file in the conio style: a menu in a text window,
 * pop-up windows that save the screen under them with gettext and put it
 * back with puttext, and fields read with scanf.
 *   Up/Down and Enter (or 1-3) choose; records are kept while it runs. */
#include <conio.h>
#include <stdio.h>
#include <string.h>

/* Loops between drawing the menu and reading a key, and runs the chosen pop-up until it returns.
   Each pop-up saves its rectangle, draws a frame, works in the interior window that frame leaves
   active, then restores the rectangle and the full-screen window. They share one save buffer, so
   only one can be open at a time. */
#define MAXREC 10
#define MENU_ITEMS 3

struct record {
    char name[20];
    int age;
};

static struct record recs[MAXREC];
static int nrec;
/* Two bytes a cell, character and attribute, for a full screen; the larger pop-up, 61 x 17, takes
   2074 of the 4000. */
static char under[80 * 25 * 2];
static const char *items[MENU_ITEMS] = {"Add a record", "List records", "Quit"};

static void frame(int left, int top, int right, int bottom, int attr) {
    int x, y;
    window(left, top, right, bottom);
    textattr(attr);
    clrscr();
    /* gotoxy counts from the active window's corner, so the border's screen coordinates need the
       full screen active. */
    window(1, 1, 80, 25);
    for (x = left; x <= right; x++) {
        gotoxy(x, top);
        putch(x == left ? 0xC9 : x == right ? 0xBB : 0xCD);
        gotoxy(x, bottom);
        putch(x == left ? 0xC8 : x == right ? 0xBC : 0xCD);
    }
    for (y = top + 1; y < bottom; y++) {
        gotoxy(left, y);
        putch(0xBA);
        gotoxy(right, y);
        putch(0xBA);
    }
    /* Callers now position inside the border: with left 18 and top 10, gotoxy(3, 2) is screen
       column 21, row 12. */
    window(left + 1, top + 1, right - 1, bottom - 1);
}

static void background(void) {
    window(1, 1, 80, 25);
    textbackground(BLUE);
    textcolor(LIGHTGRAY);
    clrscr();
    textattr(0x70);
    /* Paints the rest of row 1 in the 0x70 just set, making the title bar full width. */
    clreol();
    cputs("  CARD FILE                                         conio sample program");
    textattr(0x1F);
}

static void draw_menu(int sel) {
    int i;
    frame(28, 8, 52, 14, 0x1F);
    for (i = 0; i < MENU_ITEMS; i++) {
        gotoxy(3, i + 2);
        textattr(i == sel ? 0x2F : 0x1F);
        cprintf(" %d  %-15s", i + 1, items[i]);
    }
    window(1, 1, 80, 25);
}

static void add_record(void) {
    struct record r;
    gettext(18, 10, 62, 17, under);
    frame(18, 10, 62, 17, 0x3F);
    if (nrec >= MAXREC) {
        gotoxy(3, 2);
        cputs("The card file is full. Press a key.");
        getch();
    } else {
        gotoxy(3, 2);
        cputs("Name: ");
        /* %19s leaves room for the terminating zero in name[20]. */
        if (scanf("%19s", r.name) != 1) strcpy(r.name, "?");
        gotoxy(3, 4);
        cputs("Age:  ");
        if (scanf("%d", &r.age) != 1) r.age = 0;
        recs[nrec++] = r;
    }
    puttext(18, 10, 62, 17, under);
    window(1, 1, 80, 25);
}

static void list_records(void) {
    int i;
    gettext(10, 4, 70, 20, under);
    frame(10, 4, 70, 20, 0x4F);
    /* \r returns to the left edge, as conio's \n only moves down. Ten records with heading and
       prompt take 13 of the 15 interior rows. */
    cprintf(" %-20s %s\r\n", "Name", "Age");
    for (i = 0; i < nrec; i++)
        cprintf(" %-20s %3d\r\n", recs[i].name, recs[i].age);
    if (!nrec) cputs(" (no records yet)\r\n");
    cputs("\r\n Press a key.");
    getch();
    puttext(10, 4, 70, 20, under);
    window(1, 1, 80, 25);
}

int main(void) {
    int sel = 0, key;
    struct text_info start;
    gettextinfo(&start);
    _setcursortype(_NORMALCURSOR);
    background();
    for (;;) {
        draw_menu(sel);
        key = getch();
        /* Arrow keys arrive as a zero followed by a scan code: 0x48 is Up, 0x50 Down. */
        if (key == 0) {
            key = getch();
            if (key == 0x48 && sel > 0) sel--;
            if (key == 0x50 && sel < MENU_ITEMS - 1) sel++;
            continue;
        }
        /* A digit selects and runs its item at once: '2' gives sel 1, the list. */
        if (key >= '1' && key <= '3')
            sel = key - '1';
        else if (key != '\r')
            continue;
        if (sel == 0) add_record();
        if (sel == 1) list_records();
        if (sel == 2) break;
    }
    /* Set before clrscr, which clears with the current attribute, so the screen returns to its
       starting colours. */
    textattr(start.normattr);
    window(1, 1, 80, 25);
    clrscr();
    printf("%d record(s) entered.\n", nrec);
    return 0;
}
