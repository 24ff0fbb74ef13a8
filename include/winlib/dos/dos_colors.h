/* dos_colors.h: the sixteen colours of the PC's text attributes and of the
 * 16-colour graphics modes, shared by conio.h and graphics.h. */
#ifndef WINLIB_DOS_COLORS_H
#define WINLIB_DOS_COLORS_H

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
