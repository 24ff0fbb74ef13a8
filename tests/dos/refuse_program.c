/* refuse_program.c: draws on the PC's screen, then hooks the keyboard vector,
 * which this PC refuses: the message must be readable once the terminal is back. */
#include <conio.h>
#include <dos.h>

static void interrupt keyboard_routine(void) {}

int main(void) {
    cputs("drawing before the refused call");
    setvect(0x09, keyboard_routine);
    cputs("not reached");
    return 0;
}
