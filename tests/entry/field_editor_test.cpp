// field_editor_test.cpp: the template field editor: typing under each template
// character, moves, deleting and inserting, refusal, cursor shapes, help, finish.
#include <cstring>
#include <ostream>

#include "entry_fixture.h"

namespace {
// The field sits at interior row 2, column 3, so with the window's interior starting at screen row
// 4, column 5, its prompt lands at screen row 6, column 8.
constexpr int ROW = 2, COL = 3;
const char *const PROMPT = "Value: ";
// First cell of the field itself: 3 plus the 7 characters of the prompt gives interior column 10,
// which is screen column 15.
const int FCOL = COL + static_cast<int>(std::strlen(PROMPT));

// One scripted edit and its expected outcome. The text handed back and the text on screen are kept
// apart because they differ where nothing was typed: "123" under "#######" comes back as four
// blanks and 123, but is shown as "____123". Hidden fields differ further: "pw" is handed back
// while the screen stays "____".
struct EditCase {
    const char *name;
    const char *tmpl;
    const char *initial;
    const char *keys;
    // The ending key's value, 13 for Enter and 27 for Esc.
    int result;
    const char *text;   // handed back
    const char *screen; // the field as shown afterwards
    // Rings during this one call. "12.." expects 1 because the second point is refused, while Bksp
    // at the start of a field expects 0 because it is ignored without a ring.
    uint32_t bells;
};

// Every case uses the fill character '_'.
const EditCase EDIT_CASES[] = {
    {"digits_right_aligned", "#######", "", "\"123\" Enter", 13, "    123", "____123", 0},
    {"initial_untouched", "#######", "42", "Enter", 13, "     42", "_____42", 0},
    {"sign_then_sign_refused", "#####", "", "\"+-1\" Enter", 13, "   +1", "___+1", 1},
    {"blank_after_digit_refused", "#####", "", "\"1 2\" Enter", 13, "   12", "___12", 1},
    {"blank_before_digit_moves_on", "#####", "", "\" 1\" Enter", 13, " 1   ", "_1___", 0},
    {"sign_over_initial_value", "#####", "12", "\"-3\" Enter", 13, "   -3", "___-3", 0},
    {"letter_in_number_refused", "###", "", "\"a1\" Enter", 13, "  1", "__1", 1},
    {"home_clears_number_started", "#####", "", "\"1\" Home \"-\" Enter", 13, "    -", "____-", 0},
    {"point_moves_whole_part", "FFFF.FF", "", "\"12.\" Enter", 13, "  12.  ", "__12.__", 0},
    {"point_then_decimals", "FFFF.FF", "", "\"12.5\" Enter", 13, "  12.5 ", "__12.5_", 0},
    {"second_point_refused", "FFFF.FF", "", "\"12..\" Enter", 13, "  12.  ", "__12.__", 1},
    {"point_without_point_refused", "FFFF", "", "\"1.\" Enter", 13, "1   ", "1___", 1},
    {"point_in_decimals_refused", "FF.FF", "", "\"12.\" Enter", 13, "12.  ", "12.__", 1},
    {"full_field_refuses", "###", "", "\"1234\" Enter", 13, "123", "123", 1},
    {"backspace_clears_last", "###", "", "\"1234\" Bksp Enter", 13, " 12", "_12", 1},
    {"backspace_at_start_nothing", "TTT", "abc", "Bksp Enter", 13, "abc", "abc", 0},
    {"backspace_after_literal_nothing", "(###) ###-####", "", "Bksp \"5\" Enter", 13,
     "(5  )    -    ", "(5__) ___-____", 0},
    {"backspace_over_literal", "(###) ###-####", "", "\"1234\" Bksp Bksp \"9\" Enter", 13,
     "(129)    -    ", "(129) ___-____", 0},
    {"del_last_editable", "TTTT", "abcd", "End Del Enter", 13, "abc ", "abc_", 0},
    {"del_shifts_left", "TTTT", "abcd", "Home Del Enter", 13, "bcd ", "bcd_", 0},
    {"del_keeps_trailing_literal", "TTT-", "abc", "Home Del Enter", 13, "bc -", "bc_-", 0},
    {"del_skips_inner_literal", "TT-TT", "ab-cd", "Home Del Enter", 13, "bc-d ", "bc-d_", 0},
    {"del_at_end_fills_last", "TTT", "abc", "End Right Del \"z\" Enter", 13, "abz", "abz", 0},
    {"del_at_end_after_literal_nothing", "TT-", "ab", "\"xy\" Del Enter", 13, "xy-", "xy-", 0},
    {"ins_at_last_only_blanks", "TTT", "abc", "End Ins Enter", 13, "ab ", "ab ", 0},
    {"ins_opens_gap", "TTTT", "abcd", "Home Ins \"z\" Enter", 13, "zabc", "zabc", 0},
    {"ins_across_literal", "TT-TT", "ab-cd", "Home Right Ins Enter", 13, "a -bc", "a -bc", 0},
    {"ins_at_end_of_full_field", "TTT", "", "\"abc\" Ins \"z\" Enter", 13, "abz", "abz", 0},
    {"ins_at_end_after_literal_nothing", "TT-", "ab", "End Ins Enter", 13, "ab-", "ab-", 0},
    {"no_editable_position", "--/--", "", "Enter", 13, "--/--", "--/--", 0},
    {"literal_keeps_over_initial", "##/##", "12345", "Enter", 13, "12/45", "12/45", 0},
    {"escape_keeps_edit", "TTTT", "", "\"ab\" Esc", 27, "ab  ", "ab__", 0},
    {"upper", "UUUU", "", "\"aB1z\" Enter", 13, "AB1Z", "AB1Z", 0},
    {"lower", "LLLL", "", "\"AbC1\" Enter", 13, "abc1", "abc1", 0},
    {"text_refuses_control", "TTT", "", "\"a\" C-a \"b\" Enter", 13, "ab ", "ab_", 1},
    {"any_takes_control", "AAA", "", "\"a\" C-a \"b\" Enter", 13,
     "a\x01"
     "b",
     "a\x01"
     "b",
     0},
    {"hidden_never_shown", "XXXX", "zzzz", "\"pw\" Enter", 13, "pw  ", "____", 0},
    {"hidden_del_shows_fill", "XXXX", "", "\"pqr\" Home Del Ins Enter", 13, " qr ", "____", 0},
    {"word_right", "TTTTTTTTTT", "ab cd ef", "C-Right \"X\" Enter", 13, "ab Xd ef  ", "ab_Xd_ef__",
     0},
    {"word_right_to_last", "TTTTT", "abcde", "C-Right \"X\" Enter", 13, "abcdX", "abcdX", 0},
    {"word_left", "TTTTTTTTTT", "ab cd ef", "End C-Left \"X\" Enter", 13, "ab cd Xf  ",
     "ab_cd_Xf__", 0},
    {"word_left_to_start", "TTTTT", "abcde", "End C-Left \"X\" Enter", 13, "Xbcde", "Xbcde", 0},
    {"right_stops_at_end", "TT", "", "Right Right Right Bksp \"z\" Enter", 13, " z", "_z", 0},
    {"other_function_keys_ignored", "TT", "", "PgUp F2 \"a\" Enter", 13, "a ", "a_", 0},
    {"lowercase_template_chars", "tu#", "", "\"aa7\" Enter", 13, "aA7", "aA7", 0},
    {"initial_cut_to_template", "TTT", "abcdef", "Enter", 13, "abc", "abc", 0},
    {"initial_blank_is_fill", "TTTT", "a  b", "Enter", 13, "a  b", "a__b", 0},
};

class FieldEdit : public EntryTest, public ::testing::WithParamInterface<EditCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

// Runs one table row through a complete edit. The call returns only after the scripted ending key,
// so the script must be in place first, and the results are then read from the buffer, the screen
// and the bell count.
TEST_P(FieldEdit, TextResultAndScreen) {
    const EditCase &c = GetParam();
    keys(c.keys);
    // The editor works in this buffer and hands back a text as long as the template, not as long
    // as the initial value, so the buffer must hold the longest template, 14 characters, and a
    // terminator.
    char text[96] = {};
    std::strcpy(text, c.initial);
    // Taken before the call and subtracted afterwards, so that the comparison covers just the
    // rings this edit caused.
    const uint32_t bells_before = bells();
    EXPECT_EQ(wns_gfield(win, ROW, COL, PROMPT, c.tmpl, '_', FATTR, text, ""), c.result);
    EXPECT_EQ(std::string(text), c.text);
    // Reads as many cells as the template is long, so literals and untouched fill characters are
    // compared too, not just what was typed.
    EXPECT_EQ(shown(ROW, FCOL, static_cast<int>(std::strlen(c.tmpl))), c.screen);
    EXPECT_EQ(bells() - bells_before, c.bells);
    // The global flag must follow the outcome in both directions: 1 for the Esc row, and 0 again
    // for the rows that end with Enter.
    EXPECT_EQ(fld_escaped, c.result == 27 ? 1 : 0);
}

// Shown in test listings by its name.
void PrintTo(const EditCase &c, std::ostream *os) {
    *os << c.name;
}

// The row names become test name suffixes, so a new row needs a unique name made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FieldEdit, ::testing::ValuesIn(EDIT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// The ending keys and what the editor returns for each.
struct ExitCase {
    const char *key;
    // Enter and Esc come back as the plain values 13 and 27. The moving keys have a nonzero high
    // byte, and Tab (0x0F09) and S-Tab (0x0F00) differ just in the low byte, so callers must
    // compare the whole value.
    int result;
};
const ExitCase EXIT_CASES[] = {{"Enter", 13},     {"Esc", 27},    {"Tab", 0x0F09},
                               {"S-Tab", 0x0F00}, {"Up", 0x4800}, {"Down", 0x5000}};

class FieldExit : public EntryTest, public ::testing::WithParamInterface<ExitCase> {
  protected:
    void SetUp() override { EntryTest::SetUp(); }
};

// Types the same two letters before each ending key, to show that the edit is stored whichever key
// ends it, Esc included.
TEST_P(FieldExit, ReturnsTheKeyAndStoresTheEdit) {
    keys(std::string("\"ab\" ") + GetParam().key);
    char text[8] = "";
    EXPECT_EQ(wns_gfield(win, ROW, COL, PROMPT, "TTT", '.', FATTR, text, ""), GetParam().result);
    // The third position was not typed in, so it comes back as a blank and not as the fill
    // character '.'.
    EXPECT_STREQ(text, "ab ");
}

// Shown in test listings by its name.
void PrintTo(const ExitCase &c, std::ostream *os) {
    *os << c.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, FieldExit, ::testing::ValuesIn(EXIT_CASES), [](const auto &info) {
    // GoogleTest does not accept a hyphen in a parameter name, so S-Tab has to be renamed; the
    // other keys serve as they are.
    std::string n = info.param.key;
    return n == "S-Tab" ? std::string("ShiftTab") : n;
});

TEST_F(EntryTest, DrawsPromptInWindowAttributeAndFieldInItsOwn) {
    keys("Enter");
    char text[8] = "";
    wns_gfield(win, ROW, COL, PROMPT, "(##)", '_', FATTR, text, "");
    // Stops the test here if nothing was recorded, since the lines below index the first entry.
    ASSERT_FALSE(reads().empty());
    // Before the first key: the mask, fill characters in editable positions.
    const int at = (WIN_ROW + 1 + ROW) * 80 + WIN_COL + 1 + COL;
    // Eleven cells are the 7 of the prompt and the 4 of the template. The offset is 6 * 80 + 8 =
    // 488 in the row-by-row screen string.
    EXPECT_EQ(reads()[0].screen.substr(at, 11), "Value: (__)");
    EXPECT_EQ(attr_at(ROW, COL), WIN_ATRIB);
    // This cell and the one three further on hold the parentheses: literals take the field's
    // attribute, not the window's.
    EXPECT_EQ(attr_at(ROW, FCOL), FATTR);
    EXPECT_EQ(attr_at(ROW, FCOL + 3), FATTR);
    // The cursor starts on the first editable position, past the literal.
    EXPECT_EQ(reads()[0].row, WIN_ROW + 1 + ROW);
    // The opening parenthesis is at screen column 15, so the cursor is expected at 16.
    EXPECT_EQ(reads()[0].col, WIN_COL + 1 + FCOL + 1);
}

TEST_F(EntryTest, CursorFollowsEditingAndRestsOnLastPositionWhenFull) {
    // Six keys give six reads, and entry k shows the cursor before key k, so the effect of a key
    // is seen in the entry after it.
    keys("\"12\" Home Right End Enter");
    char text[8] = "";
    wns_gfield(win, ROW, COL, PROMPT, "##", '_', FATTR, text, "");
    const int base = WIN_COL + 1 + FCOL;
    ASSERT_EQ(reads().size(), 6u);
    EXPECT_EQ(reads()[0].col, base);     // start
    EXPECT_EQ(reads()[1].col, base + 1); // after 1
    EXPECT_EQ(reads()[2].col, base + 1); // after 2: at the end, shown on the last position
    EXPECT_EQ(reads()[3].col, base);     // Home
    EXPECT_EQ(reads()[4].col, base + 1); // Right
    EXPECT_EQ(reads()[5].col, base + 1); // End
}

TEST_F(EntryTest, PointCarriesCursorToFirstDecimalPlace) {
    keys("\"12.\" Enter");
    char text[8] = "";
    wns_gfield(win, ROW, COL, PROMPT, "FFFF.FF", '_', FATTR, text, "");
    ASSERT_EQ(reads().size(), 4u);
    // The point is at index 4 of "FFFF.FF" and the first decimal place at index 5, so the cursor
    // is expected at screen column 15 + 5 = 20. Entry 3 is the state before Enter, just after the
    // point.
    EXPECT_EQ(reads()[3].col, WIN_COL + 1 + FCOL + 5);
}

TEST_F(EntryTest, PutsCursorAndSyncBackAfterEditing) {
    wn_sync(win, 0);
    // Row 20 lies below the window and the field is on screen row 6, so a cursor left behind in
    // the field could not pass for a restored one.
    wns_cursor(0, 20, 7);
    keys("\"a\" Enter");
    char text[8] = "";
    wns_gfield(win, ROW, COL, PROMPT, "TT", '_', FATTR, text, "");
    EXPECT_EQ(win->sync, 0);
    EXPECT_EQ(pc::test::cursor_row(0), 20);
    EXPECT_EQ(pc::test::cursor_col(0), 7);
}

// With the show-only flag set, the editor draws the field and returns 255 without touching the
// keyboard; the scripted keys are there to prove that they stay unread.
TEST_F(EntryTest, ShowOnlyDrawsAndReturnsAtOnce) {
    keys("\"zz\" Enter");
    char text[8] = "ab";
    fld_showonly = 1;
    EXPECT_EQ(wns_gfield(win, ROW, COL, PROMPT, "TTT", '_', FATTR, text, ""), 255);
    // The flag is a global that changes what later calls to the editor do, so it is cleared before
    // the checks.
    fld_showonly = 0;
    EXPECT_TRUE(reads().empty());
    EXPECT_EQ(shown(ROW, COL, 10), "Value: ab_");
    EXPECT_STREQ(text, "ab_"); // brought to the template's length with fill characters
    EXPECT_EQ(win->sync, 1);
}

TEST_F(EntryTest, HelpKeyShowsHelpOnBottomRowAndEditingGoesOn) {
    keys("\"a\" F1 Space \"b\" Enter");
    char text[8] = "";
    EXPECT_EQ(wns_gfield(win, ROW, COL, PROMPT, "TTT", '_', FATTR, text, "Type letters"), 13);
    EXPECT_STREQ(text, "ab ");
    // The five reads are a, F1, the Space that dismisses the help, b and Enter. The Space is used
    // up by the message line and does not reach the field, which is why the text is "ab ".
    ASSERT_EQ(reads().size(), 5u);
    // reads()[2] is the message line's own wait for a key.
    EXPECT_EQ(reads()[2].bottom.substr(0, 12), "Type letters");
    EXPECT_EQ(reads()[2].bottom_attr, 0x70);
    // Dismissed: the bottom row is back and the cursor is where editing left it.
    EXPECT_EQ(reads()[3].bottom, reads()[1].bottom);
    // Screen column 16, one past the a typed at column 15.
    EXPECT_EQ(reads()[3].col, WIN_COL + 1 + FCOL + 1);
}

TEST_F(EntryTest, HelpKeyWithoutHelpDoesNothing) {
    keys("F1 \"a\" Enter");
    char text[8] = "";
    EXPECT_EQ(wns_gfield(win, ROW, COL, PROMPT, "TT", '_', FATTR, text, ""), 13);
    EXPECT_STREQ(text, "a ");
    // Three reads for three keys: with an empty help text no message line opens, so nothing takes
    // an additional key to dismiss it.
    ASSERT_EQ(reads().size(), 3u);
    EXPECT_EQ(reads()[1].bottom, reads()[0].bottom);
}

TEST_F(EntryTest, HelpKeyFollowsHelpKeySetting) {
    wn_helpkey(KEY_F2);
    keys("F1 F2 Space \"a\" Enter");
    char text[8] = "";
    wns_gfield(win, ROW, COL, PROMPT, "TT", '_', FATTR, text, "Help!");
    // F1, F2, Space, a and Enter. Had F1 still opened the help, F2 would have dismissed it, and
    // the help text would already be in entry 1.
    ASSERT_EQ(reads().size(), 5u);
    EXPECT_NE(reads()[1].bottom.substr(0, 5), "Help!"); // F1 is now an ignored key
    EXPECT_EQ(reads()[2].bottom.substr(0, 5), "Help!");
    EXPECT_STREQ(text, "a ");
}

TEST_F(EntryTest, RefusalFlushesTypeAhead) {
    // The 4 is refused at the end of the field; the keys typed ahead behind it go too.
    keys("\"123\" \"4\" !Bksp !Bksp Enter");
    char text[8] = "";
    const uint32_t bells_before = bells();
    wns_gfield(win, ROW, COL, PROMPT, "###", '_', FATTR, text, "");
    // Had the two backspaces survived the refusal, they would have removed digits from this text.
    EXPECT_STREQ(text, "123");
    EXPECT_EQ(bells() - bells_before, 1u);
    EXPECT_EQ(pc::test::keys_waiting(), 0);
}

// Runs once per display adapter, because cursor shapes are given in scan lines and the expected
// numbers differ between mono and the others. It is not built on EntryTest, so the test opens its
// own window and sets its own script.
class CursorShapes : public PcAdapterTest {};

TEST_P(CursorShapes, EditingFullAndNormalShapes) {
    const bool mono = GetParam() == pc::Adapter::mono;
    WINDOW *w = wn_open(0, 2, 2, 40, 5, 0x07, 0x07);
    ASSERT_NE(w, nullptr);
    // Makes the indexes below count from the first key of this edit.
    reads().clear();
    ASSERT_EQ(pc::test::set_script("\"123\" \"4\" Home Enter"), "");
    char text[8] = "";
    // With an empty prompt at column 0 the field starts at the interior's first cell.
    wns_gfield(w, 0, 0, "", "###", '_', 0x70, text, "");
    ASSERT_EQ(reads().size(), 6u);
    // Start and end scan lines, counted from the top of the character cell: editing uses the lower
    // part of the cell, a refusal at the end of the field the upper part, and the normal cursor
    // just the two lowest lines.
    const std::pair<int, int> editing = mono ? std::pair(7, 13) : std::pair(4, 7);
    const std::pair<int, int> full = mono ? std::pair(0, 7) : std::pair(0, 4);
    const std::pair<int, int> normal = mono ? std::pair(12, 13) : std::pair(6, 7);
    auto shape = [](const KeyRead &r) { return std::pair(r.shape_start, r.shape_end); };
    EXPECT_EQ(shape(reads()[0]), editing);
    EXPECT_EQ(shape(reads()[3]), editing); // at the end, nothing refused yet
    EXPECT_EQ(shape(reads()[4]), full);    // after the refused 4
    EXPECT_EQ(shape(reads()[5]), editing); // Home
    // Read after the editor has returned, to show that the normal shape is put back and not left
    // as it was while editing.
    const pc::ScreenView v = pc::test::view();
    EXPECT_EQ(std::make_pair(int(v.cursor_start), int(v.cursor_end)), normal);
}

INSTANTIATE_TEST_SUITE_P(All, CursorShapes, pc_all_adapters(), pc_adapter_name);

TEST_F(EntryTest, MessageLineShowsUntilKeyAndRestores) {
    // Copies the 80 cells of the bottom row before the message covers them, for the comparison
    // cell by cell at the end.
    const std::string before = [] {
        std::string s;
        for (int c = 0; c < 80; ++c)
            s += static_cast<char>(pc::test::chr(24, c));
        return s;
    }();
    keys("Space");
    EXPECT_EQ(wns_msgline("Invalid value"), 1);
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].bottom.substr(0, 13), "Invalid value");
    EXPECT_EQ(reads()[0].bottom_attr, 0x70);
    // The copy holds plain chars, which may be signed, so each is cast back to an unsigned byte;
    // otherwise screen characters from 0x80 up would compare as negative.
    for (int c = 0; c < 80; ++c)
        EXPECT_EQ(pc::test::chr(24, c), static_cast<uint8_t>(before[c]));
}

// The empty and the null message count as shown and return 1 at once, without a key wait. 81
// characters are one more than the row holds and give 0, also without a wait. With 80 the message
// fits and takes one key.
TEST_F(EntryTest, MessageLineLimits) {
    EXPECT_EQ(wns_msgline(""), 1);
    EXPECT_EQ(wns_msgline(nullptr), 1);
    EXPECT_EQ(wns_msgline(std::string(81, 'm').c_str()), 0);
    EXPECT_TRUE(reads().empty());
    keys("Space");
    EXPECT_EQ(wns_msgline(std::string(80, 'm').c_str()), 1);
    EXPECT_EQ(reads().size(), 1u);
}
} // namespace
