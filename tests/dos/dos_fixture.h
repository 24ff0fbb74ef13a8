// dos_fixture.h: a fresh headless PC and a fresh DOS runtime for every test, and
// small helpers to read the screen in conio's 1-based coordinates.
#ifndef WINLIB_TESTS_DOS_FIXTURE_H
#define WINLIB_TESTS_DOS_FIXTURE_H

#include <string>

#include "dos/dos_runtime.h"
#include "pc_fixture.h"

class DosTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        dos::reset_runtime();
    }
};

// Characters (code page 437 bytes) of screen row `row` (0-based) from `col`, n of them.
inline std::string row_chars(int row, int col, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c)
        s += char(pc::test::chr(row, c));
    return s;
}

#endif
