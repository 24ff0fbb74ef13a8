// string_helpers_test.cpp: justify, centre, trim and search helpers of data entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winlib/entry.h"

namespace {
// One input with the text each justify must leave; both results are as long as the input, because
// blanks only move from one end to the other.
struct JustCase {
    const char *in, *ljust, *rjust;
};
// In " a b " only the outer blanks move: the leading one joins the trailing one to give "a b  ",
// and the blank between the letters stays.
const JustCase JUST_CASES[] = {
    {"  ab", "ab  ", "  ab"},
    {"ab  ", "ab  ", "  ab"},
    {" a b ", "a b  ", "  a b"},
    {"    ", "    ", "    "},
    {"", "", ""},
    {"ab", "ab", "ab"},
};

TEST(StringHelpers, LeftAndRightJustifyKeepLength) {
    for (const JustCase &c : JUST_CASES) {
        // Both helpers edit their argument in place, so each gets its own writable copy.
        char a[16], b[16];
        std::strcpy(a, c.in);
        std::strcpy(b, c.in);
        EXPECT_EQ(wns_ljust(a), a);
        EXPECT_STREQ(a, c.ljust) << '"' << c.in << '"';
        EXPECT_EQ(wns_rjust(b), b);
        EXPECT_STREQ(b, c.rjust) << '"' << c.in << '"';
    }
}

TEST(StringHelpers, CenterPutsOddBlankRight) {
    char s[] = "ab";
    char buf[16];
    // The Q filling makes stray writes visible. Width 5 leaves three blanks around "ab", one left
    // and two right; the text fills 0 to 4, the terminator 5, so index 6 must still be Q.
    std::memset(buf, 'Q', sizeof buf);
    EXPECT_EQ(wns_center(s, buf, 5), buf);
    EXPECT_STREQ(buf, " ab  ");
    EXPECT_EQ(buf[6], 'Q'); // nothing written past index width
    EXPECT_EQ(wns_center(s, buf, 6), buf);
    EXPECT_STREQ(buf, "  ab  ");
}

TEST(StringHelpers, CenterReturnsStringWhenWideEnough) {
    char s[] = "abcd";
    char buf[8] = "zzz";
    // With no room to pad, the result is the source pointer and the buffer stays untouched, so
    // callers must use the returned pointer.
    EXPECT_EQ(wns_center(s, buf, 4), s);
    EXPECT_EQ(wns_center(s, buf, 2), s);
    EXPECT_STREQ(buf, "zzz");
}

TEST(StringHelpers, Trim) {
    // The value of how selects the end: 1 strips leading blanks, 2 trailing, 3 both; 0 and 4
    // change nothing.
    struct Case {
        const char *in;
        int how;
        const char *out;
    };
    const Case cases[] = {{"  ab  ", 1, "ab  "},   {"  ab  ", 2, "  ab"},
                          {"  ab  ", 3, "ab"},     {"  ab  ", 0, "  ab  "},
                          {"  ab  ", 4, "  ab  "}, {"   ", 1, ""},
                          {"   ", 3, ""},          {"", 3, ""}};
    for (const Case &c : cases) {
        char s[16];
        std::strcpy(s, c.in);
        EXPECT_EQ(wns_trim(s, c.how), s);
        EXPECT_STREQ(s, c.out) << '"' << c.in << "\" " << c.how;
    }
}

TEST(StringHelpers, InstrFindsPatternFromStart) {
    EXPECT_EQ(wns_instr("abcabc", "bc", 0), 1);
    // Starting at 2 skips the match at 1, and the answer 4 still counts from the beginning of the
    // string.
    EXPECT_EQ(wns_instr("abcabc", "bc", 2), 4);
    EXPECT_EQ(wns_instr("abcabc", "bd", 0), -1);
    EXPECT_EQ(wns_instr("abc", "abcd", 0), -1);
    EXPECT_EQ(wns_instr("FFFF.FF", ".", 0), 4);
    EXPECT_EQ(wns_instr("abc", "", 1), 1);   // an empty pattern matches at start
    EXPECT_EQ(wns_instr("abc", "", 3), -1);  // unless the string ends there
    EXPECT_EQ(wns_instr("abc", "c", 9), -1); // a start past the end finds nothing
    EXPECT_EQ(wns_instr("abc", "a", -1), -1);
}

TEST(StringHelpers, InchrFindsCharacterFromStart) {
    EXPECT_EQ(wns_inchr("a-b-c", '-', 0), 1);
    EXPECT_EQ(wns_inchr("a-b-c", '-', 2), 3);
    EXPECT_EQ(wns_inchr("a-b-c", 'z', 0), -1);
    EXPECT_EQ(wns_inchr("abc", 'a', 7), -1);
}
} // namespace
