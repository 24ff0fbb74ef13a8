// cursor_plan.cpp: move costs and the bytes of each kind of move.
#include "pc/term/cursor_plan.h"

#include <charconv>

namespace pc::term {

namespace {

using V = CursorMove::Vertical;
using H = CursorMove::Horizontal;

// Finds the cheapest bytes for a cursor move by pricing the candidates before writing any.
// plan_move adds the best vertical and the best horizontal step and compares the sum with one
// absolute move; append_move then writes the chosen plan. The cost functions must match the put
// functions byte for byte, or the plan picks the wrong move.
int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}
// Row and column 1 go unwritten: row 4, column 9 is ESC[5;10H, 7 bytes, and row 0, column 9 is
// ESC[;10H, 6 bytes.
int cup_cost(int r, int c) {
    return 3 + (r ? digits(r + 1) : 0) + (c ? 1 + digits(c + 1) : 0);
}

// The cheapest way to row r from row cr (kNoWay when cr is not known).
int plan_vertical(int cr, int r, bool vpa, V &how) {
    if (cr < 0) return kNoWay;
    how = V::None;
    if (cr == r) return 0;
    int best = kNoWay;
    auto pick = [&](int cost, V k) {
        // The first of equal costs wins, so four rows down use line feeds (4 bytes) and not ESC[4B
        // (also 4). The horizontal step is planned from the old column, so a line feed must not
        // return the cursor to column 0.
        if (cost < best) best = cost, how = k;
    };
    if (r > cr) {
        pick(r - cr, V::LineFeeds);
        pick(csi_cost(r - cr), V::Down);
    } else {
        pick(csi_cost(cr - r), V::Up);
    }
    if (vpa) pick(csi_cost(r + 1), V::Row);
    return best;
}

// The cheapest way to column c from column cc on the row (cc -1: not known).
int plan_horizontal(int cc, int c, bool same_row, int rewrite_bytes, bool hpa, H &how) {
    int best = kNoWay;
    auto pick = [&](int cost, H k) {
        if (cost < best) best = cost, how = k;
    };
    // With cc at -1 only the ways that ignore the old column remain: CHA, and a carriage return
    // with or without a move right.
    if (cc == c) pick(0, H::None);
    if (hpa) pick(csi_cost(c + 1), H::Column);
    if (c == 0)
        pick(1, H::Return);
    else
        pick(1 + csi_cost(c), H::ReturnRight);
    if (cc >= 0 && c > cc) {
        pick(csi_cost(c - cc), H::Right);
        // The cells in between belong to row r, so rewriting them works only if the cursor is
        // already there.
        if (same_row && c - cc <= kMaxGapRewrite) pick(rewrite_bytes, H::Rewrite);
    } else if (cc >= 0 && c < cc) {
        pick(cc - c, H::Backspaces);
        pick(csi_cost(cc - c), H::Left);
    }
    return best;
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

} // namespace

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

CursorMove plan_move(int cr, int cc, int r, int c, int rewrite_bytes, bool hpa, bool vpa) {
    CursorMove m;
    int v = plan_vertical(cr, r, vpa, m.v);
    // An unknown row leaves just the absolute move. kNoWay is small enough that adding two of them
    // cannot overflow.
    int h = v < kNoWay ? plan_horizontal(cc, c, cr == r, rewrite_bytes, hpa, m.h) : kNoWay;
    int absolute = cup_cost(r, c);
    // A tie goes to the absolute move, which does not depend on the old position.
    if (v + h >= absolute) {
        m.absolute = true;
        m.cost = absolute;
    } else {
        m.cost = v + h;
    }
    return m;
}

// The positions must be those given to plan_move: the chosen kinds fix the sign of each
// difference, and a negative count would become a huge size_t.
void append_move(std::string &out, const CursorMove &m, int cr, int cc, int r, int c) {
    if (m.absolute) {
        put_cup(out, r, c);
        return;
    }
    switch (m.v) {
    case V::None: break;
    case V::LineFeeds: out.append(size_t(r - cr), '\n'); break;
    case V::Down: put_csi(out, r - cr, 'B'); break;
    case V::Up: put_csi(out, cr - r, 'A'); break;
    case V::Row: put_csi(out, r + 1, 'd'); break;
    }
    switch (m.h) {
    case H::None:
    case H::Rewrite: break;
    case H::Column: put_csi(out, c + 1, 'G'); break;
    case H::Return: out += '\r'; break;
    case H::ReturnRight:
        out += '\r';
        put_csi(out, c, 'C');
        break;
    case H::Right: put_csi(out, c - cc, 'C'); break;
    case H::Backspaces: out.append(size_t(cc - c), '\b'); break;
    case H::Left: put_csi(out, cc - c, 'D'); break;
    }
}

} // namespace pc::term
