// conio_output_test.cpp: console output on the headless PC: the text window
// clips, wraps and scrolls; control characters; colours through textattr in
// direct and BIOS output; the cursor calls; clearing and line editing calls.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <conio.h>

using namespace pc::test;

namespace {

class Output : public DosTest {};

TEST_F(Output, WindowClipsWrapsAndLeavesTheRestAlone) {
    fill(0, 0x07 << 8 | '.');
    window(11, 6, 20, 8); // ten columns, three rows
    cputs("0123456789ABCDE");
    EXPECT_EQ(row_chars(5, 10, 10), "0123456789");
    EXPECT_EQ(row_chars(6, 10, 10), "ABCDE.....");
    EXPECT_EQ(row_chars(5, 9, 1), ".");
    EXPECT_EQ(row_chars(5, 20, 1), ".");
    EXPECT_EQ(wherex(), 6);
    EXPECT_EQ(wherey(), 2);
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_col(), 15);
}

TEST_F(Output, WindowScrollsInsideItselfInTheCurrentAttribute) {
    fill(0, 0x07 << 8 | '.');
    window(11, 6, 20, 8);
    textattr(0x1E);
    cputs("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(row_chars(5, 10, 5), "two..");
    EXPECT_EQ(row_chars(6, 10, 5), "three");
    EXPECT_EQ(row_chars(7, 10, 10), "four      ");
    EXPECT_EQ(attr(7, 19), 0x1E);                  // the new line is blank in textattr
    EXPECT_EQ(row_chars(4, 10, 10), ".........."); // above and below: untouched
    EXPECT_EQ(row_chars(8, 10, 10), "..........");
    EXPECT_EQ(row_chars(6, 9, 1), ".");
}

TEST_F(Output, NoScrollWhenWscrollIsOff) {
    window(1, 1, 10, 2);
    _wscroll = 0;
    cputs("first\r\nsecond\r\nthird");
    _wscroll = 1;
    EXPECT_EQ(row_chars(0, 0, 5), "first");
    EXPECT_EQ(row_chars(1, 0, 6), "thirdd");
}

TEST_F(Output, ControlCharacters) {
    window(5, 3, 30, 10);
    cputs("abc\ndef"); // LF keeps the column
    EXPECT_EQ(row_chars(2, 4, 3), "abc");
    EXPECT_EQ(row_chars(3, 7, 3), "def");
    cputs("\rX"); // CR goes to the window's left edge
    EXPECT_EQ(row_chars(3, 4, 1), "X");
    cputs("\b\b\bY"); // BS stops at the left edge
    EXPECT_EQ(row_chars(3, 4, 1), "Y");
    record_calls(true);
    putch('\a'); // BEL rings through the BIOS and writes nothing
    auto bells = calls_of(0x10, 0x0E);
    ASSERT_EQ(bells.size(), 1u);
    EXPECT_EQ(bells[0].in.h.al, 7);
    EXPECT_EQ(wherex(), 2);
}

struct PathCase {
    int direct;
    const char *name;
};

class Colours : public DosTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Colours, TextattrColoursDirectAndBiosOutput) {
    directvideo = GetParam().direct;
    record_calls(true);
    textcolor(YELLOW);
    textbackground(BLUE + 8); // only the low three bits count
    cputs("Hi");
    textattr(0x4F | BLINK);
    cputs("!");
    highvideo();
    lowvideo();
    putch('?');
    EXPECT_EQ(cell(0, 0, 0), 0x1E00 | 'H');
    EXPECT_EQ(cell(0, 0, 1), 0x1E00 | 'i');
    EXPECT_EQ(cell(0, 0, 2), 0xCF00 | '!');
    EXPECT_EQ(cell(0, 0, 3), 0xC700 | '?');
    size_t bios_writes = calls_of(0x10, 0x09).size();
    EXPECT_EQ(bios_writes, GetParam().direct ? 0u : 4u);
    directvideo = 1;
}

