/* graphics.h: the DOS compilers' graphics library on the emulated PC: drivers and
 * modes, drawing (pixels, lines, shapes, fills), text in the 8x8 font at any size,
 * images, viewports, pages and palettes. It draws into the PC's video memory, so
 * a program's own writes to A000h or B800h and the library's mix as on a PC. The
 * stroked fonts' names are accepted and drawn with the 8x8 font, scaled. */
#ifndef WINLIB_DOS_GRAPHICS_H
#define WINLIB_DOS_GRAPHICS_H

#include "dos_keywords.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef WINLIB_DOS_COLORS
#define WINLIB_DOS_COLORS
enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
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

/* Starting and ending: initgraph sets the mode (DETECT: the best the adapter
 * has, VGAHI on a VGA) or sets *graphdriver to an error; the path is not used. */
void initgraph(int far *graphdriver, int far *graphmode, const char far *pathtodriver);
void closegraph(void); /* back to the text mode of before initgraph */
void detectgraph(int far *graphdriver, int far *graphmode);
void graphdefaults(void);    /* colours, styles, viewport and position as at initgraph */
void restorecrtmode(void);   /* the text mode, keeping the library's state */
void setgraphmode(int mode); /* a mode of the current driver, cleared */
int getgraphmode(void);
int getmaxmode(void);
void getmoderange(int graphdriver, int far *lomode, int far *himode);
char *getdrivername(void);
char *getmodename(int mode_number);
int graphresult(void);              /* the last error, then grOk */
char *grapherrormsg(int errorcode); /* the message of an error code */
int installuserdriver(const char far *name, int huge (*detect)(void));
int installuserfont(const char far *name);

/* The screen and its coordinates. */
int getmaxx(void);
int getmaxy(void);
int getmaxcolor(void);
int getpalettesize(void);
void getaspectratio(int far *xasp, int far *yasp);
void setaspectratio(int xasp, int yasp);
int getx(void);
int gety(void);
void moveto(int x, int y);
void moverel(int dx, int dy);
void cleardevice(void);
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype far *viewport);
void clearviewport(void);
void setactivepage(int page); /* where drawing goes, in modes with pages */
void setvisualpage(int page); /* what is shown */

/* Colours and palettes. */
void setcolor(int color);
int getcolor(void);
void setbkcolor(int color);
int getbkcolor(void);
void setpalette(int colornum, int color);
void setallpalette(const struct palettetype far *palette);
void getpalette(struct palettetype far *palette);
struct palettetype *getdefaultpalette(void);
void setrgbpalette(int colornum, int red, int green, int blue);

/* Drawing, in viewport coordinates. */
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void setwritemode(int mode); /* COPY_PUT or XOR_PUT for lines */
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(struct linesettingstype far *lineinfo);
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int far *polypoints);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void getarccoords(struct arccoordstype far *arccoords);

/* Fills. */
void setfillstyle(int pattern, int color);
void setfillpattern(const char far *upattern, int color);
void getfillsettings(struct fillsettingstype far *fillinfo);
void getfillpattern(char far *pattern);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void fillellipse(int x, int y, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillpoly(int numpoints, const int far *polypoints);
void floodfill(int x, int y, int border);

/* Text. */
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void setusercharsize(int multx, int divx, int multy, int divy);
void gettextsettings(struct textsettingstype far *texttypeinfo);
void outtext(const char far *textstring);
void outtextxy(int x, int y, const char far *textstring);
int textwidth(const char far *textstring);
int textheight(const char far *textstring);

/* Images: imagesize is the bytes getimage stores (0xFFFF: too large, and then
 * getimage stores nothing); putimage draws one with a putimage_ops operation. */
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void far *bitmap);
void putimage(int left, int top, const void far *bitmap, int op);

#ifdef __cplusplus
}
#endif

#endif
