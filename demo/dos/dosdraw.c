/* dosdraw.c: a chart and a small animation with the DOS compilers' graphics
 * library: initgraph finds the adapter, a bar chart of a year's sales with
 * patterned bars, axes and labels, a pie of the quarters, then a ball that
 * bounces over the chart drawn with putimage's XOR until a key is pressed.
 * Builds as C and as C++. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

static const int sales[12] = {12, 19, 15, 24, 30, 27, 35, 33, 28, 22, 18, 26};
static const char *months = "JFMAMJJASOND";

static void chart(int left, int top, int right, int bottom) {
    int i, w = (right - left) / 12;
    char label[2] = {0, 0};
    setcolor(WHITE);
    line(left, bottom, right, bottom);
    line(left, bottom, left, top);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    for (i = 0; i < 12; i++) {
        int x = left + i * w + 4, h = sales[i] * (bottom - top) / 40;
        setfillstyle(i % 3 == 0 ? SOLID_FILL : i % 3 == 1 ? HATCH_FILL : SLASH_FILL,
                     LIGHTBLUE + i % 5);
        bar3d(x, bottom - h, x + w - 10, bottom - 1, 4, 1);
        label[0] = months[i];
        outtextxy(x + (w - 10) / 2, bottom + 4, label);
    }
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    for (i = 0; i <= 40; i += 10) {
        char n[8];
        int y = bottom - i * (bottom - top) / 40;
        sprintf(n, "%d", i);
        line(left - 3, y, left, y);
        outtextxy(left - 6, y, n);
    }
}

static void pie(int x, int y, int r) {
    int i, start = 0, total = 0;
    for (i = 0; i < 12; i++)
        total += sales[i];
    for (i = 0; i < 4; i++) {
        int q = sales[3 * i] + sales[3 * i + 1] + sales[3 * i + 2];
        int end = start + q * 360 / total;
        if (i == 3) end = 360;
        setfillstyle(SOLID_FILL, LIGHTRED + i % 4);
        setcolor(WHITE);
        pieslice(x, y, start, end, r);
        start = end;
    }
}

int main(void) {
    int gd = DETECT, gm, err, x, y, dx = 3, dy = 2, size, maxx, maxy;
    void *ball;
    initgraph(&gd, &gm, "");
    err = graphresult();
    if (err != grOk) {
        printf("dosdraw: %s\n", grapherrormsg(err));
        return 1;
    }
    maxx = getmaxx();
    maxy = getmaxy();
    setbkcolor(BLACK);
    setcolor(YELLOW);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(maxx / 2, 8, "Sales 1991");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    chart(60, maxy / 6, maxx * 2 / 3, maxy - 40);
    pie(maxx * 5 / 6, maxy / 3, maxx / 10);
    setcolor(LIGHTGRAY);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(maxx / 2, maxy - 4, "Press a key to end");

    /* The ball: drawn once, taken as an image, then moved with XOR_PUT, which
     * puts the chart back where it was. */
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, YELLOW);
    fillellipse(maxx - 20, maxy - 20, 8, 8);
    size = imagesize(maxx - 29, maxy - 29, maxx - 11, maxy - 11);
    ball = malloc(size);
    getimage(maxx - 29, maxy - 29, maxx - 11, maxy - 11, ball);
    putimage(maxx - 29, maxy - 29, ball, XOR_PUT);
    x = 80;
    y = maxy / 4;
    putimage(x, y, ball, XOR_PUT);
    while (!kbhit()) {
        delay(30);
        putimage(x, y, ball, XOR_PUT);
        if (x + dx < 0 || x + dx > maxx - 19) dx = -dx;
        if (y + dy < 20 || y + dy > maxy - 60) dy = -dy;
        x += dx;
        y += dy;
        putimage(x, y, ball, XOR_PUT);
    }
    getch();
    free(ball);
    closegraph();
    return 0;
}
