// graph_setup.cpp: the graphics library's drivers and modes (initgraph, detection,
// closegraph, restorecrtmode, setgraphmode), errors and their messages, the
// viewport, pages, colours and palettes, and the settings' read-back.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dos.h"
#include "dos/graph_state.h"

namespace dos::graph {
namespace {

// Keeps the library's single graphics state and moves it between closed and open. initgraph
// settles a driver and mode from the table, checks them against the adapter, then enter_mode sets
// the hardware and loads the palette before graphdefaults resets the drawing settings;
// setgraphmode repeats those last two steps in that order. The drawing code reads the same state
// through state(), and ready() guards the calls that need a mode, leaving an error code for
// graphresult to collect. The mode's description is there only while the state is open, so its
// width, height or colours must not be read before that check.
constexpr int kVideo = 0x10;

// A driver and mode pair picks a row. Each driver's modes count up from 0 without gaps, which
// getmoderange relies on when it reports 0 as the lowest.
const ModeInfo kModes[] = {
    {CGA, CGAC0, 0x04, 320, 200, 4, 1, Memory::cga4, "320 x 200 CGA C0"},
    {CGA, CGAC1, 0x04, 320, 200, 4, 1, Memory::cga4, "320 x 200 CGA C1"},
    {CGA, CGAC2, 0x04, 320, 200, 4, 1, Memory::cga4, "320 x 200 CGA C2"},
    {CGA, CGAC3, 0x04, 320, 200, 4, 1, Memory::cga4, "320 x 200 CGA C3"},
    {CGA, CGAHI, 0x06, 640, 200, 2, 1, Memory::cga2, "640 x 200 CGA"},
    {EGA, EGALO, 0x0E, 640, 200, 16, 4, Memory::planar, "640 x 200 EGA"},
    {EGA, EGAHI, 0x10, 640, 350, 16, 2, Memory::planar, "640 x 350 EGA"},
    {VGA, VGALO, 0x0E, 640, 200, 16, 4, Memory::planar, "640 x 200 VGA"},
    {VGA, VGAMED, 0x10, 640, 350, 16, 2, Memory::planar, "640 x 350 VGA"},
    {VGA, VGAHI, 0x12, 640, 480, 16, 1, Memory::planar, "640 x 480 VGA"},
};

// The EGA colours of the 16 colours, as the palette starts.
constexpr signed char kEgaDefault[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

State g_state;
// Refilled on every mode entry, so it fits the current number of colours. Later setpalette calls
// change only the copy in g_state, which lets graphdefaults go back to this one.
palettetype g_default_palette;
// Shared by getdrivername and getmodename: a call to either overwrites the text the other
// returned.
char g_name[40];

// The result points into the static table, so the state can hold on to it; null means the pair has
// no row.
const ModeInfo *find(int driver, int mode) {
    for (const ModeInfo &m : kModes)
        if (m.driver == driver && m.mode == mode) return &m;
    return nullptr;
}

// Returns -1 for a driver without rows, which initgraph uses to tell an unknown driver from an
// unknown mode.
int highest_mode(int driver) {
    int hi = -1;
    for (const ModeInfo &m : kModes)
        if (m.driver == driver) hi = std::max(hi, m.mode);
    return hi;
}

// The adapter, as a program finds it: the VGA answers int 10h AH=1Ah, the EGA
// AH=12h BL=10h; a colour adapter without either is a CGA; mode 7 has no graphics.
int detect_driver() {
    union REGS r;
    // The newest adapter is asked first, because a VGA answers the EGA's call as well. A BIOS that
    // knows this function returns 1Ah in AL.
    r.x.ax = 0x1A00;
    int86(kVideo, &r, &r);
    if (r.h.al == 0x1A) return VGA;
    r.h.ah = 0x12;
    // BL goes in as 10h and an EGA BIOS replaces it with its memory size, so an unchanged BL means
    // the call is not supported.
    r.x.bx = 0xFF10;
    int86(kVideo, &r, &r);
    if (r.h.bl != 0x10) return EGA;
    if (peekb(0x40, 0x49) == 7) return grNotDetected;
    return CGA;
}

// Newer adapters also run the older drivers' modes: a VGA takes all three drivers, an EGA takes
// EGA and CGA, a CGA only its own.
bool has_driver(int driver) {
    const int found = detect_driver();
    if (found < 0) return false;
    return driver == found || (found == VGA && (driver == EGA || driver == CGA)) ||
           (found == EGA && driver == CGA);
}

void bios_mode(int mode) {
    union REGS r;
    // The mask leaves AH at 0, the BIOS function that sets a mode, even if the saved text mode was
    // read as a negative byte. Mode 12h gives AX = 0012h.
    r.x.ax = uint16_t(mode & 0xFF);
    int86(kVideo, &r, &r);
}

// Needs s.info set. The ratio xasp / yasp is what round_yr multiplies a radius by: 640 x 480 gives
// 10000 / 10000, so circles keep their radius, while 640 x 350 gives 350 * 40000 / 1920 = 7291, so
// a radius of 100 becomes 73 rows.
void set_aspect(State &s) {
    // A pixel's height over its width on a 4:3 screen, for round circles.
    s.xasp = s.info->height * 4 * 10000 / (s.info->width * 3);
    s.yasp = 10000;
}

void load_palette(State &s) {
    const int n = s.info->colours;
    s.palette.size = uint8_t(n);
    // Entries past the mode's colours are zeroed. With 4 colours the list is 0, 1, 2, 3 and then
    // zeros; with 16 it is the EGA table, where colour 6 is 20.
    for (int i = 0; i <= MAXCOLORS; ++i)
        s.palette.colors[i] = static_cast<signed char>(i < n ? (n == 16 ? kEgaDefault[i] : i) : 0);
    g_default_palette = s.palette;
}

// The mode's hardware side: the BIOS mode, the CGA palette of modes C0 to C3.
void enter_mode(State &s) {
    bios_mode(s.info->bios_mode);
    if (s.info->memory == Memory::cga4) {
        union REGS r;
        r.h.ah = 0x0B;
        r.h.bh = 1;
        // The low bit picks the palette: 0 for C0 and C2, 1 for C1 and C3.
        r.h.bl = uint8_t(s.info->mode & 1);
        int86(kVideo, &r, &r);
        r.h.ah = 0x0B; // C2 and C3 are the palettes without the intensity bit
        r.h.bh = 0;
        r.h.bl = uint8_t(s.info->mode >= CGAC2 ? 0x00 : 0x10);
        int86(kVideo, &r, &r);
    }
    // Setting a BIOS mode shows page 0 again, so the recorded pages must follow.
    s.active_page = s.visual_page = 0;
    set_aspect(s);
    load_palette(s);
}

} // namespace

// Hands out the one shared object itself, so changes made through the reference are seen by every
// other caller.
State &state() {
    return g_state;
}

void reset_graphics() {
    // Forgets the open mode without a BIOS call: the screen stays in its mode, and the saved text
    // mode is lost with the rest.
    g_state = State{};
}

// More than a test: when no mode is open it also records grNoInitGraph, so a drawing call that
// does nothing can still be explained by graphresult.
bool ready() {
    if (g_state.open) return true;
    g_state.result = grNoInitGraph;
    return false;
}

} // namespace dos::graph

using namespace dos::graph;

extern "C" {

void detectgraph(int *graphdriver, int *graphmode) {
    const int d = detect_driver();
    if (graphdriver) *graphdriver = d;
    if (graphmode) *graphmode = d < 0 ? 0 : highest_mode(d);
    if (d < 0) g_state.result = d;
}

// Must run after enter_mode, since the last step sends out the default palette loaded there.
// Nothing is drawn or cleared, and the pages stay as they are.
void graphdefaults(void) {
    State &s = g_state;
    if (!ready()) return;
    s.colour = s.info->colours - 1;
    s.bkcolour = 0;
    s.cx = s.cy = 0;
    s.view = {0, 0, s.info->width - 1, s.info->height - 1, 1};
    s.line = {SOLID_LINE, 0xFFFF, NORM_WIDTH};
    s.write_mode = COPY_PUT;
    s.fill = {SOLID_FILL, s.info->colours - 1};
    memset(s.user_fill, 0xFF, sizeof s.user_fill);
    s.text = {DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    s.mult_x = s.div_x = s.mult_y = s.div_y = 1;
    set_aspect(s);
    setallpalette(&g_default_palette);
}

// On failure with valid pointers the error code goes both to *graphdriver and to graphresult, and
// a mode already open stays open. The path argument is ignored, as the drivers are built in.
void initgraph(int *graphdriver, int *graphmode, const char *) {
    State &s = g_state;
    if (!graphdriver || !graphmode) {
        s.result = grError;
        return;
    }
    int driver = *graphdriver, mode = *graphmode;
    if (driver == DETECT) {
        driver = detect_driver();
        if (driver < 0) {
            *graphdriver = s.result = grNotDetected;
            return;
        }
        // With DETECT the caller's mode is not used: a VGA gets VGAHI.
        mode = highest_mode(driver);
    }
    const ModeInfo *info = find(driver, mode);
    if (!info && highest_mode(driver) < 0) {
        *graphdriver = s.result = grInvalidDriver;
        return;
    }
    if (!info) {
        *graphdriver = s.result = grInvalidMode;
        return;
    }
    if (!has_driver(driver)) {
        *graphdriver = s.result = grNotDetected;
        return;
    }
    // Read before the mode changes, and only when nothing is open: a second initgraph would
    // otherwise save a graphics mode as the one closegraph returns to.
    if (!s.open) s.text_mode = peekb(0x40, 0x49);
    s.info = info;
    // Must be set before graphdefaults, which does nothing while ready() fails.
    s.open = true;
    enter_mode(s);
    graphdefaults();
    *graphdriver = driver, *graphmode = mode;
    s.result = grOk;
}

// A second call does nothing. The drawing settings stay in the state, but info becomes null, so
// reads of it must be behind a check of open.
void closegraph(void) {
    if (!g_state.open) return;
    bios_mode(g_state.text_mode);
    g_state.open = false;
    g_state.info = nullptr;
}

// The state stays open with its driver and mode, so a later setgraphmode(getgraphmode()) brings
// the graphics back.
void restorecrtmode(void) {
    if (ready()) bios_mode(g_state.text_mode);
}

// Switches only among the current driver's modes. Viewport, colours, styles and palette all go
// back to their defaults; an unknown mode leaves everything as it was.
void setgraphmode(int mode) {
    if (!ready()) return;
    const ModeInfo *info = find(g_state.info->driver, mode);
    if (!info) {
        g_state.result = grInvalidMode;
        return;
    }
    g_state.info = info;
    enter_mode(g_state);
    graphdefaults();
}

int getgraphmode(void) {
    return ready() ? g_state.info->mode : grNoInitGraph;
}

int getmaxmode(void) {
    return ready() ? highest_mode(g_state.info->driver) : 0;
}

void getmoderange(int graphdriver, int *lomode, int *himode) {
    // Works without an open mode too, for a named driver. CURRENT_DRIVER then matches no row, and
    // both ends come back as -1.
    if (graphdriver == CURRENT_DRIVER && g_state.open) graphdriver = g_state.info->driver;
    const int hi = highest_mode(graphdriver);
    if (lomode) *lomode = hi < 0 ? -1 : 0;
    if (himode) *himode = hi;
}

char *getdrivername(void) {
    const char *name = !g_state.open                 ? ""
                       : g_state.info->driver == VGA ? "VGA"
                       : g_state.info->driver == EGA ? "EGA"
                                                     : "CGA";
    snprintf(g_name, sizeof g_name, "%s", name);
    return g_name;
}

char *getmodename(int mode_number) {
    const ModeInfo *m = g_state.open ? find(g_state.info->driver, mode_number) : nullptr;
    snprintf(g_name, sizeof g_name, "%s", m ? m->name : "unknown mode");
    return g_name;
}

// Reading clears the code, so a second call returns grOk. A caller that needs it twice, say to
// test it and then pass it to grapherrormsg, must keep it.
int graphresult(void) {
    const int r = g_state.result;
    g_state.result = grOk;
    return r;
}

char *grapherrormsg(int errorcode) {
    // One buffer for all messages: the next call overwrites the text.
    static char message[64];
    const char *text = "Unknown graphics error";
    switch (errorcode) {
    case grOk: text = "No error"; break;
    case grNoInitGraph: text = "Graphics not initialized (use initgraph)"; break;
    case grNotDetected: text = "Graphics hardware not detected"; break;
    case grFileNotFound: text = "Device driver file not found"; break;
    case grInvalidDriver: text = "Invalid device driver"; break;
    case grNoLoadMem: text = "Not enough memory to load driver"; break;
    case grNoScanMem: text = "Out of memory in scan fill"; break;
    case grNoFloodMem: text = "Out of memory in flood fill"; break;
    case grFontNotFound: text = "Font file not found"; break;
    case grNoFontMem: text = "Not enough memory to load font"; break;
    case grInvalidMode: text = "Invalid graphics mode for selected driver"; break;
    case grError: text = "Graphics error"; break;
    case grIOerror: text = "Graphics I/O error"; break;
    case grInvalidFont: text = "Invalid font file"; break;
    case grInvalidFontNum: text = "Invalid font number"; break;
    case grInvalidVersion: text = "Invalid file version number"; break;
    default: break;
    }
    snprintf(message, sizeof message, "%s", text);
    return message;
}

int installuserdriver(const char *, int (*)(void)) {
    g_state.result = grError; // no driver files: the built-in drivers only
    return grError;
}
int installuserfont(const char *) {
    g_state.result = grInvalidFont;
    return grInvalidFont;
}

// This and the size and colour queries below return 0 without an open mode and, unlike ready(),
// record no error.
int getmaxx(void) {
    return g_state.open ? g_state.info->width - 1 : 0;
}
int getmaxy(void) {
    return g_state.open ? g_state.info->height - 1 : 0;
}
int getmaxcolor(void) {
    return g_state.open ? g_state.info->colours - 1 : 0;
}
int getpalettesize(void) {
    return g_state.open ? g_state.info->colours : 0;
}
void getaspectratio(int *xasp, int *yasp) {
    if (xasp) *xasp = g_state.xasp;
    if (yasp) *yasp = g_state.yasp;
}
void setaspectratio(int xasp, int yasp) {
    // Zero and negative values are ignored, since round_yr divides by yasp. A new ratio lasts
    // until graphdefaults or a mode change computes it afresh.
    if (xasp > 0 && yasp > 0) g_state.xasp = xasp, g_state.yasp = yasp;
}

int getx(void) {
    return g_state.cx;
}
int gety(void) {
    return g_state.cy;
}
// Takes any position, even off the screen or before initgraph; lineto starts from here, relative
// to the viewport.
void moveto(int x, int y) {
    g_state.cx = x, g_state.cy = y;
}
void moverel(int dx, int dy) {
    g_state.cx += dx, g_state.cy += dy;
}

// Clears the whole screen whatever the viewport, but the position returns to the viewport's
// corner, as (0, 0) is counted from there.
void cleardevice(void) {
    if (!ready()) return;
    for (int y = 0; y < g_state.info->height; ++y)
        device_span(0, g_state.info->width - 1, y, 0);
    g_state.cx = g_state.cy = 0;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (!ready()) return;
    // The corners are screen coordinates and inclusive, so a viewport of one pixel is allowed. A
    // refused call keeps the old viewport and position.
    if (left < 0 || top < 0 || right >= g_state.info->width || bottom >= g_state.info->height ||
        left > right || top > bottom) {
        g_state.result = grError;
        return;
    }
    g_state.view = {left, top, right, bottom, clip};
    g_state.cx = g_state.cy = 0;
}

void getviewsettings(struct viewporttype *viewport) {
    if (viewport) *viewport = g_state.view;
}

// Clears the full rectangle whether or not clipping is on; the viewport's own corners are already
// screen coordinates.
void clearviewport(void) {
    if (!ready()) return;
    const viewporttype &v = g_state.view;
    for (int y = v.top; y <= v.bottom; ++y)
        device_span(v.left, v.right, y, 0);
    g_state.cx = g_state.cy = 0;
}

// No BIOS call here: only the recorded page changes, while the page shown is setvisualpage's
// business. Pages out of range are ignored without an error.
void setactivepage(int page) {
    if (ready() && page >= 0 && page < g_state.info->pages) g_state.active_page = page;
}

void setvisualpage(int page) {
    if (!ready() || page < 0 || page >= g_state.info->pages) return;
    union REGS r;
    r.h.ah = 0x05;
    r.h.al = uint8_t(page);
    int86(kVideo, &r, &r);
    g_state.visual_page = page;
}

void setcolor(int color) {
    // Out-of-range colours are clamped: 20 becomes 15 in a 16-colour mode and 3 in a 4-colour one.
    if (g_state.open) g_state.colour = std::clamp(color, 0, g_state.info->colours - 1);
}
int getcolor(void) {
    return g_state.colour;
}

void setpalette(int colornum, int color) {
    if (!ready() || colornum < 0 || colornum >= g_state.info->colours) {
        g_state.result = grError;
        return;
    }
    if (g_state.info->colours != 16) {
        if (colornum != 0) return; // the CGA's colours come with its palette
        union REGS r;
        r.h.ah = 0x0B, r.h.bh = 0, r.h.bl = uint8_t(color & 0x0F);
        int86(kVideo, &r, &r);
        g_state.palette.colors[0] = static_cast<signed char>(color & 0x0F);
        return;
    }
    union REGS r;
    // Function 10h with AL = 0 loads one palette register: BL is its number, BH the EGA colour,
    // which has six bits, hence the mask. The copy kept below is what getpalette returns.
    r.x.ax = 0x1000;
    r.h.bl = uint8_t(colornum);
    r.h.bh = uint8_t(color & 0x3F);
    int86(kVideo, &r, &r);
    g_state.palette.colors[colornum] = static_cast<signed char>(color & 0x3F);
}

void setallpalette(const struct palettetype *palette) {
    if (!ready() || !palette) return;
    // The size byte is limited to the array's length. Negative entries mean "leave this colour
    // alone"; entries past the mode's colours are refused by setpalette, which records grError.
    const int n = std::min<int>(palette->size, MAXCOLORS + 1);
    for (int i = 0; i < n; ++i)
        if (palette->colors[i] >= 0) setpalette(i, palette->colors[i]);
}

void getpalette(struct palettetype *palette) {
    if (palette) *palette = g_state.palette;
}

struct palettetype *getdefaultpalette(void) {
    return &g_default_palette;
}

// The background is palette entry 0: it takes the colour of entry `color` of the
// default palette.
void setbkcolor(int color) {
    if (!ready()) return;
    color = std::clamp(color, 0, MAXCOLORS);
    g_state.bkcolour = color;
    // Pixels of value 0 change at once, without redrawing. In a 16-colour mode colour 8 is looked
    // up as 56; with fewer colours the number is passed on as it is.
    setpalette(0, g_state.info->colours == 16 ? kEgaDefault[color] : color);
}
int getbkcolor(void) {
    return g_state.bkcolour;
}

// Sets a VGA colour register, not a palette entry, and getpalette does not show it. The palette
// maps pixels to these registers: with the default palette, colour 6 is changed through colornum
// 20.
void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!ready() || g_state.info->driver != VGA) return;
    union REGS r;
    r.x.ax = 0x1010;
    r.x.bx = uint16_t(colornum & 0xFF);
    // The registers hold six bits a component, so 255 becomes 63 and values that differ only in
    // the low two bits look the same.
    r.h.dh = uint8_t((red & 0xFF) >> 2);
    r.h.ch = uint8_t((green & 0xFF) >> 2);
    r.h.cl = uint8_t((blue & 0xFF) >> 2);
    int86(kVideo, &r, &r);
}

void getlinesettings(struct linesettingstype *lineinfo) {
    if (lineinfo) *lineinfo = g_state.line;
}
void getfillsettings(struct fillsettingstype *fillinfo) {
    if (fillinfo) *fillinfo = g_state.fill;
}
void gettextsettings(struct textsettingstype *texttypeinfo) {
    if (texttypeinfo) *texttypeinfo = g_state.text;
}
// Gives the centre and end points of the last outline drawn by outline_arc, which circles,
// ellipses and sectors use too, not just arc.
void getarccoords(struct arccoordstype *arccoords) {
    if (arccoords) *arccoords = g_state.arc;
}

} // extern "C"
