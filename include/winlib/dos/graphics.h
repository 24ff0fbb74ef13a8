/* graphics.h: the DOS compilers' graphics library on the emulated PC: drivers and
 * modes, drawing (pixels, lines, shapes, fills), text in the 8x8 font at any size,
 * images, viewports, pages and palettes. It draws into the PC's video memory, so
 * a program's own writes to A000h or B800h and the library's mix as on a PC. The
 * stroked fonts' names are accepted and drawn with the 8x8 font, scaled. */
#ifndef WINLIB_DOS_GRAPHICS_H
#define WINLIB_DOS_GRAPHICS_H

#include "dos_colors.h"
#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif


enum graphics_drivers {
    DETECT,
    CGA,
    MCGA,
    EGA,
    EGA64,
    EGAMONO,
    IBM8514,
    HERCMONO,
    ATT400,
    VGA,
    PC3270,
    CURRENT_DRIVER = -1
};

enum graphics_modes {
    CGAC0 = 0, /* 320 x 200, 4 colours, palettes 0 to 3 */
    CGAC1 = 1,
    CGAC2 = 2,
    CGAC3 = 3,
    CGAHI = 4,  /* 640 x 200, 2 colours */
    EGALO = 0,  /* 640 x 200, 16 colours, 4 pages */
    EGAHI = 1,  /* 640 x 350, 16 colours, 2 pages */
    VGALO = 0,  /* 640 x 200, 16 colours, 4 pages */
    VGAMED = 1, /* 640 x 350, 16 colours, 2 pages */
    VGAHI = 2   /* 640 x 480, 16 colours, 1 page */
};

enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidVersion = -18
};

enum CGA_COLORS {
    CGA_LIGHTGREEN = 1,
    CGA_LIGHTRED = 2,
    CGA_YELLOW = 3,
    CGA_LIGHTCYAN = 1,
    CGA_LIGHTMAGENTA = 2,
    CGA_WHITE = 3,
    CGA_GREEN = 1,
    CGA_RED = 2,
    CGA_BROWN = 3,
    CGA_CYAN = 1,
    CGA_MAGENTA = 2,
    CGA_LIGHTGRAY = 3
};

enum EGA_COLORS {
    EGA_BLACK = 0,
    EGA_BLUE = 1,
    EGA_GREEN = 2,
    EGA_CYAN = 3,
    EGA_RED = 4,
    EGA_MAGENTA = 5,
    EGA_LIGHTGRAY = 7,
    EGA_BROWN = 20,
    EGA_DARKGRAY = 56,
    EGA_LIGHTBLUE = 57,
    EGA_LIGHTGREEN = 58,
    EGA_LIGHTCYAN = 59,
    EGA_LIGHTRED = 60,
    EGA_LIGHTMAGENTA = 61,
    EGA_YELLOW = 62,
    EGA_WHITE = 63
};

enum line_styles { SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum font_names {
    DEFAULT_FONT, /* the 8x8 bitmap font */
    TRIPLEX_FONT, /* the stroked fonts: drawn with the 8x8 font, scaled */
    SMALL_FONT,
    SANS_SERIF_FONT,
    GOTHIC_FONT,
    SCRIPT_FONT,
    SIMPLEX_FONT,
    TRIPLEX_SCR_FONT,
    COMPLEX_FONT,
    EUROPEAN_FONT,
    BOLD_FONT
};
#define HORIZ_DIR 0
#define VERT_DIR 1
#define USER_CHAR_SIZE 0

enum fill_patterns {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};

enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

#define MAXCOLORS 15

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};
struct textsettingstype {
    int font, direction, charsize, horiz, vert;
};
struct fillsettingstype {
    int pattern, color;
};
struct pointtype {
    int x, y;
};
struct viewporttype {
    int left, top, right, bottom, clip;
};
struct arccoordstype {
    int x, y, xstart, ystart, xend, yend;
};

/* ---- Starting and ending ---- */
/* Sets the driver's mode (DETECT: the best the adapter has, VGAHI on a VGA);
 * on failure *graphdriver becomes the error and graphresult says it. The driver
 * path is not used (the drivers are built in). */
