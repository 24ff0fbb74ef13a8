// pctest.h: the test API of the emulated PC: a fresh headless machine per test,
// keys, clock, cells, the mouse, the near heap's budget and faults, the screen
// dump. C++ only.
#ifndef WINLIB_PC_PCTEST_H
#define WINLIB_PC_PCTEST_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"
#include "pc/mouse_driver.h"

namespace pc::test {

constexpr uint64_t kNoon = 12ull * 3600 * 1000000;

struct Options {
    Adapter adapter = Adapter::vga;
    uint32_t arena_paragraphs = kDefaultArenaParagraphs; // DOS arena, control blocks included
    uint64_t time_of_day_us = kNoon;                     // where the tick count starts
    std::string keys;      // key script text (WINLIB_KEYS syntax), delivered as a script
    std::string dump_path; // screen dump file; empty: none
    bool dump_attrs = false;
};

// Powers up a fresh headless machine (and resets the near heap's controls).
void reset(const Options &options = {});
Machine &machine();

// ---- Keys ----
bool push_key(uint16_t code); // into the BIOS buffer now; false when it is full
// Types the keys of a script text into the BIOS buffer now (its mouse actions
// happen now too); false (and nothing done) when the text is malformed or its
// keys do not fit in the buffer.
bool push_keys(std::string_view script);
// Replaces the rest of the key script (delivered when the program blocks, `!` keys
// at the next poll). Returns "" or the parse error.
std::string set_script(std::string_view script);
int keys_waiting();
uint32_t script_remaining(); // script keys not yet delivered
uint32_t escs_given();       // Escs handed out after the script ran out

// ---- Clock ----
void step_clock(uint64_t us); // advance the virtual clock (the tick count follows)
void set_time_of_day(uint64_t us);
void set_time(int hours, int minutes, int seconds);
uint32_t ticks(); // the tick count as a read of 0040:006Ch sees it now (a poll)
uint64_t now_us();

// ---- Screen ----
// The screen the PC booted into: a mode of the table of that size on the VGA, or
// else the fit mode of that size (as a terminal of rows x cols would give).
void set_screen(int rows, int cols);
uint16_t cell(int page, int row, int col); // character + 256 x attribute; 0 off the page
uint8_t chr(int row, int col, int page = 0);
uint8_t attr(int row, int col, int page = 0);
void set_cell(int page, int row, int col, uint16_t cell);
void fill(int page, uint16_t cell);          // every cell of the page's screen
std::vector<uint16_t> cells(int page = 0);   // every cell of the page's screen, row by row
std::string row_text(int row, int page = 0); // characters of a row as UTF-8
std::string screen_text(bool attrs = false); // the shown page in the dump's form
int cursor_row(int page = 0);
int cursor_col(int page = 0);
ScreenView view();
bool video_enabled();
bool blink_enabled();
int border_colour();
int colour_select();              // last value of the colour select register (3D9h)
uint32_t bells();                 // 07h written by teletype
uint32_t unhandled_video_calls(); // int 10h calls of functions the BIOS does not have
bool interrupts_enabled();

// ---- Near heap ----
void heap_budget(long long bytes); // further bytes that may be outstanding; <0 unlimited
void fail_allocation(long n);      // the nth allocation from now fails, once (0: none)
size_t heap_in_use();
unsigned long heap_allocations(); // successful allocations since reset

// ---- Interrupt calls and port reads ----
struct Call {
    int intno;
    REGS in, out;
};
void record_calls(bool on); // start (clearing the record) or stop recording int86 calls
const std::vector<Call> &calls();
// Recorded calls of interrupt `intno` (with AH = ah unless ah is -1).
std::vector<Call> calls_of(int intno, int ah = -1);
uint32_t status_reads(); // reads of the adapter's status port so far

// ---- Mouse ----
// A fresh machine has no mouse (the driver answers as not installed); a key
// script with mouse actions brings one. Events reach the driver at once; its
// user routine runs at the next poll.
void attach_mouse(bool attached = true);
void mouse_move(int x, int y);          // to pixel (x, y), 8 pixels a cell
void mouse_move_cell(int row, int col); // to the top left pixel of a cell
void mouse_press(int button);           // 0 left, 1 right, 2 middle
void mouse_release(int button);
const MouseState &mouse(); // the driver's state

// ---- Dump ----
std::string dump_text();        // contents of the dump file so far
uint32_t dump_count();          // screens written so far
std::string dump_path();        // the dump file ("" without one)
void dump_now(const char *why); // append the current screen

} // namespace pc::test

#endif
