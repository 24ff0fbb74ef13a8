// The cursor-cost planner: each move the cheapest of the ways there, and the
// bytes it writes take the cursor exactly there.
#include <gtest/gtest.h>

#include <string>

#include "pc/term/cursor_plan.h"

namespace {

using namespace pc::term;

// Plans one move from (cr, cc) to (r, c), appends its bytes and returns them. A planned cost is a
// byte count, so it must equal the length of what was appended; -1 stands for an unknown row or
// column.
std::string move(int cr, int cc, int r, int c, int rewrite = kNoWay) {
    CursorMove m = plan_move(cr, cc, r, c, rewrite);
    std::string out;
    append_move(out, m, cr, cc, r, c);
    // For a Rewrite, append_move adds nothing and the cost is the caller's own figure, so the
    // marker string stands in for the bytes.
    if (!m.absolute && m.h == CursorMove::Horizontal::Rewrite) {
        EXPECT_EQ(out, ""); // the caller writes the cells
        EXPECT_EQ(m.cost, rewrite);
        return "<rewrite>";
    }
    EXPECT_EQ(int(out.size()), m.cost) << cr << "," << cc << " -> " << r << "," << c;
    return out;
}

TEST(CursorPlan, CheapestMoveEachWay) {
    struct {
        const char *what;
        int cr, cc, r, c, rewrite;
        std::string want;
    } cases[] = {
        {"unknown place: absolute", -1, -1, 4, 9, kNoWay, "\x1b[5;10H"},
        {"home", -1, -1, 0, 0, kNoWay, "\x1b[H"},
        {"next line start", 3, 40, 4, 0, kNoWay, "\n\r"},
        {"two lines down, same column", 3, 7, 5, 7, kNoWay, "\n\n"},
        {"far down, same column", 3, 7, 20, 7, kNoWay, "\x1b[17B"},
        {"one up", 3, 7, 2, 7, kNoWay, "\x1b[A"},
        {"right on the row", 3, 27, 3, 30, kNoWay, "\x1b[3C"},
        {"a tie goes to the column", 3, 7, 3, 30, kNoWay, "\x1b[31G"},
        {"rewriting two cells beats CUF", 3, 7, 3, 9, 2, "<rewrite>"},
        {"back one: a backspace", 3, 7, 3, 6, kNoWay, "\b"},
        {"back five: CUB", 3, 50, 3, 45, kNoWay, "\x1b[5D"},
        {"column only", 3, 50, 3, 0, kNoWay, "\r"},
        {"column after the last one is a guess", 3, -1, 3, 5, kNoWay, "\x1b[6G"},
        {"row only", 20, 7, 2, 7, kNoWay, "\x1b[3d"},
    };
    // The tie is between ESC[23C and ESC[31G, five bytes each. Row only picks ESC[3d, four bytes,
    // over the five of ESC[18A.
    for (auto &c : cases)
        EXPECT_EQ(move(c.cr, c.cc, c.r, c.c, c.rewrite), c.want) << c.what;
}

// The cost counts ESC, the bracket, the digits and the final letter: 3 for an unwritten 1, 4 for
// 9, 5 for 10.
TEST(CursorPlan, NumbersOfOneGoUnwritten) {
    EXPECT_EQ(csi_cost(1), 3);
    EXPECT_EQ(csi_cost(9), 4);
    EXPECT_EQ(csi_cost(10), 5);
    std::string out;
    put_csi(out, 1, 'C');
    put_csi(out, 12, 'D');
    EXPECT_EQ(out, "\x1b[C\x1b[12D");
}

} // namespace
