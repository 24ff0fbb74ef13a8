// entry_fixture.h: a fresh PC with one open window for the data-entry tests, and the
// record of what the screen showed at each key read.
#ifndef WINLIB_TESTS_ENTRY_FIXTURE_H
#define WINLIB_TESTS_ENTRY_FIXTURE_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "winlib/entry.h"
#include "pc_fixture.h"
#include "winlib/window.h"

// What the user saw when a key was read.
struct KeyRead {
    int shape_start, shape_end; // cursor shape
    int row, col;               // hardware cursor of page 0 (screen coordinates)
    std::string bottom;         // the bottom screen row
    int bottom_attr;            // attribute of its first cell
    std::string screen;         // every character of the screen
};

// Every key read of the current test, in order; reads()[k] is the state before the
// k-th key (from 0) was read.
std::vector<KeyRead> &reads();
// Called after each read is recorded, with its index (tests change the screen here).
void on_read(std::function<void(size_t)> hook);

class EntryTest : public PcTest {
  protected:
    // The test window: bordered, interior at screen row 4, column 5, 70 x 15.
    static constexpr int WIN_ROW = 3, WIN_COL = 4, WIN_WIDTH = 70, WIN_HEIGHT = 15;
    static constexpr int WIN_ATRIB = 0x1E, WIN_BATRIB = 0x1F, FATTR = 0x70;
    static constexpr int BOTTOM = 24;

    void SetUp() override;
    void TearDown() override;

    // Sets the key script (WINLIB_KEYS syntax).
    void keys(std::string_view script);
    // Characters shown at interior (row, col), n cells.
    static std::string shown(int row, int col, int n);
    static int attr_at(int row, int col);
    static uint32_t bells();
    static int shape_start();
    static int shape_end();

    WINDOW *win = nullptr;
};

#endif
