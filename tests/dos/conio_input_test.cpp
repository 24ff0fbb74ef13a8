// conio_input_test.cpp: keyboard input of the console library on the headless
// PC: extended keys, polls that consume nothing, echo through putch, and the
// line calls cgets and cscanf kept inside their buffers.
// The PC's test API first: the DOS keywords (interrupt ...) mean nothing after it.
#include "dos_fixture.h"

#include <conio.h>
#include <cstring>

using namespace pc::test;

namespace {

class Input : public DosTest {};

TEST_F(Input, ExtendedKeysReadAsZeroThenTheScanCode) {
    ASSERT_TRUE(push_keys("F1 Up \"a\" C-Right"));
    const int want[] = {0, 0x3B, 0, 0x48, 'a', 0, 0x74};
    for (int w : want)
        EXPECT_EQ(getch(), w);
    EXPECT_EQ(keys_waiting(), 0);
}

// The enhanced keyboard's own keys reach getch too: F11 and F12, and the grey
// keys' E0h forms, each as 0 then the scan code.
TEST_F(Input, EnhancedKeyboardKeysReadAsZeroThenTheScanCode) {
    ASSERT_TRUE(push_keys("F11 F12"));
    ASSERT_TRUE(push_key(0x48E0)); // grey Up
    ASSERT_TRUE(push_key(0x8D00)); // Ctrl+Up
    EXPECT_EQ(kbhit(), 1);
    const int want[] = {0, 0x85, 0, 0x86, 0, 0x48, 0, 0x8D};
    for (int w : want)
        EXPECT_EQ(getch(), w);
    EXPECT_EQ(keys_waiting(), 0);
}

TEST_F(Input, KbhitConsumesNothing) {
    EXPECT_FALSE(kbhit());
    ASSERT_TRUE(push_keys("\"x\" F2"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(kbhit());
    EXPECT_EQ(keys_waiting(), 2);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit()); // the scan code of F2 is still to come
    EXPECT_EQ(getch(), 0x3C);
    EXPECT_FALSE(kbhit());
}

TEST_F(Input, UngetchComesFirstAndOnlyOnce) {
    ASSERT_TRUE(push_keys("\"b\""));
    EXPECT_EQ(ungetch('a'), 'a');
    EXPECT_EQ(ungetch('z'), EOF);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 'b');
}

TEST_F(Input, GetcheEchoesThroughPutch) {
    window(20, 10, 30, 12);
    textattr(0x5A);
    ASSERT_TRUE(push_keys("\"q\""));
    EXPECT_EQ(getche(), 'q');
    EXPECT_EQ(cell(0, 9, 19), 0x5A00 | 'q');
    EXPECT_EQ(wherex(), 2);
}

// A cgets buffer with guard bytes after the s[0] + 2 bytes it may use.
struct Guarded {
    char bytes[64];
    explicit Guarded(int max) {
        memset(bytes, '#', sizeof bytes);
        bytes[0] = char(max);
    }
    bool guard_intact(int max) const {
        for (size_t i = size_t(max) + 2; i < sizeof bytes; ++i)
            if (bytes[i] != '#') return false;
        return true;
    }
};

TEST_F(Input, CgetsTakesAtMostOneLessThanItsLimit) {
    struct Case {
        int max;
        const char *keys;
        const char *want;
    };
    const Case cases[] = {
        {5, "\"abcdefgh\" Enter", "abcd"},
        {5, "\"abc\" Bksp \"xy\" Enter", "abxy"},
        {1, "\"abc\" Enter", ""},
        {10, "F1 \"ok\" Left Enter", "ok"},
        {3, "Bksp Bksp \"a\" Bksp Bksp \"bcd\" Enter", "bc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        reset();
        dos::reset_runtime();
        ASSERT_EQ(set_script(c.keys), "");
        Guarded g(c.max);
        gotoxy(5, 3);
        char *s = cgets(g.bytes);
        EXPECT_STREQ(s, c.want);
        EXPECT_EQ(s, g.bytes + 2);
        EXPECT_EQ(g.bytes[1], char(strlen(c.want)));
        EXPECT_TRUE(g.guard_intact(c.max));
        EXPECT_EQ(row_chars(2, 4, int(strlen(c.want))), c.want); // echoed
        EXPECT_EQ(cursor_row(), 2); // Enter leaves the cursor after the text
        EXPECT_EQ(cursor_col(), 4 + int(strlen(c.want)));
    }
}

TEST_F(Input, CgetsWithNoRoomWritesNothingPastTwoBytes) {
    char two[3] = {0, '#', '#'};
    ASSERT_EQ(set_script("\"abc\" Enter"), "");
    char *s = cgets(two);
    EXPECT_EQ(s, two + 2); // where the text would start, as for every limit
    EXPECT_EQ(two[1], 0);
    EXPECT_EQ(two[2], '#');
}

TEST_F(Input, CscanfReadsAnEchoedLineAndKeepsTheRest) {
    ASSERT_EQ(set_script("\"12 3x\" Bksp \"4 rest\" Enter \"77\" Enter"), "");
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(cscanf("%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    EXPECT_EQ(row_chars(0, 0, 10), "12 34 rest");
    char word[8];
    EXPECT_EQ(cscanf("%7s", word), 1); // the rest of the same line
    EXPECT_STREQ(word, "rest");
    EXPECT_EQ(cscanf("%d", &c), 1); // the next line
    EXPECT_EQ(c, 77);
}

TEST_F(Input, CscanfLineHasALimitAndWidthsHold) {
    std::string typed(200, 'k');
    ASSERT_EQ(set_script("\"" + typed + "\" Enter"), "");
    char first[6] = {};
    char rest[200] = {};
    EXPECT_EQ(cscanf("%5s%199s", first, rest), 2);
    EXPECT_STREQ(first, "kkkkk");
    EXPECT_EQ(strlen(rest), 122u); // 127 characters a line
    EXPECT_EQ(script_remaining(), 0u);
}

TEST_F(Input, CscanfEndsAtCtrlZ) {
    ASSERT_EQ(set_script("C-z"), "");
    int n = 5;
    EXPECT_EQ(cscanf("%d", &n), EOF);
    EXPECT_EQ(n, 5);
}

// A Ctrl-Z ends the call it is typed in; the next call reads the next line.
TEST_F(Input, CscanfReadsOnAfterCtrlZ) {
    ASSERT_EQ(set_script("C-z \"41\" Enter C-z C-z \"7 8\" Enter"), "");
    int n = 0, a = 0, b = 0;
    EXPECT_EQ(cscanf("%d", &n), EOF);
    EXPECT_EQ(cscanf("%d", &n), 1);
    EXPECT_EQ(n, 41);
    EXPECT_EQ(cscanf("%d", &n), EOF);
    EXPECT_EQ(cscanf("%d", &n), EOF);
    EXPECT_EQ(cscanf("%d %d", &a, &b), 2);
    EXPECT_EQ(a * 10 + b, 78);
}

TEST_F(Input, GetpassDoesNotEcho) {
    ASSERT_EQ(set_script("\"secretword\" Enter"), "");
    char *p = getpass("Password: ");
    EXPECT_STREQ(p, "secretwo"); // eight characters at most
    EXPECT_EQ(row_chars(0, 0, 12), "Password:   ");
    EXPECT_EQ(cursor_row(), 1);
}

} // namespace
