/* random_program.c: five random numbers after randomize(), which seeds from the
 * PC's clock: runs started at the same WINLIB_TIME print the same five. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    int i;
    randomize();
    for (i = 0; i < 5; ++i)
        printf("%d\n", random(10000));
    return 0;
}
