// row_diff.h: how cells look on the terminal under a colour look, and the row
// differ: one row of a new picture against what the terminal shows, as spans to
// write, to erase with ECH, or to erase to the end of the line.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/term/colors.h"

namespace pc::term {

// The pens of the 256 attributes under one Look, and what a cell shows with them.
class CellLook {
  public:
    void set(const Look &look);
    const Pen &pen(uint16_t cell) const { return pens_[uint8_t(cell >> 8)]; }
    // A blank character, or any character in an attribute that hides it.
    bool shows_blank(uint16_t cell) const {
        uint8_t c = uint8_t(cell);
        return c == 0x00 || c == 0x20 || c == 0xFF || hidden_[uint8_t(cell >> 8)];
    }
    // Whether `cell` shows the same drawn with `pen` as with its own pen: a
    // blank shows only its background, underline and reverse (and the
    // foreground when reversed); any other cell shows its whole pen.
    bool fits(const Pen &pen, uint16_t cell) const {
        const Pen &p = this->pen(cell);
        if (!shows_blank(cell)) return p == pen;
        constexpr uint8_t seen = kUnderline | kReverse;
        return p.bg == pen.bg && (p.modes & seen) == (pen.modes & seen) &&
               (!(p.modes & kReverse) || p.fg == pen.fg);
    }
    bool blank_in(uint16_t cell, const Pen &pen) const {
        return shows_blank(cell) && fits(pen, cell);
    }
    // Whether two cells look the same on the terminal.
    bool same_look(uint16_t a, uint16_t b) const;

  private:
    Pen pens_[256];
    bool hidden_[256] = {};
};

// The pen to draw a cell with when the terminal's pen is `current`: a blank
// keeps what of `current` it does not show, so fewer attributes change.
Pen pen_to_draw(const Pen &current, const Pen &p, bool blank);

// Part of a row that changes: cells [from, to) written, erased with ECH, or
// erased from `from` to the end of the line (EL).
struct Span {
    enum class Kind : uint8_t { Cells, Erase, EraseLine } kind = Kind::Cells;
    int from = 0, to = 0;
    bool operator==(const Span &) const = default;
};

// One row to diff: the new cells, what the terminal shows (ignored when
// `full`: it shows blanks in `base`), its visible width, and whether erasing is
// allowed (the terminal fills erased cells with the current background and the
// row reaches the terminal's right edge for EL).
struct RowDiff {
    const uint16_t *cells = nullptr, *shown = nullptr;
    int cols = 0;
    bool full = false;
    Pen base;
    bool bce = true, erase_line = true;
};

constexpr int kMinErase = 10;    // blanks in a row erased (ECH) rather than written
constexpr int kMinEraseLine = 4; // changed cells in a blank tail that make EL worth it

// The spans that make the terminal show row `d.cells`, left to right.
void diff_row(const CellLook &look, const RowDiff &d, std::vector<Span> &spans);

} // namespace pc::term
