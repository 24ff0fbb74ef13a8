// cursor_plan.h: the cursor-cost planner: the cheapest bytes that move the
// terminal's cursor from where it is to a cell (absolute, relative, line feeds,
// carriage return, backspaces, or rewriting a few cells in between).
#pragma once

#include <cstdint>
#include <string>

namespace pc::term {

constexpr int kNoWay = 1 << 20;   // cost of a move that cannot be made
constexpr int kMaxGapRewrite = 8; // unchanged cells rewritten instead of a move, at most

struct CursorMove {
    enum class Vertical : uint8_t { None, LineFeeds, Down, Up, Row } v = Vertical::None;
    enum class Horizontal : uint8_t {
        None,
        Column,      // CHA
        Return,      // CR to column 0
        ReturnRight, // CR, then CUF
        Right,       // CUF
        Rewrite,     // the cells in between written again
        Backspaces,  // BS
        Left,        // CUB
    } h = Horizontal::None;
    bool absolute = false; // CUP, the others unused
    int cost = 0;          // bytes
};

// The cheapest move from (cr, cc) to (r, c); cr or cc -1 when the cursor's
// place is not known. `rewrite_bytes` is what rewriting the cells from cc to
// c costs on row r (kNoWay when they cannot be rewritten in the current pen).
CursorMove plan_move(int cr, int cc, int r, int c, int rewrite_bytes);

// Appends the bytes of `m` (a Rewrite appends nothing: the caller writes the cells).
void append_move(std::string &out, const CursorMove &m, int cr, int cc, int r, int c);

// Bytes of "CSI n f", where 1 is the default and goes unwritten.
int csi_cost(int n);
void put_csi(std::string &out, int n, char f);
void put_num(std::string &out, int n);

} // namespace pc::term
