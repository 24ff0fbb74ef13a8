// render.cpp: cell diffing, cheapest cursor moves and pen changes, one
// synchronized update per frame.
#include "render.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "cp437.h"

namespace pc::term {

namespace {

constexpr const char *kSyncBegin = "\x1b[?2026h";
constexpr const char *kSyncEnd = "\x1b[?2026l";
constexpr int kInf = 1 << 20;
constexpr int kMaxGapRewrite = 8; // unchanged cells rewritten instead of a move, at most
constexpr int kMinErase = 10;     // blanks in a row erased (ECH) rather than written

constexpr bool blank_char(uint8_t c) {
    return c == 0x00 || c == 0x20 || c == 0xFF;
}
constexpr uint8_t chr(uint16_t cell) {
    return uint8_t(cell);
}
constexpr uint8_t atr(uint16_t cell) {
    return uint8_t(cell >> 8);
}

int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}
// Bytes of CSI n f, where 1 is the default and goes unwritten.
int csi_cost(int n) {
    return 3 + (n == 1 ? 0 : digits(n));
}

void put_num(std::string &out, int n) {
    char buf[12];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}
void put_csi(std::string &out, int n, char f) {
    out += "\x1b[";
    if (n != 1) put_num(out, n);
    out += f;
}
int cup_cost(int r, int c) {
    return 3 + (r ? digits(r + 1) : 0) + (c ? 1 + digits(c + 1) : 0);
}
void put_cup(std::string &out, int r, int c) {
    out += "\x1b[";
    if (r) put_num(out, r + 1);
    if (c) {
        out += ';';
        put_num(out, c + 1);
    }
    out += 'H';
}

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

TermCaps caps_for_term(const char *term, bool in_tmux) {
    TermCaps caps;
    std::string t = term ? term : "";
    // GNU screen erases to the default colour; tmux (even as TERM=screen) and
    // the others fill erased cells with the current background.
    caps.bce = in_tmux || t.rfind("screen", 0) != 0;
    if (t.rfind("linux", 0) == 0)
        caps.style = TermCaps::CursorStyle::LinuxConsole;
    else if (t.empty() || t == "dumb")
        caps.style = TermCaps::CursorStyle::None;
    return caps;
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
    for (int a = 0; a < 256; ++a)
        pens_[a] = pen_for(uint8_t(a), look, &hidden_[a]);
}

// A blank character, or any character in an attribute that hides it.
bool Renderer::shows_blank(uint16_t cell) const {
    return blank_char(chr(cell)) || hidden_[atr(cell)];
}

// A cell of blanks shows only its background, underline and reverse (and the
// foreground when reversed); any other cell shows its whole pen.
bool Renderer::fits(const Pen &pen, uint16_t cell) const {
    const Pen &p = pens_[atr(cell)];
    if (!shows_blank(cell)) return p == pen;
    constexpr uint8_t seen = kUnderline | kReverse;
    return p.bg == pen.bg && (p.modes & seen) == (pen.modes & seen) &&
           (!(p.modes & kReverse) || p.fg == pen.fg);
}

bool Renderer::blank_in(uint16_t cell, const Pen &pen) const {
    return shows_blank(cell) && fits(pen, cell);
}

bool Renderer::same_look(uint16_t a, uint16_t b) const {
    if (a == b) return true;
    if (shows_blank(a)) return blank_in(b, pens_[atr(a)]);
    return chr(a) == chr(b) && pens_[atr(a)] == pens_[atr(b)] && !hidden_[atr(b)];
}

void Renderer::set_pen(const Pen &pen, std::string &out) {
    append_sgr(out, pen_, pen);
    pen_ = pen;
}

// The pen to draw `cell` with, changing as little of the current pen as it can.
static Pen pen_to_draw(const Pen &current, const Pen &p, bool blank) {
    if (!blank || (p.modes & kReverse)) return p;
    Pen t = p;
    t.fg = current.fg;
    t.modes = uint8_t((p.modes & (kUnderline | kReverse)) | (current.modes & (kBold | kBlink)));
    return t;
}

void Renderer::put_cell(uint16_t cell, int c, std::string &out) {
    bool blank = shows_blank(cell);
    if (!fits(pen_, cell)) set_pen(pen_to_draw(pen_, pens_[atr(cell)], blank), out);
    if (blank)
        out += ' ';
    else
        out.append(glyphs().text[chr(cell)], glyphs().n[chr(cell)]);
    cc_ = c + 1 < tcols_ ? c + 1 : -1; // after the last column the position is the terminal's guess
}

// Moves the terminal cursor to (r, c) the cheapest way: an absolute move, a
// relative one, or rewriting the few unchanged cells in between (row = the new
// cells of row r, when those cells are on the terminal already).
void Renderer::move_to(int r, int c, const uint16_t *row, std::string &out) {
    if (cr_ == r && cc_ == c) return;
    enum { V_NONE, V_LF, V_CUD, V_CUU, V_VPA } vk = V_NONE;
    enum { H_NONE, H_CHA, H_CR, H_CR_CUF, H_CUF, H_GAP, H_BS, H_CUB } hk = H_NONE;
    int vcost = kInf, hcost = kInf;
    if (cr_ >= 0) {
        if (cr_ == r)
            vcost = 0;
        else {
            auto pick = [&](int cost, decltype(vk) k) {
                if (cost < vcost) vcost = cost, vk = k;
            };
            if (r > cr_) {
                pick(r - cr_, V_LF);
                pick(csi_cost(r - cr_), V_CUD);
            } else {
                pick(csi_cost(cr_ - r), V_CUU);
            }
            pick(csi_cost(r + 1), V_VPA);
        }
    }
    if (vcost < kInf) {
        auto pick = [&](int cost, decltype(hk) k) {
            if (cost < hcost) hcost = cost, hk = k;
        };
        if (cc_ == c) pick(0, H_NONE);
        pick(csi_cost(c + 1), H_CHA);
        if (c == 0)
            pick(1, H_CR);
        else
            pick(1 + csi_cost(c), H_CR_CUF);
        if (cc_ >= 0 && c > cc_) {
            pick(csi_cost(c - cc_), H_CUF);
            if (row && cr_ == r && c - cc_ <= kMaxGapRewrite) {
                int bytes = 0;
                for (int i = cc_; i < c && bytes < kInf; ++i) {
                    if (!fits(pen_, row[i]))
                        bytes = kInf;
                    else if (shows_blank(row[i]))
                        bytes += 1;
                    else
                        bytes += glyphs().n[chr(row[i])];
                }
                pick(bytes, H_GAP);
            }
        } else if (cc_ >= 0 && c < cc_) {
            pick(cc_ - c, H_BS);
            pick(csi_cost(cc_ - c), H_CUB);
        }
    }
    if (vcost + hcost >= cup_cost(r, c)) {
        put_cup(out, r, c);
        cr_ = r, cc_ = c;
        return;
    }
    switch (vk) {
    case V_NONE: break;
    case V_LF: out.append(size_t(r - cr_), '\n'); break;
    case V_CUD: put_csi(out, r - cr_, 'B'); break;
    case V_CUU: put_csi(out, cr_ - r, 'A'); break;
    case V_VPA: put_csi(out, r + 1, 'd'); break;
    }
    cr_ = r;
    switch (hk) {
    case H_NONE: break;
    case H_CHA: put_csi(out, c + 1, 'G'); break;
    case H_CR: out += '\r'; break;
    case H_CR_CUF:
        out += '\r';
        put_csi(out, c, 'C');
        break;
    case H_CUF: put_csi(out, c - cc_, 'C'); break;
    case H_GAP:
        for (int i = cc_; i < c; ++i)
            put_cell(row[i], i, out);
        break;
    case H_BS: out.append(size_t(cc_ - c), '\b'); break;
    case H_CUB: put_csi(out, cc_ - c, 'D'); break;
    }
    cc_ = c;
}

Renderer::Area Renderer::area_of(const Picture &p) const {
    bool small = p.rows > trows_ || p.cols > tcols_;
    return {small, std::min(p.rows, small ? trows_ - 1 : trows_), std::min(p.cols, tcols_)};
}

void Renderer::reset_pen(std::string &out) {
    out += "\x1b[0m";
    pen_ = Pen{};
    pen_known_ = true;
}

void Renderer::full_repaint(const Picture &p, std::string &out) {
    reset_pen(out);
    Pen border = border_pen(p.border, look_);
    base_ = caps_.bce ? border : Pen{};
    set_pen(base_, out);
    out += "\x1b[2J";
    cr_ = cc_ = -1;
    auto [small, vr, vc] = area_of(p);
    if (!caps_.bce && !(border == Pen{})) {
        // Without background erase the border is painted with blanks.
        for (int r = 0; r < (small ? trows_ - 1 : trows_); ++r) {
            int from = r < vr ? vc : 0;
            if (from >= tcols_) continue;
            move_to(r, from, nullptr, out);
            set_pen(border, out);
            out.append(size_t(tcols_ - from), ' ');
            cc_ = -1;
        }
    }
    if (small) {
        move_to(trows_ - 1, 0, nullptr, out);
        Pen notice;
        notice.modes = kReverse;
        set_pen(notice, out);
        std::string text = small_notice(trows_, tcols_, p.rows, p.cols);
        out += text;
        cc_ = int(text.size()) < tcols_ ? int(text.size()) : -1;
    }
}

void Renderer::frame(const Picture &p, const Look &look, std::string &out) {
    if (p.rows <= 0 || p.cols <= 0 || !p.cells) return; // no picture: nothing to show
    size_t start = out.size();
    out += kSyncBegin;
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
    bool full = full_;
    if (full) full_repaint(p, out);
    if (!pen_known_) reset_pen(out);
    auto [small, vr, vc] = area_of(p);
    bool erase_ok = caps_.bce && vc == tcols_;

    for (int r = 0; r < vr; ++r) {
        const uint16_t *nr = p.cells + size_t(r) * size_t(p.cols);
        uint16_t *sr = shown_.data() + size_t(r) * size_t(p.cols);
        if (!full && std::memcmp(nr, sr, size_t(vc) * 2) == 0) continue;
        auto changed = [&](int c) {
            return full ? !blank_in(nr[c], base_) : nr[c] != sr[c] && !same_look(nr[c], sr[c]);
        };
        // Start of the blank tail of the row, all in one background: erasable.
        int tail = vc;
        if (erase_ok && vc > 0) {
            uint16_t last = nr[vc - 1];
            if (shows_blank(last))
                while (tail > 0 && blank_in(nr[tail - 1], pens_[atr(last)]))
                    --tail;
        }
        bool tail_tried = false;
        for (int c = 0; c < vc; ++c) {
            if (!changed(c)) continue;
            if (c >= tail && !tail_tried) {
                tail_tried = true;
                int n = 0;
                for (int i = c; i < vc; ++i)
                    n += changed(i);
                if (n > 3) {
                    move_to(r, c, nr, out);
                    set_pen(pen_to_draw(pen_, pens_[atr(nr[c])], true), out);
                    out += "\x1b[K";
                    break;
                }
            }
            // A run of blanks in one background: erased, not written.
            if (caps_.bce && shows_blank(nr[c])) {
                Pen target = pen_to_draw(pen_, pens_[atr(nr[c])], true);
                int last = c, n = 0;
                for (int i = c; i < vc && blank_in(nr[i], target); ++i)
                    if (changed(i)) last = i, ++n;
                if (n >= kMinErase) {
                    move_to(r, c, nr, out);
                    set_pen(target, out);
                    put_csi(out, last - c + 1, 'X');
                    c = last;
                    continue;
                }
            }
            move_to(r, c, nr, out);
            put_cell(nr[c], c, out);
        }
    }
    std::memcpy(shown_.data(), p.cells, shown_.size() * 2);

    // The cursor last: where the BIOS cursor is, in its shape, or hidden.
    bool visible = p.cursor != CursorShape::Hidden && p.cursor_row >= 0 && p.cursor_row < vr &&
                   p.cursor_col >= 0 && p.cursor_col < vc;
    if (visible) {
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
    } else if (vis_ != 0) {
        out += "\x1b[?25l";
        vis_ = 0;
    }
    full_ = false;
    if (out.size() == body)
        out.resize(start);
    else
        out += kSyncEnd;
}

} // namespace pc::term
