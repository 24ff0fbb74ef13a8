/* dosrace.c: a game loop as DOS games wrote it: the program hooks the keyboard
 * interrupt (09h) and the timer tick (1Ch), and its main loop calls neither DOS
 * nor the BIOS: it spins on a tick counter and on flags its keyboard routine
 * sets from the scan codes in port 60h, and draws straight into B800h. The
 * race starts at a key; the arrow keys move the car along the road, Esc ends it; the keyboard
 * routine chains to the BIOS's, so the keys are in its buffer afterwards. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

#define SCAN_ESC 0x01
#define SCAN_LEFT 0x4B
#define SCAN_RIGHT 0x4D
#define ROAD_ROW 12
#define ROAD_LEFT 20
#define ROAD_RIGHT 59

static void interrupt (*old_keyboard)();
static void interrupt (*old_tick)();
static volatile int moves; /* steps asked for by the arrow keys, not yet made */
static volatile int quit;  /* Esc was pressed */
static volatile unsigned ticks;

static void interrupt keyboard(void) {
    unsigned char code = inportb(0x60);
    if (code == SCAN_LEFT) moves = moves - 1;
    if (code == SCAN_RIGHT) moves = moves + 1;
    if (code == SCAN_ESC) quit = 1;
    old_keyboard(); /* the BIOS keeps the key in its buffer */
}

static void interrupt tick(void) {
    ticks = ticks + 1;
    old_tick();
}

static void put(unsigned short far *screen, int row, int col, char ch, int attr) {
    screen[row * 80 + col] = (unsigned short)(attr << 8 | (unsigned char)ch);
}

int main(void) {
    unsigned short far *screen = (unsigned short far *)MK_FP(0xB800, 0);
    int x = 40, col, kept = 0;
    unsigned last, start;
    clrscr();
    cputs("Arrows move the car, Esc ends the race. A key starts it.");
    for (col = ROAD_LEFT - 1; col <= ROAD_RIGHT + 1; ++col) {
        put(screen, ROAD_ROW - 1, col, '\xCD', 0x07);
        put(screen, ROAD_ROW + 1, col, '\xCD', 0x07);
    }
    old_keyboard = getvect(0x09);
    old_tick = getvect(0x1C);
    setvect(0x09, keyboard);
    setvect(0x1C, tick);
    getch();
    last = ticks;
    while (!quit) {
        if (moves != 0) {
            put(screen, ROAD_ROW, x, ' ', 0x07);
            if (moves < 0 && x > ROAD_LEFT) x--;
            if (moves > 0 && x < ROAD_RIGHT) x++;
            moves = moves < 0 ? moves + 1 : moves - 1;
        }
        put(screen, ROAD_ROW, x, '\xDB', 0x0E);
        if (ticks - last >= 9) { /* the flag waves twice a second */
            last = ticks;
            put(screen, ROAD_ROW, ROAD_RIGHT + 2, (last / 9) % 2 ? 'P' : 'b', 0x0C);
        }
    }
    /* Two seconds on the clock (36 ticks) before the end, spinning too. */
    start = ticks;
    while (ticks - start < 36) {
    }
    setvect(0x09, old_keyboard);
    setvect(0x1C, old_tick);
    while (kbhit()) {
        getch();
        ++kept;
    }
    gotoxy(1, 20);
    cprintf("Race over at column %d; the BIOS kept %d keys.", x + 1, kept);
    getch();
    return 0;
}
