// typed_fields_test.cpp: the typed input functions run directly (option 2):
// conversion, range checks, refusal with the error message, Esc, width limits.
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "entry_fixture.h"
#include "pc/host/pctest.h"

namespace {
// Position of the field inside the window; the prompt begins here and the input cells follow it.
constexpr int ROW = 1, COL = 2;
constexpr int16_t UNSET = -77; // a result variable the field has not written
const char *const ERRMSG = "Bad value, press any key";

// Number of error messages shown during the run (seen at the key reads).
int messages_shown() {
    // A message waits for a key, so it is counted at the read that dismisses it. Only the
    // beginning of the bottom line is compared, so whatever follows the message there does not
    // matter.
    int n = 0;
    for (const KeyRead &r : reads())
        if (r.bottom.compare(0, std::strlen(ERRMSG), ERRMSG) == 0) ++n;
    return n;
}

// ---- Dates, times, telephone and social-security numbers ----

enum class Triple { date, time, phone, ssn };

// The result is the key that ended the field: 13 for Enter, 27 for Esc, 0x0F09 for Tab, 0x4800 for
// Up and 0x5000 for Down. The values a, b and c follow the order of the pointers passed, for a
// date month, day and year.
struct TripleCase {
    const char *name;
    Triple kind;
    const char *keys;
    int result;
    int16_t a, b, c; // stored values (UNSET: untouched)
    int messages;
};

// A refused value shows the message; Space dismisses it and Esc then leaves the field.
const TripleCase TRIPLE_CASES[] = {
    {"date_blank_is_zeros", Triple::date, "Enter", 13, 0, 0, 0, 0},
    {"date_full", Triple::date, "\"123191\" Enter", 13, 12, 31, 91, 0},
    {"date_two_groups_refused", Triple::date, "\"1231\" Enter Space Esc", 27, UNSET, UNSET, UNSET,
     1},
    {"date_month_13_refused", Triple::date, "\"130191\" Enter Space Esc", 27, UNSET, UNSET, UNSET,
     1},
    {"date_day_only_checked_to_31", Triple::date, "\"023191\" Enter", 13, 2, 31, 91, 0},
    {"date_day_0_refused", Triple::date, "\"010091\" Enter Space Esc", 27, UNSET, UNSET, UNSET, 1},
    {"date_refused_then_corrected", Triple::date, "\"130191\" Enter Space Home \"01\" Tab", 0x0F09,
     1, 1, 91, 1},
    {"date_esc_stores_nothing", Triple::date, "\"1301\" Esc", 27, UNSET, UNSET, UNSET, 0},
    {"date_up_needs_good_value", Triple::date, "\"13\" Up Space Esc", 27, UNSET, UNSET, UNSET, 1},
    {"time_24_accepted", Triple::time, "\"240000\" Enter", 13, 24, 0, 0, 0},
    {"time_minute_60_refused", Triple::time, "\"126000\" Enter Space Esc", 27, UNSET, UNSET, UNSET,
     1},
    {"time_down", Triple::time, "\"235959\" Down", 0x5000, 23, 59, 59, 0},
    {"phone_full", Triple::phone, "\"2125551234\" Enter", 13, 212, 555, 1234, 0},
    {"phone_blank_is_zeros", Triple::phone, "Enter", 13, 0, 0, 0, 0},
    {"phone_area_only_refused", Triple::phone, "\"212\" Enter Space Esc", 27, UNSET, UNSET, UNSET,
     1},
    {"ssn_full", Triple::ssn, "\"123456789\" Enter", 13, 123, 45, 6789, 0},
};

// Joins the key script and screen record of EntryTest to one row of the table, so a new case needs
// only a new row.
class TripleField : public EntryTest, public ::testing::WithParamInterface<TripleCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

// In the corrected date, 13/01/91 is refused, Space dismisses the message, Home goes back to the
// first digit and "01" overtypes the 13. Tab then stores 1, 1, 91, with one message counted.
TEST_P(TripleField, ConvertsChecksAndStores) {
    const TripleCase &c = GetParam();
    // The script has to be set before the field call, which reads its keys until one of them ends
    // the field.
    keys(c.keys);
    char text[16] = "";
    // All three start at UNSET, so a refusal or Esc that stored even one part would fail the
    // comparisons below. Zero would not do, since a blank field stores zeros.
    int16_t a = UNSET, b = UNSET, d = UNSET;
    int r = 0;
    switch (c.kind) {
    case Triple::date:
        r = wn_gdate(2, nullptr, 0, win, ROW, COL, "Date: ", FATTR, '_', &a, &b, &d, text, "",
                     ERRMSG);
        break;
    case Triple::time:
        r = wn_gtime(2, nullptr, 0, win, ROW, COL, "Time: ", FATTR, '_', &a, &b, &d, text, "",
                     ERRMSG);
        break;
    case Triple::phone:
        r = wn_gphone(2, nullptr, 0, win, ROW, COL, "Tele: ", FATTR, '_', &a, &b, &d, text, "",
                      ERRMSG);
        break;
    case Triple::ssn:
        r = wn_gssn(2, nullptr, 0, win, ROW, COL, "SSN: ", FATTR, '_', &a, &b, &d, text, "",
                    ERRMSG);
        break;
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.c);
    EXPECT_EQ(messages_shown(), c.messages);
}

// Shown in test listings by its name.
void PrintTo(const TripleCase &c, std::ostream *os) {
    *os << c.name;
}

// GoogleTest builds the test names from these, so a new row needs a unique name of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TripleField, ::testing::ValuesIn(TRIPLE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EntryTest, RefusedDateComesBackWithWhatWasTyped) {
    // Six digits, Enter, Space and Esc make nine reads, numbered from 0.
    keys("\"130191\" Enter Space Esc");
    char text[16] = "";
    int16_t m = UNSET, d = UNSET, y = UNSET;
    wn_gdate(2, nullptr, 0, win, ROW, COL, "Date: ", FATTR, '_', &m, &d, &y, text, "", ERRMSG);
    // Read 7 is the message; read 8 the field again, still holding 13/01/91.
    ASSERT_EQ(reads().size(), 9u);
    // The recorded screen is one string of 80 characters a row. Adding 1 to the window's row and
    // column steps to its inside, and 6 skips the prompt "Date: ".
    const int at = (WIN_ROW + 1 + ROW) * 80 + WIN_COL + 1 + COL + 6;
    EXPECT_EQ(reads()[8].screen.substr(at, 8), "13/01/91");
    EXPECT_STREQ(text, "13/01/91"); // the literals stay in the caller's text
}

