/* vidsignal.cpp: switching the colour adapter's video signal off and on, and its
 * border (overscan) colour. */
#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
// The signal switches act only on a colour adapter of class 0 and only when allowed.
bool may_blank() {
    wns_vidseg();
    return cga_blank != 0 && vid_class == VID_CGA;
}
} // namespace

extern "C" void wns_vidoff(void) {
    if (!may_blank()) return;
    while (!(inp(PORT_STATUS) & STATUS_VRETRACE)) {
    }
    outp(PORT_MODE, MODE_VIDEO_OFF);
}

extern "C" void wns_vidon(void) {
    if (!may_blank()) return;
    outp(PORT_MODE, MODE_VIDEO_ON);
}

extern "C" void wns_overscan(int value) {
    outp(PORT_COLOR, value & 0xFF);
}