void initgraph(int far *graphdriver, int far *graphmode, const char far *pathtodriver);
/* Back to the text mode of before initgraph; nothing without initgraph. */
void closegraph(void);
/* The driver and mode DETECT would pick; grNotDetected without graphics. */
void detectgraph(int far *graphdriver, int far *graphmode);
/* Colours, styles, viewport, position and palette as initgraph leaves them. */
void graphdefaults(void);
/* The text mode of before initgraph, keeping the library's state for setgraphmode. */
void restorecrtmode(void);
/* Mode `mode` of the current driver, cleared, with the defaults; grInvalidMode else. */
void setgraphmode(int mode);
/* The current mode, or grNoInitGraph. */
int getgraphmode(void);
/* The current driver's highest mode number (0 without initgraph). */
int getmaxmode(void);
/* A driver's mode numbers (-1 and -1 for a driver without modes). */
void getmoderange(int graphdriver, int far *lomode, int far *himode);
/* The current driver's name ("VGA", "EGA", "CGA"; "" without initgraph). */
char *getdrivername(void);
/* A mode's description, or "unknown mode". */
char *getmodename(int mode_number);
/* The last error (grOk when none), which is then cleared. */
int graphresult(void);
/* The message of an error code ("Unknown graphics error" for other numbers). */
char *grapherrormsg(int errorcode);
/* Refused (grError): only the built-in drivers exist. */
int installuserdriver(const char far *name, int huge (*detect)(void));
/* Refused (grInvalidFont): the fonts are built in. */
int installuserfont(const char far *name);

/* ---- The screen and the current position ---- */
/* The largest x and y of the screen (0 without initgraph). */
int getmaxx(void);
/* The largest y of the screen. */
int getmaxy(void);
/* The largest colour number (15, 3 or 1). */
int getmaxcolor(void);
/* The palette's entries (16, 4 or 2). */
int getpalettesize(void);
/* A pixel's width over its height as xasp / yasp (10000 for square pixels). */
void getaspectratio(int far *xasp, int far *yasp);
/* The ratio circles use; values of 0 or less are ignored. */
void setaspectratio(int xasp, int yasp);
/* The current position's x, in viewport coordinates. */
int getx(void);
/* The current position's y. */
int gety(void);
/* Moves the current position to (x, y). */
void moveto(int x, int y);
/* Moves the current position by (dx, dy). */
void moverel(int dx, int dy);
/* Clears the screen to the background and moves to (0, 0). */
void cleardevice(void);
/* The viewport (screen coordinates) and whether drawing clips to it; one not
 * inside the screen is refused with grError. Moves to (0, 0). */
void setviewport(int left, int top, int right, int bottom, int clip);
/* The viewport and its clip flag. */
void getviewsettings(struct viewporttype far *viewport);
/* Clears the viewport to the background and moves to (0, 0). */
void clearviewport(void);
/* Where drawing goes, in modes with pages; other pages are ignored. */
void setactivepage(int page);
/* Which page is shown; other pages are ignored. */
void setvisualpage(int page);

/* ---- Colours and palettes ---- */
/* The drawing colour (clamped to the mode's colours). */
void setcolor(int color);
/* The drawing colour. */
int getcolor(void);
/* The background: palette entry 0 takes the default colour of entry `color`. */
void setbkcolor(int color);
/* The colour number given to setbkcolor. */
int getbkcolor(void);
/* Palette entry `colornum` shows hardware colour `color`; grError when out of range. */
void setpalette(int colornum, int color);
/* Every entry of `palette` that is not -1. */
void setallpalette(const struct palettetype far *palette);
/* The palette as set. */
void getpalette(struct palettetype far *palette);
/* The palette initgraph set. */
struct palettetype *getdefaultpalette(void);
/* On a VGA: the DAC entry `colornum` as red, green, blue of 0-255 (six bits kept). */
void setrgbpalette(int colornum, int red, int green, int blue);

