/* dosgame.c: catch the stars, a game loop in the DOS style: kbhit and bioskey
 * for the keys, delay for the pace, a timer-tick routine on vector 1Ch for the
 * clock, sound for a catch. Arrows move, Esc ends (or one minute of play).
 * Builds as C and as C++. */
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>

#ifdef __cplusplus
#define ISR_ARGS ...
#else
#define ISR_ARGS
#endif

#define LEFT 10 /* the field: columns 10-69, rows 3-22 of the screen */
#define TOP 3
#define W 60
#define H 20
#define K_ESC 0x01
#define K_UP 0x48
#define K_DOWN 0x50
#define K_LEFT 0x4B
#define K_RIGHT 0x4D
#define PLAY_TICKS (18 * 60)

static void interrupt (*oldtick)(ISR_ARGS);
static volatile long ticks;

static void interrupt ontick(ISR_ARGS) {
    ticks = ticks + 1; /* ++ on a volatile is deprecated in C++20 */
    oldtick();
}

static int px, py, sx, sy, score;

static void put_at(int x, int y, int ch, int attr) {
    gotoxy(LEFT + x, TOP + y);
    textattr(attr);
    putch(ch);
}

static void new_star(void) {
    do {
        sx = random(W);
        sy = random(H);
    } while (sx == px && sy == py);
    put_at(sx, sy, '*', 0x1E);
}

static void status(void) {
    gotoxy(1, 1);
    textattr(0x70);
    cprintf(" STARS   Score: %3d   Time: %3ld s   Arrows move, Esc ends ", score, ticks / 18);
    clreol();
}

static void field(void) {
    textattr(0x07);
    clrscr();
    window(LEFT, TOP, LEFT + W - 1, TOP + H - 1);
    textattr(0x10);
    clrscr();
    window(1, 1, 80, 25);
}

static int step(int key) {
    put_at(px, py, ' ', 0x10);
    if (key == K_LEFT && px > 0) px--;
    if (key == K_RIGHT && px < W - 1) px++;
    if (key == K_UP && py > 0) py--;
    if (key == K_DOWN && py < H - 1) py++;
    if (px == sx && py == sy) {
        score++;
        sound(880);
        delay(30);
        nosound();
        new_star();
    }
    put_at(px, py, '@', 0x1F);
    return key != K_ESC;
}

int main(void) {
    int playing = 1;
    randomize();
    _setcursortype(_NOCURSOR);
    field();
    px = W / 2;
    py = H / 2;
    new_star();
    put_at(px, py, '@', 0x1F);
    oldtick = getvect(0x1C);
    setvect(0x1C, ontick);
    while (playing && ticks < PLAY_TICKS) {
        if (kbhit()) playing = step(bioskey(0) >> 8);
        status();
        delay(50);
    }
    setvect(0x1C, oldtick);
    gotoxy(25, 24);
    textattr(0x4F);
    cprintf(" Game over: %d star(s). Press a key. ", score);
    getch();
    textattr(0x07);
    clrscr();
    _setcursortype(_NORMALCURSOR);
    return 0;
}
