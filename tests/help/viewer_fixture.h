// viewer_fixture.h: the help viewer's test fixture: a fresh PC, a scratch directory
// as the current directory for the help files, a key script, and the screens the
// viewer showed (one per keyboard wait), read back cell by cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc_fixture.h"

// One screen of the dump: what the user saw while the program waited for a key.
struct Shown {
    std::string why; // "key" or "exit"
    int cursor_row = 0, cursor_col = 0;
    std::vector<std::vector<uint16_t>> cells; // character + 256 x attribute

    uint8_t chr(int row, int col) const { return cells[row][col] & 0xFF; }
    uint8_t attr(int row, int col) const { return cells[row][col] >> 8; }
    // The characters of `len` cells from (row, col); the rest of the row by default.
    std::string text(int row, int col = 0, int len = -1) const;
};

class HelpViewerTest : public PcTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    pc::test::Options options() const override;

    // Writes a file into the scratch directory (the current directory of the test).
    void write_file(const std::string &name, const std::string &bytes) const;
    // Writes t.hlp with `text` and t.ndx with an entry per (key, offset) pair.
    void write_help(const std::vector<std::pair<std::string, long>> &entries,
                    const std::string &text) const;
    // The byte offset of the line after `key_line` in `text` (as the indexer sets it).
    static long after(const std::string &text, const std::string &key_line);

    // Keys the program gets when it waits (key script syntax).
    void keys(const std::string &script);
    // Every screen shown at a keyboard wait since the test began.
    std::vector<Shown> shown() const;

    std::string dir_;
};

// The cells of the page the PC shows now.
Shown screen_now();
