// render.cpp: one frame: the rows diffed into spans, the spans written with the
// cheapest cursor moves and pen changes, the cursor last, as one synchronized update.
#include "pc/term/render.h"

#include <algorithm>
#include <cstring>

#include "pc/cp437.h"
#include "pc/term/cursor_plan.h"

namespace pc::term {

namespace {

constexpr int kPiecesLooked = 2; // pieces in the current pen weighed against the next one

// UTF-8 of each glyph, ready to append.
struct Glyphs {
    char text[256][4] = {};
    uint8_t n[256] = {};
    Glyphs() {
        for (int c = 0; c < 256; ++c)
            n[c] = uint8_t(pc::cp437_utf8(uint8_t(c), text[c]));
    }
};
const Glyphs &glyphs() {
    static const Glyphs g;
    return g;
}

} // namespace

CursorShape cursor_shape(uint8_t start, uint8_t end) {
    if (start & 0x20) return CursorShape::Hidden;
    int s = start & 0x1F, e = end & 0x1F;
    if (s > e) return CursorShape::Hidden;
    return e - s + 1 <= 3 ? CursorShape::Underline : CursorShape::Block;
}

std::string Renderer::small_notice(int term_rows, int term_cols, int rows, int cols) {
    std::string s = "winlib: the screen needs " + std::to_string(cols) + "x" +
                    std::to_string(rows) + ", the terminal is " + std::to_string(term_cols) + "x" +
                    std::to_string(term_rows);
    if (int(s.size()) > term_cols) s.resize(size_t(std::max(term_cols, 0)));
    return s;
}

void Renderer::resize(int rows, int cols) {
    trows_ = std::max(rows, 1);
    tcols_ = std::max(cols, 1);
    invalidate();
}

void Renderer::invalidate() {
    full_ = true;
    pen_known_ = false;
    cr_ = cc_ = -1;
    vis_ = -1;
    shape_known_ = false;
}

void Renderer::set_look(const Look &look) {
    look_ = look;
    look_set_ = true;
    cells_.set(look);
}

void Renderer::set_pen(const Pen &pen, std::string &out) {
    append_sgr(out, pen_, pen);
    pen_ = pen;
}

void Renderer::reset_pen(std::string &out) {
    out += "\x1b[0m";
    pen_ = Pen{};
    pen_known_ = true;
}

void Renderer::put_cell(uint16_t cell, int c, std::string &out) {
    bool blank = cells_.shows_blank(cell);
    if (!cells_.fits(pen_, cell)) set_pen(pen_to_draw(pen_, cells_.pen(cell), blank), out);
    if (blank)
        out += ' ';
    else
        out.append(glyphs().text[uint8_t(cell)], glyphs().n[uint8_t(cell)]);
    cc_ = c + 1 < tcols_ ? c + 1 : -1; // after the last column the position is the terminal's guess
}

// Bytes of writing row[from, to) again in the current pen; kNoWay when one of
// them needs another pen (or there is no row on the terminal to copy).
int Renderer::rewrite_cost(const uint16_t *row, int from, int to) const {
    if (!row || from < 0 || to - from > kMaxGapRewrite) return kNoWay;
    int bytes = 0;
    for (int i = from; i < to; ++i) {
        if (!cells_.fits(pen_, row[i])) return kNoWay;
        bytes += cells_.shows_blank(row[i]) ? 1 : glyphs().n[uint8_t(row[i])];
    }
    return bytes;
}

// Moves the terminal cursor to (r, c) the cheapest way (row = the new cells of
// row r, when those cells are on the terminal already and may be rewritten).
void Renderer::move_to(int r, int c, const uint16_t *row, std::string &out) {
    if (cr_ == r && cc_ == c) return;
    int rewrite = cr_ == r && c > cc_ ? rewrite_cost(row, cc_, c) : kNoWay;
    CursorMove m = plan_move(cr_, cc_, r, c, rewrite, caps_.hpa, caps_.vpa);
    append_move(out, m, cr_, cc_, r, c);
    if (!m.absolute && m.h == CursorMove::Horizontal::Rewrite) {
        cr_ = r;
        for (int i = cc_; i < c; ++i)
            put_cell(row[i], i, out);
    }
    cr_ = r, cc_ = c;
}

// After row[c] was written: the cells after it up to `to` that show the same
// glyph in the current pen, sent as "repeat" when that is shorter; returns how
// many. The run ends within the row, so it never meets the right margin.
int Renderer::repeat(const uint16_t *row, int c, int to, std::string &out) {
    if (!caps_.rep) return 0;
    bool blank = cells_.shows_blank(row[c]);
    const uint8_t ch = uint8_t(row[c]);
    int glyph = blank ? 1 : glyphs().n[ch];
    // Many terminals (tmux, GNU screen, those built on libvterm) repeat only a
    // single-byte character: after a multi-byte one they repeat nothing, or the
    // wrong thing. Repeat those only where the terminal is known to do it right.
    if (!caps_.rep_any && !blank &&
        (glyph != 1 || glyphs().text[ch][0] < 0x20 || glyphs().text[ch][0] > 0x7E))
        return 0;
    auto same = [&](uint16_t cell) {
        if (!cells_.fits(pen_, cell)) return false;
        return blank ? cells_.shows_blank(cell) : !cells_.shows_blank(cell) && uint8_t(cell) == ch;
    };
    int n = 0;
    while (c + 1 + n < to && same(row[c + 1 + n]))
        ++n;
    if (n == 0 || csi_cost(n) >= n * glyph) return 0;
    put_csi(out, n, 'b');
    cc_ = c + 1 + n < tcols_ ? c + 1 + n : -1;
    return n;
}

// Writes one span of row r.
void Renderer::emit_span(int r, const uint16_t *row, const Span &s, std::string &out) {
    move_to(r, s.from, row, out);
    switch (s.kind) {
    case Span::Kind::Cells:
        for (int c = s.from; c < s.to; ++c) {
            put_cell(row[c], c, out);
            c += repeat(row, c, s.to, out);
        }
        break;
    case Span::Kind::Erase:
        set_pen(pen_to_draw(pen_, cells_.pen(row[s.from]), true), out);
        put_csi(out, s.to - s.from, 'X');
        break;
    case Span::Kind::EraseLine:
        set_pen(pen_to_draw(pen_, cells_.pen(row[s.from]), true), out);
        out += "\x1b[K";
        break;
    }
}

// The spans of row r as pieces of one attribute each, in the order of the row;
// the pieces of each pen are chained, first to last.
void Renderer::add_pieces(int r, const uint16_t *row) {
    auto add = [&](Span span, const Pen &pen) {
        int i = int(pieces_.size());
        pieces_.push_back({r, span, pen});
        for (PenChain &chain : chains_)
            if (chain.pen == pen) {
                pieces_[size_t(chain.last)].next_same = i;
                chain.last = i;
                return;
            }
        chains_.push_back({pen, i, i});
    };
    for (const Span &s : spans_) {
        if (s.kind != Span::Kind::Cells) {
            add(s, cells_.pen(row[s.from]));
            continue;
        }
        int from = s.from;
        for (int c = s.from + 1; c <= s.to; ++c)
            if (c == s.to || uint8_t(row[c] >> 8) != uint8_t(row[from] >> 8)) {
                add({Span::Kind::Cells, from, c}, cells_.pen(row[from]));
                from = c;
            }
    }
}

// Up to kPiecesLooked pieces not yet written in the terminal's current pen.
int Renderer::pieces_in_pen(size_t *found) {
    for (PenChain &chain : chains_) {
        if (!(chain.pen == pen_)) continue;
        while (chain.first >= 0 && pieces_[size_t(chain.first)].done)
            chain.first = pieces_[size_t(chain.first)].next_same;
        int n = 0;
        for (int i = chain.first; i >= 0 && n < kPiecesLooked; i = pieces_[size_t(i)].next_same)
            if (!pieces_[size_t(i)].done) found[n++] = size_t(i);
        return n;
    }
    return 0;
}

// Bytes of moving to a piece and taking up its pen.
int Renderer::cost_of(const Piece &k, const uint16_t *row) {
    int move = 0;
    if (cr_ != k.row || cc_ != k.span.from) {
        int rewrite =
            cr_ == k.row && k.span.from > cc_ ? rewrite_cost(row, cc_, k.span.from) : kNoWay;
        move = plan_move(cr_, cc_, k.row, k.span.from, rewrite, caps_.hpa, caps_.vpa).cost;
    }
    scratch_.clear();
    bool blank = k.span.kind != Span::Kind::Cells || cells_.shows_blank(row[k.span.from]);
    if (!cells_.fits(pen_, row[k.span.from]))
        append_sgr(scratch_, pen_, pen_to_draw(pen_, k.pen, blank));
    return move + int(scratch_.size());
}

// Writes the pieces: each time the next one in row order, unless a later one
// in the terminal's current pen costs less to reach than that one's move and
// colour change together (a frame's borders, then its inside, and so on).
void Renderer::emit_pieces(const Picture &p, std::string &out) {
    auto row_of = [&](const Piece &k) { return p.cells + size_t(k.row) * size_t(p.cols); };
    size_t next = 0;
    for (size_t left = pieces_.size(); left > 0; --left) {
        while (pieces_[next].done)
            ++next;
        size_t pick = next, candidates[kPiecesLooked];
        int n = pieces_[next].pen == pen_ ? 0 : pieces_in_pen(candidates);
        int best = n ? cost_of(pieces_[next], row_of(pieces_[next])) : 0;
        for (int j = 0; j < n && best > 0; ++j) {
            int cost = cost_of(pieces_[candidates[j]], row_of(pieces_[candidates[j]]));
            if (cost < best) best = cost, pick = candidates[j];
        }
        pieces_[pick].done = true;
        emit_span(pieces_[pick].row, row_of(pieces_[pick]), pieces_[pick].span, out);
    }
}

Renderer::Area Renderer::area_of(const Picture &p) const {
    bool small = p.rows > trows_ || p.cols > tcols_;
    return {small, std::min(p.rows, small ? trows_ - 1 : trows_), std::min(p.cols, tcols_)};
}

// Without background erase the border is painted with blanks.
void Renderer::paint_border(const Picture &p, const Pen &border, std::string &out) {
    auto [small, vr, vc] = area_of(p);
    for (int r = 0; r < (small ? trows_ - 1 : trows_); ++r) {
        int from = r < vr ? vc : 0;
        if (from >= tcols_) continue;
        move_to(r, from, nullptr, out);
        set_pen(border, out);
        out.append(size_t(tcols_ - from), ' ');
        cc_ = -1;
    }
}

// The last line of a terminal smaller than the picture says so.
void Renderer::paint_notice(const Picture &p, std::string &out) {
    move_to(trows_ - 1, 0, nullptr, out);
    Pen notice;
    notice.modes = kReverse;
    set_pen(notice, out);
    std::string text = small_notice(trows_, tcols_, p.rows, p.cols);
    out += text;
    cc_ = int(text.size()) < tcols_ ? int(text.size()) : -1;
}

void Renderer::full_repaint(const Picture &p, std::string &out) {
    reset_pen(out);
    Pen border = border_pen(p.border, look_);
    base_ = caps_.bce ? border : Pen{};
    set_pen(base_, out);
    out += "\x1b[2J";
    cr_ = cc_ = -1;
    if (!caps_.bce && !(border == Pen{})) paint_border(p, border, out);
    if (area_of(p).small) paint_notice(p, out);
}

// The cursor last: where the BIOS cursor is, in its shape, or hidden.
void Renderer::show_cursor(const Picture &p, const Area &a, std::string &out) {
    bool visible = p.cursor != CursorShape::Hidden && p.cursor_row >= 0 && p.cursor_row < a.rows &&
                   p.cursor_col >= 0 && p.cursor_col < a.cols;
    if (!visible) {
        if (vis_ != 0) out += "\x1b[?25l";
        vis_ = 0;
        return;
    }
    move_to(p.cursor_row, p.cursor_col, nullptr, out);
    if (!shape_known_ || shape_ != p.cursor) {
        bool under = p.cursor == CursorShape::Underline;
        switch (caps_.style) {
        case TermCaps::CursorStyle::Decscusr: out += under ? "\x1b[3 q" : "\x1b[1 q"; break;
        case TermCaps::CursorStyle::LinuxConsole: out += under ? "\x1b[?2c" : "\x1b[?6c"; break;
        case TermCaps::CursorStyle::None: break;
        }
        shape_ = p.cursor;
        shape_known_ = true;
    }
    if (vis_ != 1) out += "\x1b[?25h";
    vis_ = 1;
}

void Renderer::frame(const Picture &p, const Look &look, std::string &out) {
    if (p.rows <= 0 || p.cols <= 0 || !p.cells) return; // no picture: nothing to show
    size_t start = out.size();
    if (caps_.sync_update) out += kSyncBegin;
    size_t body = out.size();
    if (!look_set_ || !(look == look_)) {
        set_look(look);
        full_ = true;
    }
    if (p.rows != prows_ || p.cols != pcols_ || p.border != border_) {
        prows_ = p.rows, pcols_ = p.cols, border_ = p.border;
        shown_.assign(size_t(p.rows) * size_t(p.cols), 0);
        full_ = true;
    }
    if (full_) full_repaint(p, out);
    if (!pen_known_) reset_pen(out);
    Area a = area_of(p);
    RowDiff d;
    d.cols = a.cols, d.full = full_, d.base = base_;
    d.bce = caps_.bce && caps_.ech, d.erase_line = caps_.bce && a.cols == tcols_;
    pieces_.clear();
    chains_.clear();
    for (int r = 0; r < a.rows; ++r) {
        d.cells = p.cells + size_t(r) * size_t(p.cols);
        d.shown = shown_.data() + size_t(r) * size_t(p.cols);
        if (!d.full && std::memcmp(d.cells, d.shown, size_t(a.cols) * 2) == 0) continue;
        diff_row(cells_, d, spans_);
        add_pieces(r, d.cells);
    }
    emit_pieces(p, out);
    std::memcpy(shown_.data(), p.cells, shown_.size() * 2);
    show_cursor(p, a, out);
    full_ = false;
    if (out.size() == body)
        out.resize(start);
    else if (caps_.sync_update)
        out += kSyncEnd;
}

} // namespace pc::term
