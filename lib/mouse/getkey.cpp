// getkey.cpp: mo_getkey, waiting for a key or a click: a key waiting is taken first;
// a release of the left or right button answers 0.
#include "mouse/mouse_internal.h"
#include "winlib/screen.h"

extern "C" int mo_getkey(void) {
    MOUSE *h = &mo::record;
    if (mo_present == 1) mo_wait(h); // a click still in progress is not a new one
    for (;;) {
        if (wns_keyhit()) return wns_getkey();
        if (mo_present == 1) {
            mo_pos(h);
            mo_rbinfo(h, MO_LEFT);
            if (h->count > 0) return 0;
            mo_rbinfo(h, MO_RIGHT);
            if (h->count > 0) return 0;
        }
    }
}
