/* refuse_program.c: draws on the PC's screen, then hooks the disk vector (13h),
 * which this PC refuses: the message must be readable once the terminal is back. */
#include <conio.h>
#include <dos.h>

static void interrupt disk_routine(void) {}

int main(void) {
    cputs("drawing before the refused call");
    setvect(0x13, disk_routine);
    cputs("not reached");
    return 0;
}
