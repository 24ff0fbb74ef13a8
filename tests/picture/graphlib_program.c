/* graphlib_program.c: a program written for the DOS compilers' graphics library, built
 * unchanged: it opens VGA's 640 x 480 mode, draws on a blue background and waits
 * for a key before it closes the graphics screen, then says so in text and waits
 * again. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    int gdriver = VGA, gmode = VGAHI, errorcode;
    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        exit(1);
    }
    setbkcolor(BLUE);
    cleardevice();
    setcolor(YELLOW);
    rectangle(20, 20, 220, 120);
    setcolor(LIGHTGREEN);
    line(0, 479, 639, 300);
    setfillstyle(SOLID_FILL, RED);
    bar(300, 50, 400, 150);
    setcolor(WHITE);
    circle(500, 300, 60);
    setcolor(LIGHTCYAN);
    outtextxy(40, 200, "Hello, graphics");
    getch();
    closegraph();
    printf("Back in text mode\n");
    getch();
    return 0;
}
