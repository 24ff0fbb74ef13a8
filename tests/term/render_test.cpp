// The renderer as a pure function: pictures in, terminal bytes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/term/colors.h"
#include "pc/term/render.h"

namespace {

using namespace pc::term;

constexpr int kRows = 25, kCols = 80;
// The escape codes that begin and end a synchronized update, which lets a terminal show the frame
// in one go. Each is eight bytes long.
const std::string kBegin = "\x1b[?2026h", kEnd = "\x1b[?2026l";

// A renderer that has shown one picture already; frames after it are compared.
class RenderTest : public ::testing::Test {
  protected:
    // Every cell starts as 0x0720: attribute 0x07, light grey on black, in the high byte and a
    // space in the low one.
    RenderTest() : cells(kRows * kCols, 0x0720) {}
    // Shows the present cells and cursor through the one renderer, which remembers what it sent
    // before. A call therefore returns only the difference from the previous call, and calling it
    // also moves that baseline on.
    std::string frame() {
        Picture p;
        p.cells = cells.data();
        p.cursor_row = cursor_row, p.cursor_col = cursor_col, p.cursor = shape;
        std::string out;
        renderer.frame(p, look, out);
        return out;
    }
    // The bytes of a frame inside its synchronized-update brackets.
    std::string body() {
        std::string out = frame();
        // A frame without changes has no brackets either, so an empty result is passed on before
        // they are checked.
        if (out.empty()) return out;
        EXPECT_EQ(out.substr(0, kBegin.size()), kBegin);
        EXPECT_EQ(out.substr(out.size() - kEnd.size()), kEnd);
        return out.substr(kBegin.size(), out.size() - kBegin.size() - kEnd.size());
    }
    uint16_t &at(int r, int c) { return cells[size_t(r * kCols + c)]; }
    std::vector<uint16_t> cells;
    int cursor_row = kRows, cursor_col = kCols; // parked: hidden
    CursorShape shape = CursorShape::Underline;
    Look look{ColorMode::Ansi16, false, false};
    Renderer renderer;
};

TEST_F(RenderTest, FirstFrameRepaintsThenNothingUnchangedIsSent) {
    std::string first = frame();
    EXPECT_EQ(first.substr(0, kBegin.size()), kBegin);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(frame(), "");
    // Only the foreground nibble differs, 7 against F. The background stays black and a space
    // shows no foreground, so no bytes are due.
    at(3, 3) = 0x0F20; // a blank in another foreground looks the same
    EXPECT_EQ(frame(), "");
    // invalidate and resize both discard what the terminal is believed to show, so the next frame
    // clears the screen and paints it whole.
    renderer.invalidate();
    EXPECT_NE(frame().find("\x1b[2J"), std::string::npos);
    renderer.resize(30, 90);
    EXPECT_NE(frame().find("\x1b[2J"), std::string::npos);
}

// Changed cells (row, column, cell) of the second frame and its exact bytes:
// cheapest moves, fewest colour changes.
TEST_F(RenderTest, ChangesTakeTheCheapestMovesAndColourChanges) {
    // Written out, the attribute 0x1E is yellow on blue, codes 93 and 44. After a character the
    // cursor stands one column to its right: following A at column 10, a line feed leads to column
    // 11 of the next row and one backspace to column 10. A move from there to column 15 is ESC[4C.
    struct Change {
        int r, c;
        uint16_t cell;
    };
    struct Case {
        const char *what;
        std::vector<Change> changes;
        std::string bytes;
    } cases[] = {
        {"one cell", {{5, 10, 0x0741}}, "\x1b[6;11H\x1b[37mA"},
        {"home", {{0, 0, 0x0741}}, "\x1b[H\x1b[37mA"},
        {"last cell", {{24, 79, 0x0741}}, "\x1b[25;80H\x1b[37mA"},
        {"one unchanged blank between: rewritten",
         {{5, 10, 0x0741}, {5, 12, 0x0742}},
         "\x1b[6;11H\x1b[37mA B"},
        {"far on the row: to the column",
         {{5, 10, 0x0741}, {5, 30, 0x0742}},
         "\x1b[6;11H\x1b[37mA\x1b[31GB"},
        {"near on the row: forward",
         {{5, 10, 0x0741}, {5, 15, 0x0742}},
         "\x1b[6;11H\x1b[37mA\x1b[4CB"},
        {"next row, same column: line feed, backspace",
         {{5, 10, 0x0741}, {6, 10, 0x0742}},
         "\x1b[6;11H\x1b[37mA\n\bB"},
        {"next row, first column", {{5, 10, 0x0741}, {6, 0, 0x0742}}, "\x1b[6;11H\x1b[37mA\n\rB"},
        {"far away: absolute",
         {{1, 1, 0x0741}, {20, 60, 0x0742}},
         "\x1b[2;2H\x1b[37mA\x1b[21;61HB"},
        {"new colours once, then only what differs",
         {{5, 10, 0x1E41}, {5, 11, 0x1F42}, {5, 12, 0x1F43}},
         "\x1b[6;11H\x1b[93;44mA\x1b[97mBC"},
        {"blink off by itself",
         {{5, 10, 0x8741}, {5, 11, 0x0742}},
         "\x1b[6;11H\x1b[5;37mA\x1b[25mB"},
        {"blanks keep the foreground",
         {{5, 10, 0x1E41}, {5, 11, 0x1720}, {5, 12, 0x1E42}},
         "\x1b[6;11H\x1b[93;44mA B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(cells.begin(), cells.end(), 0x0720);
        // Every case starts from a freshly painted blank screen with the cursor's place unknown.
        // That is why each expected string opens with an absolute move, and why no case depends on
        // the one before it.
        renderer.invalidate();
        frame();
        for (const Change &ch : c.changes)
            at(ch.r, ch.c) = ch.cell;
        EXPECT_EQ(body(), c.bytes);
    }
}

// ESC[15X erases without moving the cursor. It stays at column 20, and the y at column 40 needs a
// move of its own. After the y it is at column 41, so the blanks at 50 are nine columns on:
// ESC[9C.
TEST_F(RenderTest, BlankRunsAreErasedNotWritten) {
    for (int c = 0; c < kCols; ++c)
        at(3, c) = 0x0778;
    frame();
    for (int c = 20; c < 35; ++c)
        at(3, c) = 0x0720; // fifteen blanks mid-row
    at(3, 40) = 0x0779;
    EXPECT_EQ(body(), "\x1b[21G\x1b[15X\x1b[41Gy");
    for (int c = 50; c < 55; ++c)
        at(3, c) = 0x0720; // five: written as blanks
    EXPECT_EQ(body(), "\x1b[9C     ");
}

// "Repeat" (CSI n b) after an ASCII graphic character on any terminal that has it;
// after a multi-byte character only on one known to repeat any character, since
// tmux and others repeat nothing after one.
TEST_F(RenderTest, RepeatsFollowOnlyCharactersTheTerminalRepeats) {
    const std::string line = "\xE2\x94\x80", shade = "\xE2\x96\x91"; // U+2500, U+2591
    // rep says the terminal has "repeat", rep_any that it also repeats multi-byte characters. A
    // run of twenty is the character once and a repeat count of 19.
    const struct {
        const char *name;
        bool rep, rep_any;
        uint16_t cell;
        std::string sent; // what the run of twenty shows as
    } kCases[] = {
        {"ascii", true, false, 0x0741, "A\x1b[19b"},
        {"box_line", true, false, 0x07C4,
         [&] {
             std::string s;
             for (int i = 0; i < 20; ++i)
                 s += line;
             return s;
         }()},
        {"box_line_any", true, true, 0x07C4, line + "\x1b[19b"},
        {"shade_any", true, true, 0x07B0, shade + "\x1b[19b"},
        {"no_rep", false, false, 0x0741, std::string(20, 'A')},
    };
    for (const auto &k : kCases) {
        TermCaps caps;
        caps.rep = k.rep, caps.rep_any = k.rep_any;
        // A new renderer takes the new capabilities and knows nothing of the screen, so the blank
        // frame below must be shown before the run is drawn, or body() would return a full
        // repaint.
        renderer = Renderer(caps);
        std::fill(cells.begin(), cells.end(), uint16_t(0x0720));
        frame();
        for (int c = 10; c < 30; ++c)
            at(3, c) = k.cell;
        std::string out = body();
        EXPECT_NE(out.find(k.sent), std::string::npos) << k.name << ": " << out;
        size_t end = out.find(k.sent) + k.sent.size();
        // No cell holds a letter b, so one found after the run could only be the end of another
        // repeat.
        EXPECT_EQ(out.find("b", end), std::string::npos) << k.name << ": " << out;
    }
}

TEST_F(RenderTest, BlankTailOfARowIsErased) {
    for (int c = 0; c < kCols; ++c)
        at(3, c) = 0x0778;
    frame();
    for (int c = 10; c < kCols; ++c)
        at(3, c) = 0x0720;
    // The cursor is still on row 3 after the last frame: only the column moves.
    EXPECT_EQ(body(), "\x1b[11G\x1b[K");
    // The erase left the cursor at column 10 of row 3, so a line feed alone reaches the new tail.
    // Only the background is set, because erased cells take on the current one and show no
    // foreground.
    for (int c = 10; c < kCols; ++c)
        at(4, c) = 0x1720; // a blue tail: erased in blue
    EXPECT_EQ(body(), "\n\x1b[44m\x1b[K");
}

// The steps share one renderer and build on each other: place, shape and visibility are each sent
// only when they change. Moving from column 5 to 12 is therefore just ESC[7C, and a new shape just
// ESC[1 q.
TEST_F(RenderTest, CursorFollowsTheBiosCursorAndItsShape) {
    frame();
    cursor_row = 10, cursor_col = 5;
    EXPECT_EQ(body(), "\x1b[11;6H\x1b[3 q\x1b[?25h");
    cursor_col = 12;
    EXPECT_EQ(body(), "\x1b[7C");
    shape = CursorShape::Block;
    EXPECT_EQ(body(), "\x1b[1 q");
    cursor_row = kRows; // parked below the screen
    EXPECT_EQ(body(), "\x1b[?25l");
    EXPECT_EQ(body(), "");
    // The place is on the screen again but the shape is Hidden. The terminal's cursor is hidden
    // already, so nothing is sent, not even the move.
    cursor_row = 0, cursor_col = 0, shape = CursorShape::Hidden;
    EXPECT_EQ(body(), "");
}

TEST(RenderRules, CursorShapesColourModesAndPalette) {
    struct {
        uint8_t start, end;
        CursorShape want;
    } shapes[] = {
        {6, 7, CursorShape::Underline},    {0x0D, 0x0E, CursorShape::Underline},
        {0, 7, CursorShape::Block},        {4, 7, CursorShape::Block},
        {0x20, 0x07, CursorShape::Hidden}, {7, 6, CursorShape::Hidden},
    };
    // Start and end are the cursor's scan lines. A start of 0x20 hides it, as does a start below
    // the end line, such as 7 to 6.
    for (auto s : shapes)
        EXPECT_EQ(cursor_shape(s.start, s.end), s.want) << int(s.start);

    struct {
        const char *colors, *colorterm, *term;
        ColorMode want;
    } modes[] = {
        {nullptr, "truecolor", "xterm-256color", ColorMode::TrueColor},
        {nullptr, "24bit", "xterm", ColorMode::TrueColor},
        {nullptr, nullptr, "xterm-256color", ColorMode::Palette256},
        {nullptr, nullptr, "xterm", ColorMode::Ansi16},
        {nullptr, nullptr, "linux", ColorMode::Ansi16},
        {nullptr, nullptr, "vt100", ColorMode::Mono},
        {"terminal", "truecolor", "xterm-256color", ColorMode::Terminal16},
        {"256", "truecolor", "xterm", ColorMode::Palette256},
        {"mono", nullptr, "xterm", ColorMode::Mono},
    };
    // An explicit setting wins over COLORTERM, and COLORTERM over TERM: "256" gives Palette256
    // although truecolor is announced. A null pointer is a variable that is not set.
    for (auto m : modes)
        EXPECT_EQ(color_mode_from_env(m.colors, m.colorterm, m.term), m.want) << m.term;

    EXPECT_TRUE(color_setting_known(nullptr));
    EXPECT_TRUE(color_setting_known("24bit"));
    EXPECT_FALSE(color_setting_known("rainbow"));

    // The results lie in the 6x6x6 colour cube, 16 + 36r + 6g + b, with levels 00, 5F, 87, AF, D7
    // and FF. Brown AA5500 is nearest to levels 3, 1, 0: 16 + 108 + 6 = 130.
    EXPECT_EQ(nearest_256({0, 0, 0}), 16);
    EXPECT_EQ(nearest_256({0xFF, 0xFF, 0xFF}), 231);
    EXPECT_EQ(nearest_256({0, 0, 0xAA}), 19);     // blue
    EXPECT_EQ(nearest_256({0xAA, 0x55, 0}), 130); // brown
    // The PC keeps blue in bit 0 and red in bit 2, ANSI the other way round, so the two bits swap:
    // 6 (110) becomes 3 (011).
    EXPECT_EQ(ansi_from_pc(1), 4);                // blue
    EXPECT_EQ(ansi_from_pc(4), 1);                // red
    EXPECT_EQ(ansi_from_pc(6), 3);                // brown is ANSI yellow
}

TEST(RenderRules, AttributesToPens) {
    bool hidden = false;
    Look bright{ColorMode::Ansi16, true, false};
    // The top bit of 0xCF is either a bright background or blink, as the look decides. Bright
    // gives red, ANSI 1, plus 8 = 9; otherwise the background stays 1 and the pen blinks.
    Pen p = pen_for(0xCF, bright, &hidden); // bright red background, white
    EXPECT_EQ(p.bg, 9u);
    EXPECT_EQ(p.fg, 15u);
    EXPECT_EQ(p.modes, 0);
    p = pen_for(0xCF, Look{ColorMode::Ansi16, false, false}, &hidden);
    EXPECT_EQ(p.bg, 1u);
    EXPECT_EQ(p.modes, kBlink);
    // With the monochrome flag set, the attribute chooses modes instead of colours, even in
    // TrueColor: foreground 1 underlines, the intensity bit adds bold, 0x70 reverses.
    Look mono{ColorMode::TrueColor, false, true};
    EXPECT_EQ(pen_for(0x01, mono, &hidden).modes, kUnderline);
    EXPECT_EQ(pen_for(0x09, mono, &hidden).modes, kUnderline | kBold);
    EXPECT_EQ(pen_for(0x70, mono, &hidden).modes, kReverse);
    EXPECT_EQ(pen_for(0x0F, mono, &hidden).modes, kBold);
    // Attribute 0x00 is reported through the flag, not through the pen, so the returned pen is
    // ignored here.
    pen_for(0x00, mono, &hidden);
    EXPECT_TRUE(hidden);
}

} // namespace
