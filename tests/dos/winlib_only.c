/* winlib_only.c: built against winlib alone, which must not bring the DOS
 * runtime's header names onto the include path. */
#if __has_include(<conio.h>) || __has_include(<dos.h>) || __has_include(<bios.h>)
#error "linking winlib alone put the DOS runtime's headers on the include path"
#endif
#include "winlib/winlib.h"

int winlib_only_check(void) {
    return wn_mkatrib(1, 7, 0, 0);
}
