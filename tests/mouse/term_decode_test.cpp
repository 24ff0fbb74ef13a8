// term_decode_test.cpp: the terminal's mouse reports (SGR and old-style) decoded
// into mouse events at 0-based cells, with the keys around them kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/term/keydecode.h"

namespace {

using pc::term::InputEvent;
using Action = InputEvent::Mouse;

// Passes the bytes to a fresh decoder in one piece, or in two when `split` is nonzero. `split`
// must not exceed the length, or the size of the second piece would wrap round.
std::vector<InputEvent> decode(const std::string &bytes, size_t split = 0) {
    pc::term::KeyDecoder d;
    std::vector<InputEvent> ev;
    if (split) d.feed(bytes.data(), split, 0, ev);
    d.feed(bytes.data() + split, bytes.size() - split, 1, ev);
    // The late timeout makes the decoder settle a sequence it still holds as unfinished, so the
    // list is complete.
    d.timeout(1000, ev);
    return ev;
}

// Takes row before column, both from 0, while a report gives column first, both from 1: "0;10;5"
// is expected as row 4, column 9.
InputEvent mouse(Action a, uint8_t button, int row, int col) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse = a, e.button = button, e.row = int16_t(row), e.col = int16_t(col);
    return e;
}

// Leaves `kind` at its default. The code is scan code over character: 0x1E61 is 'a'.
InputEvent key(uint16_t code) {
    InputEvent e;
    e.key = code;
    return e;
}

// Old-style reports carry each value in one byte raised by 32: x10(0, 10, 5) ends in a space, '*'
// and '%'.
std::string x10(int code, int x, int y) {
    return std::string("\x1b[M") + char(32 + code) + char(32 + x) + char(32 + y);
}

struct Case {
    const char *what;
    std::string bytes;
    std::vector<InputEvent> events;
};

constexpr uint8_t kAny = InputEvent::kAnyButton;

TEST(TerminalMouse, ReportsBecomeMouseEvents) {
    // The terminal numbers middle 1 and right 2, the events right 1 and middle 2. Adding 32 marks
    // motion, so 35 is motion with code 3, no button; 20 is left plus the modifier bits 16 and 4.
    // The 'a' after a rejected report shows that the whole report is swallowed and the next key
    // survives.
    const Case cases[] = {
        {"left press", "\x1b[<0;10;5M", {mouse(Action::Press, 0, 4, 9)}},
        {"left release", "\x1b[<0;10;5m", {mouse(Action::Release, 0, 4, 9)}},
        {"right is the second button", "\x1b[<2;1;1M", {mouse(Action::Press, 1, 0, 0)}},
        {"middle is the third", "\x1b[<1;80;25m", {mouse(Action::Release, 2, 24, 79)}},
        {"drag with the left button", "\x1b[<32;11;5M", {mouse(Action::Move, 0, 4, 10)}},
        {"motion with no button", "\x1b[<35;3;4M", {mouse(Action::Move, kAny, 3, 2)}},
        {"modifiers are ignored", "\x1b[<20;2;2M", {mouse(Action::Press, 0, 1, 1)}},
        {"wheel is no button", "\x1b[<64;2;2M\x1b[<65;2;2Ma", {key(0x1E61)}},
        {"beyond the screen", "\x1b[<0;200;60M", {mouse(Action::Press, 0, 59, 199)}},
        {"keys around a report",
         "a\x1b[<0;10;5Mb",
         {key(0x1E61), mouse(Action::Press, 0, 4, 9), key(0x3062)}},
        {"old-style press", x10(0, 10, 5), {mouse(Action::Press, 0, 4, 9)}},
        {"old-style release of any button", x10(3, 10, 5), {mouse(Action::Release, kAny, 4, 9)}},
        {"old-style right press", x10(2, 1, 1) + "a", {mouse(Action::Press, 1, 0, 0), key(0x1E61)}},
        {"two numbers only", "\x1b[<0;10Ma", {key(0x1E61)}},
        {"cell zero", "\x1b[<0;0;5Ma", {key(0x1E61)}},
        {"too long", "\x1b[<0;10;5;7;7;7;7;7;7;7Ma", {key(0x1E61)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.bytes), c.events) << c.what;
}

TEST(TerminalMouse, AReportSplitAcrossReads) {
    const std::string bytes = "\x1b[<2;40;12m";
    // Both pieces are nonempty at every split. At 1 the first read ends on a bare escape
    // character, which must not come out as an Esc key.
    for (size_t split = 1; split < bytes.size(); ++split)
        EXPECT_EQ(decode(bytes, split),
                  (std::vector<InputEvent>{mouse(Action::Release, 1, 11, 39)}))
            << split;
}

// Cells far beyond any screen stay at the far edge (the driver then holds the
// pointer at the screen's last cell); they never wrap to the top-left.
TEST(TerminalMouse, HugeCoordinatesStayAtTheFarEdge) {
    // Column 32768 is cell 32767, the largest int16_t; one more would wrap negative.
    constexpr int kEdge = pc::term::kMaxMouseCell;
    const Case cases[] = {
        {"32769 columns", "\x1b[<0;32769;5M", {mouse(Action::Press, 0, 4, kEdge)}},
        {"32768 rows", "\x1b[<0;5;32768m", {mouse(Action::Release, 0, kEdge, 4)}},
        {"both at 99999", "\x1b[<32;99999;99999M", {mouse(Action::Move, 0, kEdge, kEdge)}},
        {"digits beyond any number", "\x1b[<0;123456789;2M", {mouse(Action::Press, 0, 1, kEdge)}},
        {"the last cell that fits",
         "\x1b[<0;32768;32768M",
         {mouse(Action::Press, 0, kEdge, kEdge)}},
    };
    for (const Case &c : cases) {
        std::vector<InputEvent> got = decode(c.bytes);
        EXPECT_EQ(got, c.events) << c.what;
        // The expected events are narrowed to int16_t too, so a wrapped edge could compare equal
        // on both sides; the sign is checked apart.
        for (const InputEvent &e : got)
            EXPECT_TRUE(e.row >= 0 && e.col >= 0) << c.what;
    }
}

} // namespace
