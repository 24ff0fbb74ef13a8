// graph_state.h: the graphics library's state (driver, mode, colours, styles,
// viewport, position, text settings, pages) and its drawing primitives on the
// PC's video memory, shared by the graph_*.cpp files.
#ifndef WINLIB_DOS_GRAPH_STATE_H
#define WINLIB_DOS_GRAPH_STATE_H

#include <cstdint>

#include "graphics.h"

namespace dos::graph {

// How a mode's pixels are reached.
enum class Memory : uint8_t { planar, cga4, cga2 };

struct ModeInfo {
    int driver, mode;
    uint8_t bios_mode;
    int width, height, colours, pages;
    Memory memory;
    const char *name;
};

struct State {
    bool open = false;
    int result = grOk;
    const ModeInfo *info = nullptr;
    int text_mode = 3; // the BIOS mode before initgraph
    int colour = 15, bkcolour = 0;
    int cx = 0, cy = 0; // the current position, in viewport coordinates
    viewporttype view{};
    linesettingstype line{SOLID_LINE, 0xFFFF, NORM_WIDTH};
    int write_mode = COPY_PUT;
    fillsettingstype fill{SOLID_FILL, 15};
    uint8_t user_fill[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    textsettingstype text{DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1; // USER_CHAR_SIZE
    int xasp = 10000, yasp = 10000;
    palettetype palette{};
    arccoordstype arc{};
    int active_page = 0, visual_page = 0;
};

State &state();
void reset_graphics(); // for tests: closed, defaults

// Whether drawing may happen; false (and grNoInitGraph) before initgraph.
bool ready();

// Device pixels, in screen coordinates, unclipped but never off the screen.
void device_put(int x, int y, int colour);
int device_get(int x, int y);
// A horizontal run [x0, x1] of row y in one colour (the fast path of fills).
void device_span(int x0, int x1, int y, int colour);

// Viewport coordinates: clipped to the viewport when its clip flag is on, always
// to the screen.
bool visible(int x, int y); // (x, y) of the viewport lands on the screen and in the clip
void plot(int x, int y, int colour);
// A pixel of a line: the write mode applies (XOR_PUT XORs the colour in).
void plot_line_pixel(int x, int y, int colour);
// A fill pixel: the fill pattern's bit picks the fill colour or the background.
void plot_fill(int x, int y);
// A run of fill pixels on row y of the viewport, clipped.
void fill_span(int x0, int x1, int y);
// A line in the line style, thickness and write mode.
void draw_line(int x1, int y1, int x2, int y2);

} // namespace dos::graph

#endif
