// The row differ: which parts of a row are written, erased with ECH or erased to
// the end of the line, from the new cells and what the terminal shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/term/row_diff.h"

namespace {

using namespace pc::term;
using K = Span::Kind;

constexpr int kCols = 40;

// A row of `cols` cells: one character per letter of `text` in attribute `attr`,
// then blanks in `tail_attr`.
std::vector<uint16_t> row(const std::string &text, uint8_t attr, uint8_t tail_attr = 0x07) {
    std::vector<uint16_t> r(kCols, uint16_t(tail_attr << 8 | ' '));
    for (size_t i = 0; i < text.size(); ++i)
        r[i] = uint16_t(attr << 8 | uint8_t(text[i]));
    return r;
}

std::vector<Span> diff(const std::vector<uint16_t> &now, const std::vector<uint16_t> &shown,
                       bool erase_line = true, bool bce = true) {
    CellLook look;
    look.set(Look{ColorMode::Ansi16, false, false});
    RowDiff d;
    d.cells = now.data(), d.shown = shown.data(), d.cols = kCols;
    d.bce = bce, d.erase_line = erase_line && bce;
    std::vector<Span> spans;
    diff_row(look, d, spans);
    return spans;
}

TEST(RowDiff, ChangedCellsBecomeSpans) {
    auto blank = row("", 0x07);
    struct {
        const char *what;
        std::vector<uint16_t> now, shown;
        std::vector<Span> want;
    } cases[] = {
        {"nothing changed", blank, blank, {}},
        {"one run of text", row("abc", 0x07), blank, {{K::Cells, 0, 3}}},
        {"two runs with a gap", row("ab  cd", 0x07), blank, {{K::Cells, 0, 2}, {K::Cells, 4, 6}}},
        {"same glyph in another colour", row("ab", 0x1F), row("ab", 0x07), {{K::Cells, 0, 2}}},
        {"a blank's foreground is not seen", row("  ", 0x0F), blank, {}},
        {"text cleared from the tail: EL", blank, row("abcdef", 0x07), {{K::EraseLine, 0, kCols}}},
        {"three cells cleared: written, not erased", blank, row("abc", 0x07), {{K::Cells, 0, 3}}},
    };
    for (auto &c : cases)
        EXPECT_EQ(diff(c.now, c.shown), c.want) << c.what;
}

TEST(RowDiff, BlankRunsInsideARowAreErased) {
    // Ten changed blanks between kept text: one ECH; nine are written.
    // Built by append: g++ 12 at -O3 wrongly warns of an overlap in "text" + std::string.
    auto shown = row(std::string("x").append(10, 'o').append("y"), 0x07);
    auto now = row(std::string("x").append(10, ' ').append("y"), 0x07);
    EXPECT_EQ(diff(now, shown), (std::vector<Span>{{K::Erase, 1, 11}}));
    auto shown9 = row(std::string("x").append(9, 'o').append("y"), 0x07);
    auto now9 = row(std::string("x").append(9, ' ').append("y"), 0x07);
    EXPECT_EQ(diff(now9, shown9), (std::vector<Span>{{K::Cells, 1, 10}}));
    // Without background erase nothing is erased.
    EXPECT_EQ(diff(now, shown, true, false), (std::vector<Span>{{K::Cells, 1, 11}}));
    // EL only when the row reaches the terminal's right edge.
    auto wide = row("abcdef", 0x07);
    EXPECT_EQ(diff(row("", 0x07), wide, false), (std::vector<Span>{{K::Cells, 0, 6}}));
}

TEST(RowDiff, TailInAnotherBackgroundIsRewrittenByEL) {
    // The tail's blanks turn blue: EL in blue covers them, the text stays.
    auto shown = row("name", 0x07);
    auto now = row("name", 0x07, 0x17);
    EXPECT_EQ(diff(now, shown), (std::vector<Span>{{K::EraseLine, 4, kCols}}));
}

TEST(RowDiff, PenToDrawKeepsWhatABlankDoesNotShow) {
    Pen current{1, 2, kBold};
    Pen blue_blank{7, 4, 0};
    Pen t = pen_to_draw(current, blue_blank, true);
    EXPECT_EQ(t.fg, current.fg);
    EXPECT_EQ(t.bg, 4u);
    EXPECT_EQ(t.modes, kBold);
    EXPECT_EQ(pen_to_draw(current, blue_blank, false), blue_blank);
    Pen reversed{7, 4, kReverse};
    EXPECT_EQ(pen_to_draw(current, reversed, true), reversed); // its foreground is seen
}

} // namespace
