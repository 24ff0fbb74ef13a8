// colors.h: how a PC attribute byte looks on a terminal: the VGA palette, the
// terminal's colour depth, and the pen (colours and modes) an attribute gives.
#pragma once

#include <cstdint>
#include <string>

namespace pc::term {

// What the terminal can show, from the most faithful down.
enum class ColorMode : uint8_t {
    TrueColor,  // exact VGA palette in 24-bit colour
    Palette256, // nearest of the 256-colour palette (its fixed part, 16-255)
    Ansi16,     // the 16 ANSI colours, mapped from PC order
    Terminal16, // the same 16 colours, chosen by the user for the terminal's own theme
    Mono,       // no colours: bold, underline, reverse, blink
};

struct Rgb {
    uint8_t r, g, b;
};

// The 16 colours of the VGA text palette in PC order (1 blue, 4 red, 6 brown).
extern const Rgb kVgaPalette[16];

// Index (16-255) of the colour of the xterm 256-colour palette nearest to c.
uint8_t nearest_256(Rgb c);

// ANSI colour number (0-7) of PC colour 0-7: the PC counts blue-green-red,
// ANSI red-green-blue.
constexpr int ansi_from_pc(int pc) {
    return ((pc & 1) << 2) | (pc & 2) | ((pc >> 2) & 1);
}

// A terminal colour: a palette index (0-255), 24-bit RGB tagged with kRgbTag,
// or the terminal's default.
using Color = uint32_t;
constexpr Color kRgbTag = 0x1000000;
constexpr Color kDefaultColor = 0xFFFFFFFF;

// Modes of a pen.
enum : uint8_t { kBold = 1, kUnderline = 2, kBlink = 4, kReverse = 8 };

struct Pen {
    Color fg = kDefaultColor, bg = kDefaultColor;
    uint8_t modes = 0;
    bool operator==(const Pen &) const = default;
};

// How attributes are read: the colour depth, whether bit 7 blinks (the PC's
// default) or selects a bright background (INT 10h AX=1003h BL=0), and whether
// the adapter is monochrome (mode 7: underline 01h, reverse 70h, invisible 00h).
struct Look {
    ColorMode mode = ColorMode::TrueColor;
    bool bright_background = false;
    bool monochrome = false;
    bool operator==(const Look &) const = default;
};

// Pen of PC colour 0-15 as a foreground or background in a colour mode.
Color pc_color(int pc, ColorMode mode);

// Pen of attribute a. `hidden` is set when the attribute shows no character
// (monochrome invisible): the cell is then drawn as a blank.
Pen pen_for(uint8_t a, const Look &look, bool *hidden);

// Pen of the border colour (0-15) around a picture smaller than the terminal.
Pen border_pen(int pc, const Look &look);

// Appends the shortest SGR sequence that turns pen `from` into `to` (nothing
// when they are equal): either the changed parts alone, or a reset and the set parts.
void append_sgr(std::string &out, const Pen &from, const Pen &to);

} // namespace pc::term
