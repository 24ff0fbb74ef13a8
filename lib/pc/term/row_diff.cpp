// row_diff.cpp: cell looks and the row differ.
#include "pc/term/row_diff.h"

namespace pc::term {

namespace {

// Start of the row's blank tail in the last cell's background (the part EL
// can erase); `cols` when the last cell is not blank.
int blank_tail(const CellLook &look, const uint16_t *cells, int cols) {
    int tail = cols;
    // Returning cols means there is no tail: c in diff_row stays below it, so EL is not tried.
    if (cols == 0 || !look.shows_blank(cells[cols - 1])) return tail;
    const Pen &last = look.pen(cells[cols - 1]);
    while (tail > 0 && look.blank_in(cells[tail - 1], last))
        --tail;
    return tail;
}

} // namespace

void CellLook::set(const Look &look) {
    for (int a = 0; a < 256; ++a)
        pens_[a] = pen_for(uint8_t(a), look, &hidden_[a]);
}

bool CellLook::same_look(uint16_t a, uint16_t b) const {
    if (a == b) return true;
    // Between blanks the character codes don't matter: 00h turned into 20h under the same pen
    // counts as no change.
    if (shows_blank(a)) return blank_in(b, pen(a));
    return uint8_t(a) == uint8_t(b) && pen(a) == pen(b) && !hidden_[uint8_t(b >> 8)];
}

Pen pen_to_draw(const Pen &current, const Pen &p, bool blank) {
    // A reversed blank is filled with its foreground colour, so it needs its own pen whole.
    if (!blank || (p.modes & kReverse)) return p;
    Pen t = p;
    t.fg = current.fg;
    t.modes = uint8_t((p.modes & (kUnderline | kReverse)) | (current.modes & (kBold | kBlink)));
    return t;
}

void diff_row(const CellLook &look, const RowDiff &d, std::vector<Span> &spans) {
    spans.clear();
    const uint16_t *nr = d.cells;
    auto changed = [&](int c) {
        return d.full ? !look.blank_in(nr[c], d.base)
                      : nr[c] != d.shown[c] && !look.same_look(nr[c], d.shown[c]);
    };
    int tail = d.erase_line ? blank_tail(look, nr, d.cols) : d.cols;
    // One count settles it: it runs from the first changed cell in the tail to the row's end, so a
    // later start could not find more.
    bool tail_tried = false;
    for (int c = 0; c < d.cols; ++c) {
        if (!changed(c)) continue;
        if (c >= tail && !tail_tried) { // enough changes in the blank tail: EL
            tail_tried = true;
            int n = 0;
            for (int i = c; i < d.cols; ++i)
                n += changed(i);
            if (n >= kMinEraseLine) {
                spans.push_back({Span::Kind::EraseLine, c, d.cols});
                return;
            }
        }
        if (d.bce && look.shows_blank(nr[c])) { // a run of blanks in one background: ECH
            const Pen &target = look.pen(nr[c]);
            // n counts changed cells only, and last stops the span at the final one. With blanks
            // in 5-30 and changes in 5-10 and 20-25, n is 12 and the span is [5, 26); cells 11-19
            // are erased too, which is harmless as they already look like that.
            int last = c, n = 0;
            for (int i = c; i < d.cols && look.blank_in(nr[i], target); ++i)
                if (changed(i)) last = i, ++n;
            if (n >= kMinErase) {
                spans.push_back({Span::Kind::Erase, c, last + 1});
                // The loop's ++c then steps to the first cell after the erased span.
                c = last;
                continue;
            }
        }
        // Only touching cells share a span; after an unchanged gap a new one starts, and
        // Renderer::move_to picks between rewriting the gap and jumping it.
        if (!spans.empty() && spans.back().kind == Span::Kind::Cells && spans.back().to == c)
            ++spans.back().to;
        else
            spans.push_back({Span::Kind::Cells, c, c + 1});
    }
}

} // namespace pc::term