TEST_F(EntryTest, PhoneRefusalWithoutMessageJustReappears) {
    // With an empty message the refused field takes the next key itself, so Esc follows Enter
    // directly, without a Space between: three digits and two keys make five reads.
    keys("\"212\" Enter Esc");
    char text[16] = "";
    int16_t a = UNSET, b = UNSET, c = UNSET;
    EXPECT_EQ(
        wn_gphone(2, nullptr, 0, win, ROW, COL, "Tele: ", FATTR, '_', &a, &b, &c, text, "", ""),
        27);
    EXPECT_EQ(reads().size(), 5u); // no key went to a message
    EXPECT_EQ(a, UNSET);
}

// ---- Integers ----

enum class Int { i16, u16, i32, u32 };

// The limits and the value are 64 bits wide so that INT32_MIN and UINT32_MAX fit in one table; the
// test narrows them to the type each function takes.
struct IntCase {
    const char *name;
    Int kind;
    int width;
    int64_t min, max;
    const char *keys;
    int result;
    int64_t value; // stored (UNSET: untouched)
    int messages;
};

// Many refused numbers would look good once cut to the result type: -40000 becomes 25536 in 16
// bits, 65536 becomes 0, and 4294967296 becomes 0 in 32 bits. The range must therefore be checked
// before narrowing. In the other direction, 50000 read as signed 16 bits is -15536, so the
// unsigned field must compare unsigned. A blank field counts as 0 and is then checked like any
// number: refused with a minimum of 1, accepted with -10.
const IntCase INT_CASES[] = {
    {"blank_is_zero", Int::i16, 5, -10, 10, "Enter", 13, 0, 0},
    {"blank_refused_below_min", Int::i16, 2, 1, 99, "Enter Space \"42\" Enter", 13, 42, 1},
    {"in_range", Int::i16, 2, 1, 99, "\"42\" Enter", 13, 42, 0},
    {"above_max", Int::i16, 3, 1, 99, "\"100\" Enter Space Esc", 27, UNSET, 1},
    {"negative", Int::i16, 6, -32768, 32767, "\"-32768\" Tab", 0x0F09, -32768, 0},
    {"below_16_bits", Int::i16, 6, -32768, 32767, "\"-40000\" Enter Space Esc", 27, UNSET, 1},
    {"above_16_bits", Int::i16, 6, -32768, 32767, "\"999999\" Enter Space Esc", 27, UNSET, 1},
    {"unsigned_top", Int::u16, 5, 0, 65535, "\"65535\" Enter", 13, 65535, 0},
    {"unsigned_minus_one", Int::u16, 5, 0, 65535, "\"-1\" Enter Space Esc", 27, UNSET, 1},
    {"unsigned_above", Int::u16, 6, 0, 65535, "\"65536\" Enter Space Esc", 27, UNSET, 1},
    {"unsigned_compare", Int::u16, 5, 40000, 65535, "\"50000\" Enter", 13, 50000, 0},
    {"long_negative", Int::i32, 10, INT32_MIN, INT32_MAX, "\"-999999999\" Enter", 13, -999999999,
     0},
    {"long_too_big", Int::i32, 10, INT32_MIN, INT32_MAX, "\"9999999999\" Enter Space Esc", 27,
     UNSET, 1},
    {"long_range", Int::i32, 10, 100000, 200000, "\"99999\" Enter Space Esc", 27, UNSET, 1},
    {"ulong_top", Int::u32, 12, 0, UINT32_MAX, "\"4294967295\" Enter", 13, 4294967295ll, 0},
    {"ulong_wraps_not", Int::u32, 12, 0, UINT32_MAX, "\"4294967296\" Enter Space Esc", 27, UNSET,
     1},
    {"ulong_twelve_digits", Int::u32, 12, 0, UINT32_MAX, "\"999999999999\" Enter Space Esc", 27,
     UNSET, 1},
    {"ulong_minus_refused", Int::u32, 12, 0, UINT32_MAX, "\"-1\" Enter Space Esc", 27, UNSET, 1},
};

