// bounds_test.cpp: the editor's and the typed fields' limits: template length, the
// caller's text array, conversions that could overflow, hidden entry.
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "entry_fixture.h"

namespace {
// Drives single fields and a form with scripted keys and checks how much of the caller's array
// they write. Bytes preset to 'Q' reveal stray writes, and heap arrays of exactly the needed size
// leave no slack for one. The script must be set before the call that reads it, because that call
// returns only when the field or form ends. Enter ends a field with 13, its character code; a
// refused field returns 0.
TEST_F(EntryTest, TemplateOfEightyIsRefusedAndNothingDrawn) {
    const std::string tmpl(80, 'T');
    char text[128];
    std::memset(text, 'Q', sizeof text);
    text[0] = '\0';
    keys("\"abc\" Enter");
    EXPECT_EQ(wns_gfield(win, 0, 0, "P: ", tmpl.c_str(), '_', 0x70, text, ""), 0);
    EXPECT_EQ(text[0], '\0');
    for (size_t i = 1; i < sizeof text; ++i)
        ASSERT_EQ(text[i], 'Q') << i;
    // The prompt starts with 'P', so blanks here mean that not even the prompt was drawn.
    EXPECT_EQ(shown(0, 0, 3), "   ");
    EXPECT_TRUE(reads().empty());
}

TEST_F(EntryTest, TemplateOfSeventyNineFillsExactArray) {
    // Without a border all 80 columns are usable; a border cell on each side would leave 78, too
    // few for the 79 places.
    WINDOW *row = wn_open(NOBORDER, 22, 0, 80, 1, 0x07, 0x07);
    ASSERT_NE(row, nullptr);
    const std::string tmpl(79, 'T');
    auto text = std::make_unique<char[]>(80); // exactly template + 1: overruns are caught
    text[0] = '\0';
    // End jumps to the last place, index 78, so the 'z' lands just before the terminator at index
    // 79.
    keys("\"abc\" End \"z\" Enter");
    EXPECT_EQ(wns_gfield(row, 0, 0, "", tmpl.c_str(), '_', 0x70, text.get(), ""), 13);
    EXPECT_EQ(std::strlen(text.get()), 79u);
    EXPECT_EQ(std::string(text.get(), 3), "abc");
    EXPECT_EQ(text[78], 'z');
}

struct ArrayCase {
    const char *name;
    const char *initial;
    const char *text;
};
// Typing "ab" overwrites the first two of five places. "123456789" is first cut to "12345" and so
// ends as "ab345"; shorter texts are padded with blanks.
const ArrayCase ARRAY_CASES[] = {
    {"empty", "", "ab   "},
    {"shorter", "x", "ab   "},
    {"longer", "123456789", "ab345"},
};

class TextArray : public EntryTest, public ::testing::WithParamInterface<ArrayCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

TEST_P(TextArray, WrittenOnlyWithinTemplateLengthPlusOne) {
    char text[32];
    std::memset(text, 'Q', sizeof text);
    std::strcpy(text, GetParam().initial);
    char before[32];
    // Copied after the initial text goes in, so for "123456789" the tail "789" at index 6 onwards
    // must also survive, not just the 'Q' bytes.
    std::memcpy(before, text, sizeof text);
    keys("\"ab\" Enter");
    EXPECT_EQ(wns_gfield(win, 0, 0, "", "TTTTT", '_', 0x70, text, ""), 13);
    EXPECT_STREQ(text, GetParam().text);
    for (size_t i = 6; i < sizeof text; ++i)
        ASSERT_EQ(text[i], before[i]) << i;
}

TEST_P(TextArray, ExactArrayOfTemplateLengthPlusOne) {
    const size_t len = std::strlen(GetParam().initial);
    // Five places and a terminator need 6 bytes; the nine-character text needs 10 just to be
    // stored.
    auto text = std::make_unique<char[]>(len > 5 ? len + 1 : 6);
    std::strcpy(text.get(), GetParam().initial);
    keys("\"ab\" Enter");
    EXPECT_EQ(wns_gfield(win, 0, 0, "", "TTTTT", '_', 0x70, text.get(), ""), 13);
    EXPECT_STREQ(text.get(), GetParam().text);
}

// Shown in test listings by its name.
void PrintTo(const ArrayCase &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Initial, TextArray, ::testing::ValuesIn(ARRAY_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EntryTest, TypedTextOfSeventyNineFits) {
    WINDOW *row = wn_open(NOBORDER, 22, 0, 80, 1, 0x07, 0x07);
    ASSERT_NE(row, nullptr);
    auto text = std::make_unique<char[]>(80);
    text[0] = '\0';
    keys("\"q\" Enter");
    // With a null form the call reads the keys itself and returns the ending key.
    EXPECT_EQ(wn_gtext(2, nullptr, 0, row, 0, 0, "", 0x70, '_', 79, text.get(), "", ""), 13);
    EXPECT_EQ(std::strlen(text.get()), 79u);
    EXPECT_EQ(text[0], 'q');
}

TEST_F(EntryTest, HugeRealLimitsAreKeptWithoutOverflow) {
    WFORM form = wn_frmopn(1);
    ASSERT_NE(form, nullptr);
    char text[16] = "";
    float f = 0;
    // With a form the call only sets the field up; typing happens in wn_frmget, so f and text must
    // live until then. The limits of 1e300 lie far beyond a float's range of about 3.4e38.
    ASSERT_EQ(
        wn_gfloat(1, form, 0, win, 0, 0, "", 0x70, '_', &f, 8, 2, -1e300, 1e300, text, "", ""), 1);
    EXPECT_LT(form[0]->cells[3].real, -3e38f);
    EXPECT_GT(form[0]->cells[4].real, 3e38f);
    keys("\"-1234\" Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_FLOAT_EQ(f, -1234.0f);
    wn_frmcls(form);
}

TEST_F(EntryTest, HiddenEntryNeverReachesTheScreen) {
    // Del and Ins move hidden characters about; what shows is still only fill.
    keys("\"abcd\" Home Right Ins Home Del Left Right Bksp Enter");
    char text[8] = "";
    EXPECT_EQ(wns_gfield(win, 0, 0, "", "XXXXX", '*', 0x70, text, ""), 13);
    // Each record is taken before its key is handed over, so every state between two keys is
    // checked. The offset skips the border to the field's first cell in the 80-column screen text.
    for (const KeyRead &r : reads())
        EXPECT_EQ(r.screen.substr((WIN_ROW + 1) * 80 + WIN_COL + 1, 5), "*****");
    EXPECT_EQ(shown(0, 0, 5), "*****");
}
} // namespace