/* ---- Drawing, in viewport coordinates ---- */
/* One pixel (clipped; nothing off the screen). */
void putpixel(int x, int y, int color);
/* The pixel's colour number (0 off the screen). */
unsigned getpixel(int x, int y);
/* COPY_PUT or XOR_PUT for lines, rectangles and polygons. */
void setwritemode(int mode);
/* The line style (USERBIT_LINE: the 16 bits of upattern) and width; grError else. */
void setlinestyle(int linestyle, unsigned upattern, int thickness);
/* The line settings. */
void getlinesettings(struct linesettingstype far *lineinfo);
/* A line from one end to the other, both ends drawn. */
void line(int x1, int y1, int x2, int y2);
/* A line from the current position to (x, y), which becomes the position. */
void lineto(int x, int y);
/* A line from the current position by (dx, dy). */
void linerel(int dx, int dy);
/* The outline of a rectangle. */
void rectangle(int left, int top, int right, int bottom);
/* Lines joining numpoints points (x, y pairs); closed only if the last is the first. */
void drawpoly(int numpoints, const int far *polypoints);
/* A circle, round on the screen whatever the pixels' shape. */
void circle(int x, int y, int radius);
/* An arc from stangle to endangle degrees, counterclockwise from three o'clock. */
void arc(int x, int y, int stangle, int endangle, int radius);
/* An elliptical arc of the two radii. */
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* The centre and ends of the last arc drawn. */
void getarccoords(struct arccoordstype far *arccoords);

/* ---- Fills ---- */
/* The fill pattern and colour; grError for an unknown pattern. */
void setfillstyle(int pattern, int color);
/* A pattern of eight rows (bit 7 leftmost) as USER_FILL, in `color`. */
void setfillpattern(const char far *upattern, int color);
/* The fill settings. */
void getfillsettings(struct fillsettingstype far *fillinfo);
/* The eight rows of the user's pattern. */
void getfillpattern(char far *pattern);
/* A filled rectangle without an outline. */
void bar(int left, int top, int right, int bottom);
/* A filled rectangle with its outline and a depth drawn to the upper right. */
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
/* A filled ellipse with its outline. */
void fillellipse(int x, int y, int xradius, int yradius);
/* A filled circle's sector with its outline. */
void pieslice(int x, int y, int stangle, int endangle, int radius);
/* A filled ellipse's sector with its outline. */
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* A filled polygon with its outline (closed). */
void fillpoly(int numpoints, const int far *polypoints);
/* Fills outwards from (x, y) up to pixels of colour `border`. */
void floodfill(int x, int y, int border);

/* ---- Text ---- */
/* The font (any name; drawn with the 8x8 font), direction and size (1-10, or
 * USER_CHAR_SIZE); grInvalidFontNum for an unknown font. */
void settextstyle(int font, int direction, int charsize);
/* Where text stands around its point; grError for other values. */
void settextjustify(int horiz, int vert);
/* The size of USER_CHAR_SIZE text as multx / divx across, multy / divy down. */
void setusercharsize(int multx, int divx, int multy, int divy);
/* The text settings. */
void gettextsettings(struct textsettingstype far *texttypeinfo);
/* Text at the current position, which moves on past left-justified horizontal text. */
void outtext(const char far *textstring);
/* Text at (x, y). */
void outtextxy(int x, int y, const char far *textstring);
/* The text's width in pixels at the current style. */
int textwidth(const char far *textstring);
/* The text's height in pixels at the current style. */
int textheight(const char far *textstring);

/* ---- Images ---- */
/* The bytes getimage stores for the rectangle; 0xFFFF when too large. */
unsigned imagesize(int left, int top, int right, int bottom);
/* Stores the rectangle's pixels; stores nothing (grError) when imagesize says 0xFFFF. */
void getimage(int left, int top, int right, int bottom, void far *bitmap);
/* Draws an image at (left, top) with COPY_PUT, XOR_PUT, OR_PUT, AND_PUT or NOT_PUT. */
void putimage(int left, int top, const void far *bitmap, int op);

#ifdef __cplusplus
}
#endif

#endif