class IntField : public EntryTest, public ::testing::WithParamInterface<IntCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

TEST_P(IntField, ReadsChecksAndStores) {
    const IntCase &c = GetParam();
    keys(c.keys);
    char text[16] = "";
    // Each branch widens its own result into this variable, so that one comparison serves all four
    // types.
    int64_t value = UNSET;
    int r = 0;
    switch (c.kind) {
    case Int::i16: {
        int16_t v = UNSET;
        r = wn_gint(2, nullptr, 0, win, ROW, COL, "N: ", FATTR, '_', &v, c.width,
                    static_cast<int>(c.min), static_cast<int>(c.max), text, "", ERRMSG);
        value = v;
        break;
    }
    case Int::u16: {
        // As an unsigned 16-bit number the marker is 65536 - 77 = 65459.
        uint16_t v = static_cast<uint16_t>(UNSET);
        r = wn_guint(2, nullptr, 0, win, ROW, COL, "N: ", FATTR, '_', &v, c.width,
                     static_cast<int>(c.min), static_cast<int>(c.max), text, "", ERRMSG);
        // Turns 65459 back into -77; plain widening would keep it positive and never equal the
        // UNSET of the table. No row may therefore expect 65459 as a real value.
        value = v == static_cast<uint16_t>(UNSET) ? int64_t{UNSET} : int64_t{v};
        break;
    }
    case Int::i32: {
        int32_t v = UNSET;
        r = wn_glong(2, nullptr, 0, win, ROW, COL, "N: ", FATTR, '_', &v, c.width,
                     static_cast<int32_t>(c.min), static_cast<int32_t>(c.max), text, "", ERRMSG);
        value = v;
        break;
    }
    case Int::u32: {
        uint32_t v = static_cast<uint32_t>(UNSET);
        r = wn_gulong(2, nullptr, 0, win, ROW, COL, "N: ", FATTR, '_', &v, c.width,
                      static_cast<uint32_t>(c.min), static_cast<uint32_t>(c.max), text, "", ERRMSG);
        // The same mapping for 32 bits, where the marker reads 4294967219.
        value = v == static_cast<uint32_t>(UNSET) ? int64_t{UNSET} : int64_t{v};
        break;
    }
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(messages_shown(), c.messages);
}

// Shown in test listings by its name.
void PrintTo(const IntCase &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, IntField, ::testing::ValuesIn(INT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// Each width is one more than the widest the table above uses with success: 6 for both 16-bit
// types, 10 for the signed and 12 for the unsigned 32-bit type. The call gives up before drawing
// on any key, so no script is needed.
TEST_F(EntryTest, IntegerWidthsBeyondLimitsReturnZeroAndEmptyText) {
    char text[16] = "123";
    int16_t i = UNSET;
    EXPECT_EQ(wn_gint(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &i, 7, 0, 9, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    // The call before emptied the text, so it is filled again; otherwise the next check for an
    // empty text would prove nothing.
    std::strcpy(text, "1");
    uint16_t u = 5;
    EXPECT_EQ(wn_guint(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &u, 7, 0, 9, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    int32_t l = 5;
    std::strcpy(text, "1");
    EXPECT_EQ(wn_glong(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &l, 11, 0, 9, text, "", ""),
              0);
    EXPECT_STREQ(text, "");
    uint32_t ul = 5;
    std::strcpy(text, "1");
    EXPECT_EQ(wn_gulong(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &ul, 13, 0, 9, text, "", ""),
              0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(i, UNSET);
    EXPECT_EQ(u, 5);
    EXPECT_TRUE(reads().empty());
}

TEST_F(EntryTest, IntegerTypedDigitsAreRightAligned) {
    keys("\"42\" Enter");
    char text[16] = "";
    int16_t v = 0;
    wn_gint(2, nullptr, 0, win, ROW, COL, "Age : ", FATTR, '_', &v, 4, 0, 999, text, "", "");
    // The caller's text is padded with blanks, while the screen shows the fill character in the
    // same two places.
    EXPECT_STREQ(text, "  42");
    EXPECT_EQ(shown(ROW, COL + 6, 4), "__42");
}

// ---- Reals ----

TEST_F(EntryTest, RealTemplateOfEightWithTwoDecimals) {
    // Of the eight cells, two are decimals and one is the point, which leaves five in front. The
    // 12 moves up against the point, the 5 takes the first decimal, and the second stays blank: "
    // 12.5 ".
    keys("\"12.5\" Enter");
    char text[16] = "";
    float f = 0;
    EXPECT_EQ(wn_gfloat(2, nullptr, 0, win, ROW, COL, "X: ", FATTR, '_', &f, 8, 2, 0.0, 100.0, text,
                        "", ERRMSG),
              13);
    ASSERT_FALSE(reads().empty());
    const int at = (WIN_ROW + 1 + ROW) * 80 + WIN_COL + 1 + COL + 3;
    // The screen at read 0 was taken before any key took effect, so it shows the bare template
    // with its point already in place.
    EXPECT_EQ(reads()[0].screen.substr(at, 8), "_____.__");
    EXPECT_FLOAT_EQ(f, 12.5f);
    EXPECT_STREQ(text, "   12.5 ");
}

TEST_F(EntryTest, RealWidthAndDecimalLimits) {
    char text[32] = "1";
    float f = 3;
    double d = 3;
    // A width of 21 is refused like the integer widths: result 0, text emptied, value and keys
    // untouched.
    EXPECT_EQ(
        wn_gfloat(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &f, 21, 2, 0, 1, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "1");
    // Eight decimals in a width of eight leave no cell for the point.
    EXPECT_EQ(
        wn_gdouble(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', &d, 8, 8, 0, 1, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(f, 3);
    EXPECT_EQ(d, 3);
    EXPECT_TRUE(reads().empty());
}

struct RealCase {
    const char *name;
    const char *keys;
    double min, max;
    int result;
    double value;
    int messages;
};

// A blank field and a lone point both read as 0.0, which their range of -1 to 1 admits. For
// above_max the expected 7.0 is the starting value of the variable, left alone when 99.5 exceeds
// 50.
const RealCase REAL_CASES[] = {
    {"blank_is_zero", "Enter", -1, 1, 13, 0.0, 0},
    {"negative", "\"-3.25\" Enter", -10, 10, 13, -3.25, 0},
    {"above_max", "\"99.5\" Enter Space Esc", 0, 50, 27, 7.0, 1},
    {"no_point_typed", "\"7\" Enter", 0, 50, 13, 7.0, 0},
    {"point_alone_is_zero", "\".\" Enter", -1, 1, 13, 0.0, 0},
};

class RealField : public EntryTest, public ::testing::WithParamInterface<RealCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

TEST_P(RealField, DoubleReadsChecksAndStores) {
    const RealCase &c = GetParam();
    keys(c.keys);
    char text[16] = "";
    // Must agree with the value the above_max row expects back.
    double v = 7.0;
    EXPECT_EQ(wn_gdouble(2, nullptr, 0, win, ROW, COL, "X: ", FATTR, '_', &v, 10, 3, c.min, c.max,
                         text, "", ERRMSG),
              c.result);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(messages_shown(), c.messages);
}

// Shown in test listings by its name.
void PrintTo(const RealCase &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RealField, ::testing::ValuesIn(REAL_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Yes/no ----

struct BoolCase {
    // A string of one character, since it is both put into the key script and printed as the case
    // name.
    const char *key;
    int16_t value;
};
const BoolCase BOOL_CASES[] = {{"y", 1}, {"Y", 1}, {"t", 1}, {"T", 1},
                               {"n", 0}, {"N", 0}, {"f", 0}, {"F", 0}};

class BoolField : public EntryTest, public ::testing::WithParamInterface<BoolCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

TEST_P(BoolField, BothCasesAccepted) {
    // Builds a script such as "y" Enter, where quotes enclose typed characters and bare words name
    // keys.
    keys(std::string("\"") + GetParam().key + "\" Enter");
    char text[4] = "";
    int16_t v = UNSET;
    EXPECT_EQ(wn_gbool(2, nullptr, 0, win, ROW, COL, "Ok? ", FATTR, '_', &v, text, "", ERRMSG), 13);
    EXPECT_EQ(v, GetParam().value);
    // The text is left in upper case whichever case was typed.
    EXPECT_EQ(text[0], std::toupper(GetParam().key[0]));
}

// Shown in test listings by its name.
void PrintTo(const BoolCase &c, std::ostream *os) {
    *os << c.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, BoolField, ::testing::ValuesIn(BOOL_CASES), [](const auto &info) {
    const char k = info.param.key[0];
    // ASCII places the small letters after the capitals, so one comparison with 'a' tells them
    // apart for the letters in the table.
    return std::string(1, k) + (k >= 'a' ? "_lower" : "_upper");
});

TEST_F(EntryTest, BoolRefusesBlankAndOtherLetters) {
    // The blank field is refused first, then x; each message takes one Space. The y then overtypes
    // the x in the only cell, so two messages come before the value 1.
    keys("Enter Space \"x\" Enter Space \"y\" Enter");
    char text[4] = "";
    int16_t v = UNSET;
    EXPECT_EQ(wn_gbool(2, nullptr, 0, win, ROW, COL, "Ok? ", FATTR, '_', &v, text, "", ERRMSG), 13);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(messages_shown(), 2);
}

// ---- Text, passwords, multi-line text, display text ----

struct TextCase {
    const char *name;
    // The four text functions share this signature, so the table can hold pointers to them and one
    // test body can run them all.
    int (*fn)(int, WFORM, int, WINDOW *, int, int, const char *, int, int, int, char *,
              const char *, const char *);
    // Values that gtext_char and gtext_kind must hold after the call.
    uint8_t tchar;
    int16_t kind;
    const char *typed;
    const char *text;
};

// Four characters are typed into five cells, so each expected text ends in a blank.
const TextCase TEXT_CASES[] = {
    {"plain", wn_gtext, 'T', GTEXT, "aB c", "aB c "},
    {"upper", wn_gutext, 'U', GUTEXT, "aB c", "AB C "},
    {"lower", wn_gltext, 'L', GLTEXT, "aB c", "ab c "},
    {"any", wn_gatext, 'A', GATEXT, "aB c", "aB c "},
};

class TextField : public EntryTest, public ::testing::WithParamInterface<TextCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

TEST_P(TextField, FlavourSetsTemplateCharAndKind) {
    const TextCase &c = GetParam();
    keys(std::string("\"") + c.typed + "\" Esc");
    char text[8] = "";
    EXPECT_EQ(c.fn(2, nullptr, 0, win, ROW, COL, "T: ", FATTR, '_', 5, text, "", ERRMSG), 27);
    EXPECT_STREQ(text, c.text); // Esc keeps a text field's edit
    // These outlive the call and describe the last text field run, so they are checked before
    // another one can change them.
    EXPECT_EQ(gtext_char, c.tchar);
    EXPECT_EQ(gtext_kind, c.kind);
}

// Shown in test listings by its name.
void PrintTo(const TextCase &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Flavours, TextField, ::testing::ValuesIn(TEXT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EntryTest, TextWidthOfEightyRefused) {
    char text[100] = "abc";
    // Width 80 is refused before any key is read, and the old text is cleared rather than left to
    // pass for input.
    EXPECT_EQ(wn_gtext(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', 80, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "abc");
    EXPECT_EQ(wn_gpword(2, nullptr, 0, win, ROW, COL, "", FATTR, '_', 80, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(reads().empty());
}

TEST_F(EntryTest, PasswordStartsEmptyAndIsNeverShown) {
    // After these editing keys the h is gone and its cell is blank, while "unter" keeps its places
    // in the eight cells.
    keys("\"hunter\" Home Del Ins Bksp End Enter");
    char text[16] = "secret";
    EXPECT_EQ(wn_gpword(2, nullptr, 0, win, ROW, COL, "Pw: ", FATTR, '_', 8, text, "", ""), 13);
    EXPECT_STREQ(text, " unter  ");
    const int at = (WIN_ROW + 1 + ROW) * 80 + WIN_COL + 1 + COL + 4;
    for (const KeyRead &r : reads()) {
        // The search covers the whole screen at every read, the first included, so the caller's
        // old password must not flash up before typing starts.
        EXPECT_EQ(r.screen.find("secret"), std::string::npos);
        // All eight cells show the fill character at every read, so not even the number of
        // characters typed can be seen.
        EXPECT_EQ(r.screen.substr(at, 8), "________");
    }
    EXPECT_EQ(shown(ROW, COL + 4, 8), "________");
}

TEST_F(EntryTest, PasswordUntypedPositionsAreBlanks) {
    keys("\"ab\" Enter");
    // The old content fills all six cells; any z left after "ab" would mean that it had leaked
    // into the new password.
    char text[16] = "zzzzzz";
    wn_gpword(2, nullptr, 0, win, ROW, COL, "Pw: ", FATTR, '_', 6, text, "", "");
    EXPECT_STREQ(text, "ab    ");
}

// Three lines of six cells under one prompt. The tests follow how keys move between the lines and
// which key ends the whole field.
class MultiLine : public EntryTest {
  protected:
    int run(const char *script) {
        keys(script);
        return wns_gmltext(2, nullptr, 0, win, ROW, COL, "Notes: ", FATTR, '_', 6, 3, lines, "",
                           "");
    }
    // Each line has its own buffer with room for six cells and the terminator; they start empty,
    // so an unvisited line can be recognised.
    char l0[8] = "", l1[8] = "", l2[8] = "";
    char *lines[3] = {l0, l1, l2};
};

TEST_F(MultiLine, UpOnFirstLineLeavesUpward) {
    EXPECT_EQ(run("\"ab\" Up"), 0x4800);
    EXPECT_STREQ(l0, "ab    ");
}

TEST_F(MultiLine, DownOnLastLineLeavesDownward) {
    // Down and Enter both step to the next line; on the last one there is no next line, so Down
    // ends the field and is returned.
    EXPECT_EQ(run("\"a\" Down \"b\" Enter \"c\" Down"), 0x5000);
    EXPECT_STREQ(l0, "a     ");
    EXPECT_STREQ(l1, "b     ");
    EXPECT_STREQ(l2, "c     ");
    EXPECT_EQ(gtext_kind, GMLTEX);
}

TEST_F(MultiLine, LinesStandUnderOneAnother) {
    // Down passes the first line, "b" goes into the second, S-Tab returns to the first for "a",
    // and two Downs reach the third for "c". Enter on the last line ends the field with 13.
    EXPECT_EQ(run("Down \"b\" S-Tab \"a\" Down Down \"c\" Enter"), 13);
    EXPECT_EQ(shown(ROW, COL, 13), "Notes: a_____");
    // Lines after the first have no prompt but are indented by its seven columns, so the cells
    // line up; 13 is 7 plus the width of 6.
    EXPECT_EQ(shown(ROW + 1, COL, 13), "       b_____");
    EXPECT_EQ(shown(ROW + 2, COL, 13), "       c_____");
}

TEST_F(MultiLine, EscOnAnyLineReturnsAtOnce) {
    EXPECT_EQ(run("Down \"x\" Esc"), 27);
    EXPECT_STREQ(l1, "x     ");
    // A line that was entered is padded with blanks to its width; this one was never reached and
    // so is still empty.
    EXPECT_STREQ(l2, "");
}

TEST_F(EntryTest, DisplayTextIsWrittenInWindowAttribute) {
    // Display text takes no input: the call returns 1 without a key script.
    EXPECT_EQ(wn_dtext(2, nullptr, 0, win, 3, 4, "Hello"), 1);
    EXPECT_EQ(shown(3, 4, 5), "Hello");
    EXPECT_EQ(attr_at(3, 4), WIN_ATRIB);
}

TEST_F(EntryTest, DisplayTextWithoutTextWritesNothing) {
    const std::string before = shown(3, 0, 10);
    // A null text still counts as success; comparing the row before and after shows that nothing
    // was drawn.
    EXPECT_EQ(wn_dtext(2, nullptr, 0, win, 3, 0, nullptr), 1);
    EXPECT_EQ(shown(3, 0, 10), before);
    // Registered without a text, it takes part in a form like any display text.
    WFORM form = wn_frmopn(1);
    ASSERT_NE(form, nullptr);
    // Option 1 only adds the item to the form; wn_frmget below is what runs it.
    ASSERT_EQ(wn_dtext(1, form, 0, win, 3, 0, nullptr), 1);
    keys("Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_EQ(shown(3, 0, 10), before);
    wn_frmcls(form);
}

TEST_F(EntryTest, TextTemplateWithoutMemoryReturnsZeroAndEmptiesText) {
    // Taken before the first failing call, so that a block left behind by either function shows in
    // the last check.
    const size_t before = pc::test::heap_in_use();
    char text[16] = "abc";
    pc::test::fail_allocation(1); // the template is the call's first allocation
    EXPECT_EQ(wn_gtext(2, nullptr, 0, win, ROW, COL, "T: ", FATTR, '_', 5, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "abc");
    // The failure armed above was used up by the first call, so it is armed again for the password
    // field.
    pc::test::fail_allocation(1);
    EXPECT_EQ(wn_gpword(2, nullptr, 0, win, ROW, COL, "T: ", FATTR, '_', 5, text, "", ""), 0);
    EXPECT_STREQ(text, "");
    // Eight columns cover the prompt "T: " and the five cells: neither was drawn.
    EXPECT_EQ(shown(ROW, COL, 8), "        ");
    EXPECT_TRUE(reads().empty());
    EXPECT_EQ(pc::test::heap_in_use(), before);
}

TEST_F(EntryTest, OtherOptionsDoNothing) {
    char text[8] = "ab";
    int16_t v = UNSET;
    // Options other than 1 and 2 leave the text alone, unlike a refused width, which also returns
    // 0 but empties it.
    EXPECT_EQ(wn_gint(3, nullptr, 0, win, ROW, COL, "", FATTR, '_', &v, 3, 0, 9, text, "", ""), 0);
    EXPECT_EQ(wn_gtext(0, nullptr, 0, win, ROW, COL, "", FATTR, '_', 3, text, "", ""), 0);
    EXPECT_EQ(wn_dtext(5, nullptr, 0, win, ROW, COL, "zz"), 0);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(v, UNSET);
    EXPECT_TRUE(reads().empty());
}

TEST_F(EntryTest, ShowOnlyPassDrawsTypedFieldAndReturnsOne) {
    char text[16] = "07/04/76";
    int16_t m = UNSET, d = UNSET, y = UNSET;
    // While this is set, the field draws the caller's text as it stands and returns 1 without
    // reading a key or converting the date, so m keeps UNSET.
    fld_showonly = 1;
    EXPECT_EQ(
        wn_gdate(2, nullptr, 0, win, ROW, COL, "Date: ", FATTR, '_', &m, &d, &y, text, "", ERRMSG),
        1);
    // Put back at once, because the flag outlives the call and would turn later fields into
    // drawings too.
    fld_showonly = 0;
    EXPECT_EQ(shown(ROW, COL, 14), "Date: 07/04/76");
    EXPECT_EQ(m, UNSET);
}
} // namespace
