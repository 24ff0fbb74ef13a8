/* globals.cpp: the library-wide settings and state of the screen layer: the public
 * variables with their load-time defaults, the layer's own record, and its reset. */
#include "winlib/pc_facts.h"
#include "screen/screenhw.h"

namespace {

// The load-time values of the public variables; wns_reset_layer puts them back.
struct Defaults {
    int16_t rows = 25, cols = 80;
    int16_t direct_video = 1;
    uint8_t retrace_mode = 8;
    int16_t cga_blank = 1;
    int16_t help_key = KEY_F1;
};
constexpr Defaults kDefaults;
constexpr int16_t kDoubleLine[6] = PC_BOX_DOUBLE;
constexpr uint32_t kTickPointer = uint32_t(PC_SEG_BDA) << 16 | PC_BDA_TICKS; // 0040:006Ch

} // namespace

int16_t scr_rows = kDefaults.rows;
int16_t scr_cols = kDefaults.cols;
int16_t scr_size = kDefaults.rows * kDefaults.cols * 2;
int16_t scr_rowlen = kDefaults.cols * 2;
int16_t scr_chunk = kDefaults.cols * 4;
int16_t direct_video = kDefaults.direct_video;
uint8_t retrace_mode = kDefaults.retrace_mode;
int16_t cga_blank = kDefaults.cga_blank;
int16_t wn_bchars[6] = PC_BOX_DOUBLE; // double lines
int16_t shadow_atrib = 0;
int16_t help_key = kDefaults.help_key;
int16_t vid_seg = 0;
int16_t vid_class = 0;
int16_t wn_inited = 0;
int16_t start_page = 0, start_row = 0, start_col = 0;
int16_t mo_present = 0;
int16_t heap_probed = 0;
int16_t data_seg = 0;
uint16_t fsave_seg[10], fsave_off[10], fsave_ok[10];
uint32_t bios_ticks = kTickPointer;

// The top of the window stack belongs to the window layer, which pushes and pops it;
// its storage lives here so that the screen layer (wn_scrsize, wn_initsz) links alone.
WINDOW *wtop = nullptr;

namespace wns {

ScreenState &screen_state() {
    static ScreenState state;
    return state;
}

void reset_layer() {
    scr_rows = kDefaults.rows;
    scr_cols = kDefaults.cols;
    scr_size = int16_t(kDefaults.rows * kDefaults.cols * 2);
    scr_rowlen = int16_t(kDefaults.cols * 2);
    scr_chunk = int16_t(kDefaults.cols * 4);
    direct_video = kDefaults.direct_video;
    retrace_mode = kDefaults.retrace_mode;
    cga_blank = kDefaults.cga_blank;
    for (int i = 0; i < 6; ++i)
        wn_bchars[i] = kDoubleLine[i];
    shadow_atrib = 0;
    help_key = kDefaults.help_key;
    vid_seg = vid_class = wn_inited = 0;
    start_page = start_row = start_col = 0;
    mo_present = heap_probed = data_seg = 0;
    for (int i = 0; i < 10; ++i)
        fsave_seg[i] = fsave_off[i] = fsave_ok[i] = 0;
    bios_ticks = kTickPointer;
    wtop = nullptr;
    screen_state() = ScreenState{};
}

} // namespace wns