INSTANTIATE_TEST_SUITE_P(Paths, Colours,
                         ::testing::Values(PathCase{1, "direct"}, PathCase{0, "bios"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Output, NormvideoRestoresTheAttributeFoundAtStartUp) {
    set_cell(0, 0, 0, 0x3100 | ' ');
    textattr(0x4E); // the first call notes the attribute at the cursor
    cputs("x");
    normvideo();
    cputs("y");
    EXPECT_EQ(attr(0, 0), 0x4E);
    EXPECT_EQ(attr(0, 1), 0x31);
}

TEST_F(Output, GotoxyOutsideTheWindowIsIgnored) {
    window(10, 5, 29, 14);
    gotoxy(3, 4);
    EXPECT_EQ(cursor_row(), 7);
    EXPECT_EQ(cursor_col(), 11);
    const int bad[][2] = {{0, 1}, {1, 0}, {21, 1}, {1, 11}, {-5, 3}};
    for (const auto &xy : bad) {
        gotoxy(xy[0], xy[1]);
        EXPECT_EQ(wherex(), 3) << xy[0] << "," << xy[1];
        EXPECT_EQ(wherey(), 4) << xy[0] << "," << xy[1];
    }
    gotoxy(20, 10);
    EXPECT_EQ(cursor_row(), 13);
    EXPECT_EQ(cursor_col(), 28);
}

TEST_F(Output, BadWindowIsIgnored) {
    window(5, 5, 10, 10);
    window(0, 1, 10, 10);
    window(10, 1, 5, 10);
    window(1, 1, 81, 25);
    window(1, 1, 80, 26);
    text_info t{};
    gettextinfo(&t);
    EXPECT_EQ(t.winleft, 5);
    EXPECT_EQ(t.wintop, 5);
    EXPECT_EQ(t.winright, 10);
    EXPECT_EQ(t.winbottom, 10);
}

TEST_F(Output, ClearingAndLineCallsStayInTheWindow) {
    fill(0, 0x07 << 8 | '.');
    window(3, 2, 8, 5); // columns 2-7, rows 1-4
    textattr(0x20);
    cputs("AAAAAABBBBBBCCCCCCDDDD");
    gotoxy(3, 2);
    clreol();
    EXPECT_EQ(row_chars(2, 2, 6), "BB    ");
    EXPECT_EQ(row_chars(2, 8, 1), ".");
    gotoxy(1, 2);
    delline(); // C and D move up, a blank line comes in at the bottom
    EXPECT_EQ(row_chars(2, 2, 6), "CCCCCC");
    EXPECT_EQ(row_chars(4, 2, 6), "      ");
    insline(); // back down
    EXPECT_EQ(row_chars(2, 2, 6), "      ");
    EXPECT_EQ(row_chars(3, 2, 6), "CCCCCC");
    EXPECT_EQ(row_chars(1, 0, 10), "..AAAAAA..");
    clrscr();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(row_chars(r, 1, 8), ".      .") << r;
        EXPECT_EQ(attr(r, 5), 0x20);
    }
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 2);
}

TEST_F(Output, CprintfFormatsLongTextWhole) {
    std::string longer(300, 'z');
    EXPECT_EQ(cprintf("%d-%s|", 42, longer.c_str()), 304);
    EXPECT_EQ(row_chars(0, 0, 4), "42-z");
    EXPECT_EQ(chr(3, 63), '|'); // 304 characters: three full rows and 64 more
}

TEST_F(Output, TextmodesAndTextInfo) {
    textattr(0x1F);
    window(2, 2, 10, 10);
    textmode(C4350);
    text_info t{};
    gettextinfo(&t);
    EXPECT_EQ(t.screenheight, 50);
    EXPECT_EQ(t.screenwidth, 80);
    EXPECT_EQ(t.currmode, C4350);
    EXPECT_EQ(t.winbottom, 50);
    EXPECT_EQ(t.winleft, 1);
    EXPECT_EQ(t.attribute, 0x07); // back to the start-up attribute
    textmode(C40);
    gettextinfo(&t);
    EXPECT_EQ(t.screenwidth, 40);
    EXPECT_EQ(t.screenheight, 25);
    textmode(LASTMODE);
    gettextinfo(&t);
    EXPECT_EQ(t.currmode, C4350);
    textmode(5); // not a text mode: nothing changes
    gettextinfo(&t);
    EXPECT_EQ(t.currmode, C4350);
}

// A program started in a VESA mode goes back to it with LASTMODE.
TEST_F(Output, LastmodeReturnsToAVesaStartMode) {
    struct Start {
        uint16_t mode;
        int rows, cols;
    };
    for (const Start &k : {Start{0x109, 25, 132}, Start{0x10C, 60, 132}, Start{0x108, 60, 80}}) {
        SCOPED_TRACE(k.mode);
        reset_all({});
        dos::reset_runtime();
        REGS r{};
        r.x.ax = 0x4F02;
        r.x.bx = k.mode;
        int86(0x10, &r, &r);
        ASSERT_EQ(r.x.ax, 0x004F);
        text_info t{};
        textmode(C80);
        gettextinfo(&t);
        EXPECT_EQ(t.screenwidth, 80);
        EXPECT_EQ(t.screenheight, 25);
        textmode(LASTMODE);
        gettextinfo(&t);
        EXPECT_EQ(t.screenwidth, k.cols);
        EXPECT_EQ(t.screenheight, k.rows);
        EXPECT_EQ(t.winright, k.cols);
        EXPECT_EQ(t.winbottom, k.rows);
        textmode(LASTMODE); // and back again
        gettextinfo(&t);
        EXPECT_EQ(t.currmode, C80);
        EXPECT_EQ(t.screenwidth, 80);
    }
}

TEST_F(Output, CursorShapes) {
    _setcursortype(_NOCURSOR);
    EXPECT_TRUE(view().cursor_start & 0x20);
    _setcursortype(_SOLIDCURSOR);
    EXPECT_EQ(view().cursor_start, 0);
    EXPECT_EQ(view().cursor_end, 7);
    _setcursortype(_NORMALCURSOR);
    EXPECT_EQ(view().cursor_start, 6);
    EXPECT_EQ(view().cursor_end, 7);
}

} // namespace
