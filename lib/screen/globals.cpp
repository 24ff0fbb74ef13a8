/* globals.cpp: the library-wide settings and state of the screen layer, with their
 * load-time defaults. */
#include "pc_facts.h"
#include "screen.h"

int16_t scr_rows = 25;
int16_t scr_cols = 80;
int16_t scr_size = 4000;
int16_t scr_rowlen = 160;
int16_t scr_chunk = 320;
int16_t direct_video = 1;
uint8_t retrace_mode = 8;
int16_t cga_blank = 1;
int16_t wn_bchars[6] = PC_BOX_DOUBLE; // double lines
int16_t shadow_atrib = 0;
int16_t help_key = KEY_F1;
int16_t vid_seg = 0;
int16_t vid_class = 0;
int16_t wn_inited = 0;
int16_t start_page = 0, start_row = 0, start_col = 0;
int16_t mo_present = 0;
int16_t heap_probed = 0;
int16_t data_seg = 0;
uint16_t fsave_seg[10], fsave_off[10], fsave_ok[10];
uint32_t bios_ticks = uint32_t(PC_SEG_BDA) << 16 | PC_BDA_TICKS; // 0040:006Ch

// The top of the window stack belongs to the window layer, which pushes and pops it;
// its storage lives here so that the screen layer (wn_scrsize, wn_initsz) links alone.
WINDOW *wtop = nullptr;
