// workload.h: the hundred-window show as a list of steps that both the winlib and
// the ncurses side perform, with the places and colours of the hundred windows.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

constexpr int kRows = 25, kCols = 80;
constexpr int kWindows = 100, kActivated = 10;
constexpr int kWidth = 11, kHeight = 7;  // interior; the frame adds one cell on each side
constexpr uint16_t kBackground = 0x78B0; // light shade, dark grey on light grey

// One of the hundred windows: outer upper-left corner and PC attributes.
struct WinPlace {
    int row, col;
    uint8_t atrib, batrib;
};

enum class StepKind : uint8_t {
    Open,     // open window `win` and write its number
    Activate, // write " Activated!\n" into it (raising it first)
    Closing,  // write " Closing\n" into it (raising it first)
    Close,    // close it
};

struct Step {
    StepKind kind;
    int win;
};

// The places and colours the show's generator gives (state x 214013 + 2531011,
// bits 16-30 of the new state, four numbers per window).
const std::vector<WinPlace> &windows();
// Open the hundred, raise the bottom ten, then write " Closing" into each from the
// top of the opening order down and close it.
const std::vector<Step> &steps();

// The text a step writes ("" for a close), and its number for an open.
const char *step_text(const Step &s, char *buf, int size);

// Colour depth of a comparison.
enum class Colors : uint8_t {
    Terminal16, // the terminal's own 16 colours
    Palette256, // the nearest of the 256-colour palette to each VGA colour
    TrueColor,  // the exact VGA palette in 24-bit colour (winlib only)
};

} // namespace bench
