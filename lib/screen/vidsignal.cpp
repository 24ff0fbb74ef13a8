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
    while (!(inp(PC_PORT_COLOUR_STATUS) & PC_STATUS_VRETRACE)) {
    }
    outp(PC_PORT_COLOUR_MODE, (PC_MODECTL_TEXT80 & ~PC_MODECTL_VIDEO_ENABLE));
}

extern "C" void wns_vidon(void) {
    if (!may_blank()) return;
    outp(PC_PORT_COLOUR_MODE, PC_MODECTL_TEXT80);
}

extern "C" void wns_overscan(int value) {
    outp(PC_PORT_COLOUR_SELECT, value & 0xFF);
}
