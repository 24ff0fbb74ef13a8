// forms_test.cpp: form records and the form driver: slots, the display pass, moves
// between fields, the accept prompt, Esc, and the bad-slot reports.
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>

#include "entry_fixture.h"

namespace {
// Drives forms with scripted keys and checks the values stored, the return value (1 for accepted,
// -2 for abandoned) and the screen recorded at each key read. A typical test opens a form,
// registers fields into its slots, sets the key script and calls wn_frmget, which shows the
// fields, edits them from the first and ends at the accept prompt. Because reads()[k] is the state
// before key k, the effect of a key appears in the record after it. Calls that must end the
// program run in death tests, where a child process exits and the test itself goes on.
const char *const REPORT = " called with a bad data entry form handle!!";

// Runs `body` in a death test with standard output joined to standard error, where
// the report is printed.
#define EXPECT_BAD_FORM(body, name)                                                                \
    EXPECT_EXIT(                                                                                   \
        {                                                                                          \
            dup2(STDERR_FILENO, STDOUT_FILENO);                                                    \
            body;                                                                                  \
        },                                                                                         \
        ::testing::ExitedWithCode(1), std::string(name) + REPORT)

class FormTest : public EntryTest {
  protected:
    // Closing a form twice is reported and ends the program, so a test that closes its own form
    // keeps the handle in a local or opens a new form into the member before it returns.
    void TearDown() override {
        if (form) wn_frmcls(form);
        EntryTest::TearDown();
    }
    // A text field of width 4 in slot i at interior row `row`.
    void text_field(int i, int row, char *text) {
        ASSERT_EQ(wn_gtext(1, form, i, win, row, 1, "T: ", FATTR, '_', 4, text, "", ""), 1);
    }
    // Screen row and column of the first position of a text field at interior `row`.
    static int field_row(int row) { return WIN_ROW + 1 + row; }
    // Window column 4, plus 1 for the border, 1 for the field's interior column and 3 for the
    // prompt "T: ", gives screen column 9.
    static constexpr int FIELD_COL = WIN_COL + 1 + 1 + 3;

    WFORM form = nullptr;
};

// A form of n slots has n + 1 entries, the last one null, so a form of 0 slots is just the closing
// null. A new slot has kind 0, which marks it empty, and a tag holding its own address. The first
// form is closed before the member is reused, which leaves TearDown one open form to close.
TEST_F(FormTest, OpenGivesEmptySlotsAndClosingNull) {
    form = wn_frmopn(11);
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 11; ++i) {
        ASSERT_NE(form[i], nullptr);
        EXPECT_EQ(form[i]->kind, 0);
        EXPECT_EQ(form[i]->tag, form[i]);
    }
    EXPECT_EQ(form[11], nullptr);
    EXPECT_EQ(wn_frmcls(form), 1);
    form = wn_frmopn(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form[0], nullptr);
}

TEST_F(FormTest, CloseGivesBackEverything) {
    const size_t before = pc::test::heap_in_use();
    WFORM f = wn_frmopn(5);
    ASSERT_NE(f, nullptr);
    EXPECT_GT(pc::test::heap_in_use(), before);
    EXPECT_EQ(wn_frmcls(f), 1);
    EXPECT_EQ(pc::test::heap_in_use(), before);
}

// Opening three slots takes at least four allocations, since a failure at each of the first four
// must make the open return null. The heap must be back at its starting level each time, so blocks
// obtained before the failing one have to be released.
TEST_F(FormTest, OpenWithoutMemoryLeavesNothingAllocated) {
    const size_t before = pc::test::heap_in_use();
    for (long n = 1; n <= 4; ++n) {
        pc::test::fail_allocation(n);
        EXPECT_EQ(wn_frmopn(3), nullptr) << "allocation " << n;
        EXPECT_EQ(pc::test::heap_in_use(), before);
    }
    pc::test::fail_allocation(0);
}

// A first argument of 1 stores the field in the slot and does not run it: the value stays 5 and
// the five prompt cells stay blank. The cells array follows the argument order, with the value's
// address in 0, the width in 1, the limits in 2 and 3, the text buffer in 4 and the last two
// strings in 5 and 6.
TEST_F(FormTest, RegisteringStoresArgumentsAndShowsNothing) {
    form = wn_frmopn(2);
    char text[8] = "";
    int16_t v = 5;
    EXPECT_EQ(wn_gint(1, form, 1, win, 3, 4, "Age: ", FATTR, '*', &v, 2, 1, 99, text, "h", "e"), 1);
    const WFIELD *f = form[1];
    EXPECT_EQ(f->kind, GINT);
    EXPECT_EQ(f->window, win);
    EXPECT_EQ(f->row, 3);
    EXPECT_EQ(f->col, 4);
    EXPECT_STREQ(f->prompt, "Age: ");
    EXPECT_EQ(f->fattr, FATTR);
    EXPECT_EQ(f->fill, '*');
    EXPECT_EQ(f->cells[0].ptr, &v);
    EXPECT_EQ(f->cells[1].num, 2);
    EXPECT_EQ(f->cells[2].num, 1);
    EXPECT_EQ(f->cells[3].num, 99);
    EXPECT_EQ(f->cells[4].ptr, text);
    EXPECT_STREQ(f->cells[5].str, "h");
    EXPECT_STREQ(f->cells[6].str, "e");
    EXPECT_EQ(v, 5);
    EXPECT_EQ(shown(3, 4, 5), "     ");
    EXPECT_EQ(form[0]->kind, 0);
}

TEST_F(FormTest, ElevenSlotsNineFieldsStopsAfterSlotEight) {
    form = wn_frmopn(11);
    char texts[9][8] = {};
    for (int i = 0; i < 9; ++i)
        text_field(i, i, texts[i]);
    // Slot 10 is never reached: slot 9 is empty.
    ASSERT_EQ(wn_dtext(1, form, 10, win, 12, 1, "NEVER"), 1);
    // Twelve keys: "a" and eight Enters take the driver through slots 0 to 7, "i" and Enter finish
    // slot 8, and the last Enter answers the prompt. That makes reads()[11] the record of the
    // prompt. Texts come back padded with blanks to the width of 4.
    keys("\"a\" Enter Enter Enter Enter Enter Enter Enter Enter \"i\" Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_STREQ(texts[0], "a   ");
    EXPECT_STREQ(texts[8], "i   ");
    ASSERT_EQ(reads().size(), 12u);
    for (const KeyRead &r : reads())
        EXPECT_EQ(r.screen.find("NEVER"), std::string::npos);
    EXPECT_EQ(reads()[11].bottom.substr(0, std::strlen(frm_prompt)), frm_prompt);
    EXPECT_EQ(fld_showonly, 0);
}

// Slot 0 has kind 0, so there is nothing to edit and the single key read is the one at the prompt.
TEST_F(FormTest, EmptyFormGoesStraightToThePrompt) {
    form = wn_frmopn(3);
    keys("Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].bottom.substr(0, 46), "[Press ENTER to Accept, any other key to Edit]");
    EXPECT_EQ(reads()[0].bottom_attr, 0x70);
}

TEST_F(FormTest, PromptCanBeReplaced) {
    form = wn_frmopn(1);
    const char *old = frm_prompt;
    frm_prompt = "OK?";
    keys("Esc");
    EXPECT_EQ(wn_frmget(form), -2);
    // The prompt is a global shared with the other tests, so it is put back before the ASSERT,
    // which would leave the function on failure.
    frm_prompt = old;
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].bottom.substr(0, 3), "OK?");
}

TEST_F(FormTest, PromptThatCannotBeShownEndsTheProgramSilently) {
    form = wn_frmopn(1);
    const std::string wide(81, 'p'); // no window of one screen row can hold it
    const char *old = frm_prompt;
    frm_prompt = wide.c_str();
    // The prompt is one character wider than the 80-column screen. The pattern ^$ accepts only
    // empty output, so the program must exit with code 1 and print no report.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            wn_frmget(form);
        },
        ::testing::ExitedWithCode(1), "^$");
    frm_prompt = old;
}

// Esc is the first key, so the only record shows the screen before any editing. The second field
// is already there as "two_": its three characters, then the fill character up to the width of 4.
// Its offset in the screen string is 5 * 80 + 9 = 409.
TEST_F(FormTest, DisplayPassShowsEveryFieldFirst) {
    form = wn_frmopn(3);
    char a[8] = "one", b[8] = "two";
    text_field(0, 0, a);
    text_field(1, 1, b);
    keys("Esc");
    EXPECT_EQ(wn_frmget(form), -2);
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].screen.substr(field_row(1) * 80 + FIELD_COL, 4), "two_");
    EXPECT_EQ(reads()[0].row, field_row(0)); // editing starts at the first field
}

// Up and S-Tab are keys 0 and 1, so records 1 and 2 show where each of them left the cursor. Enter
// is key 3, and record 4 is the first one in the second field.
TEST_F(FormTest, UpInFirstFieldStaysThere) {
    form = wn_frmopn(2);
    char a[8] = "", b[8] = "";
    text_field(0, 0, a);
    text_field(1, 1, b);
    keys("Up S-Tab \"a\" Enter \"b\" Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    ASSERT_EQ(reads().size(), 7u);
    EXPECT_EQ(reads()[1].row, field_row(0));
    EXPECT_EQ(reads()[2].row, field_row(0));
    EXPECT_EQ(reads()[4].row, field_row(1));
    EXPECT_STREQ(a, "a   ");
    EXPECT_STREQ(b, "b   ");
}

TEST_F(FormTest, MovesForwardAndBack) {
    form = wn_frmopn(3);
    char a[8] = "", b[8] = "", c[8] = "";
    text_field(0, 0, a);
    text_field(1, 1, b);
    text_field(2, 2, c);
    keys("Tab Down S-Tab Up Enter Enter Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    // Interior rows before each key: Tab and Down go forward to row 2, S-Tab and Up go back to row
    // 0, and three Enters pass through the fields again. The eighth read is the prompt and is left
    // out of the loop.
    const int expect[] = {0, 1, 2, 1, 0, 1, 2};
    ASSERT_EQ(reads().size(), 8u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(reads()[k].row, field_row(expect[k])) << "read " << k;
}

// Up in the first input field goes back to slot 0 and runs the display texts again before it lands
// in slot 2. A driver that simply stayed in the field would leave the spoiled title on the screen,
// which the check of record 1 would catch.
TEST_F(FormTest, UpAfterLeadingDisplayTextsRerunsThem) {
    form = wn_frmopn(5);
    char a[8] = "", b[8] = "";
    ASSERT_EQ(wn_dtext(1, form, 0, win, 0, 1, "Title"), 1);
    ASSERT_EQ(wn_dtext(1, form, 1, win, 1, 1, "Sub"), 1);
    text_field(2, 2, a);
    text_field(3, 3, b);
    // Before the Up is read, spoil the first display text on the screen.
    on_read([](size_t k) {
        // Limited to read 0, because spoiling the title at later reads would hide whether the Up
        // redrew it. The cell value has the attribute 0x1E in its high byte and the character in
        // its low byte.
        if (k == 0)
            for (int i = 0; i < 5; ++i)
                pc::test::set_cell(0, WIN_ROW + 1, WIN_COL + 2 + i, 0x1E00 | 'Z');
    });
    keys("Up Enter Up Enter Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    ASSERT_EQ(reads().size(), 6u);
    EXPECT_EQ(reads()[1].row, field_row(2)); // back at the first input field
    EXPECT_EQ(reads()[1].screen.substr((WIN_ROW + 1) * 80 + WIN_COL + 2, 5), "Title");
    EXPECT_EQ(reads()[2].row, field_row(3));
    EXPECT_EQ(reads()[3].row, field_row(2)); // Up from the second skips back past no text
}

// A field's text is stored when the field is left, so Esc at the prompt changes the result to -2
// but does not take back "q". Each turn closes its own local form, so the member stays null.
TEST_F(FormTest, AcceptPromptAnswers) {
    struct Case {
        const char *key;
        int result;
    };
    for (const Case &c : {Case{"Enter", 1}, Case{"Esc", -2}}) {
        WFORM f = wn_frmopn(1);
        char a[8] = "";
        ASSERT_EQ(wn_gtext(1, f, 0, win, 0, 1, "T: ", FATTR, '_', 4, a, "", ""), 1);
        keys(std::string("\"q\" Enter ") + c.key);
        EXPECT_EQ(wn_frmget(f), c.result) << c.key;
        EXPECT_STREQ(a, "q   "); // stored either way
        wn_frmcls(f);
    }
}

// The "x" is key 4 and answers the prompt. It is used up there, so record 5 shows "a___" in the
// first field and not an x. The "c" then overwrites the old first character, while the second
// field is passed with Enter and keeps its text.
TEST_F(FormTest, OtherKeyAtPromptEditsAgainFromFirstField) {
    form = wn_frmopn(2);
    char a[8] = "", b[8] = "";
    text_field(0, 0, a);
    text_field(1, 1, b);
    keys("\"a\" Enter \"b\" Enter \"x\" \"c\" Enter Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    ASSERT_EQ(reads().size(), 9u);
    EXPECT_EQ(reads()[5].row, field_row(0));
    EXPECT_EQ(reads()[5].screen.substr(field_row(0) * 80 + FIELD_COL, 4), "a___");
    EXPECT_STREQ(a, "c   ");
    EXPECT_STREQ(b, "b   ");
}

// Esc ends the form with -2 but undoes nothing: the age was stored on leaving its field, and the
// name keeps the characters typed before the Esc, padded to the width. The fld_showonly flag must
// be 0 after this way out as well as after an accept.
TEST_F(FormTest, EscInFieldAbandonsAndKeepsWhatWasLeft) {
    form = wn_frmopn(3);
    char age_text[8] = "", name[8] = "";
    int16_t age = 0;
    ASSERT_EQ(wn_gint(1, form, 0, win, 0, 1, "Age: ", FATTR, '_', &age, 2, 1, 99, age_text, "", ""),
              1);
    text_field(1, 1, name);
    keys("\"42\" Enter \"ab\" Esc");
    EXPECT_EQ(wn_frmget(form), -2);
    EXPECT_EQ(age, 42);
    EXPECT_STREQ(name, "ab  ");
    EXPECT_EQ(fld_showonly, 0);
}

// A blank age is outside 1 to 99, so the Tab is refused and record 1 shows the message. Space
// dismisses the message, and record 2 is back in the same field. After "7" the second Tab is let
// through, and the two Enters finish the name and answer the prompt.
TEST_F(FormTest, RefusedFieldCannotBeLeftForward) {
    form = wn_frmopn(2);
    char age_text[8] = "", name[8] = "";
    int16_t age = 0;
    ASSERT_EQ(wn_gint(1, form, 0, win, 0, 1, "Age: ", FATTR, '_', &age, 2, 1, 99, age_text, "",
                      "Age must be between 1 and 99"),
              1);
    text_field(1, 1, name);
    keys("Tab Space \"7\" Tab Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_EQ(age, 7);
    ASSERT_EQ(reads().size(), 6u);
    EXPECT_EQ(reads()[1].bottom.substr(0, 28), "Age must be between 1 and 99");
    EXPECT_EQ(reads()[2].row, field_row(0));
}

// Slot 1 covers interior rows 1 and 2, so the field in slot 2 sits on row 3. Down and Enter step
// through the lines one at a time, but Up from row 3 goes to row 1 and the next Up leaves the slot
// for row 0. The twelfth read is the prompt.
TEST_F(FormTest, MultiLineFieldIsOneSlot) {
    form = wn_frmopn(3);
    char a[8] = "", c[8] = "", l0[8] = "", l1[8] = "";
    char *lines[2] = {l0, l1};
    text_field(0, 0, a);
    ASSERT_EQ(wns_gmltext(1, form, 1, win, 1, 1, "T: ", FATTR, '_', 4, 2, lines, "", ""), 1);
    text_field(2, 3, c);
    keys("Enter Up Enter Down Down Up Up Enter Enter Enter Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    // Coming back up into the field starts again on its first line.
    const int expect[] = {0, 1, 0, 1, 2, 3, 1, 0, 1, 2, 3};
    ASSERT_EQ(reads().size(), 12u);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(reads()[k].row, field_row(expect[k])) << "read " << k;
}

TEST_F(FormTest, EveryKindRunsFromItsSlot) {
    form = wn_frmopn(20);
    int16_t m = 0, d = 0, y = 0, h = 0, mi = 0, s = 0, a = 0, e = 0, n = 0, s1 = 0, s2 = 0, s3 = 0,
            i = 0, yes = 0, em = 0, ed = 0, ey = 0;
    uint16_t u = 0;
    int32_t l = 0;
    uint32_t ul = 0;
    float f = 0;
    double dbl = 0;
    char t[20][16] = {};
    char ml0[8] = "", ml1[8] = "";
    char *ml[2] = {ml0, ml1};
    int k = 0, row = 0;
    // Hands out one interior row per field. It changes `row` while the slot argument changes `k`,
    // so the order in which a call's arguments are evaluated does not matter.
    auto next = [&] { return row++; };
    ASSERT_EQ(wn_gdate(1, form, k++, win, next(), 1, "", FATTR, '_', &m, &d, &y, t[0], "", ""), 1);
    ASSERT_EQ(wn_gtime(1, form, k++, win, next(), 1, "", FATTR, '_', &h, &mi, &s, t[1], "", ""), 1);
    ASSERT_EQ(wn_gint(1, form, k++, win, next(), 1, "", FATTR, '_', &i, 3, 0, 999, t[2], "", ""),
              1);
    ASSERT_EQ(wn_guint(1, form, k++, win, next(), 1, "", FATTR, '_', &u, 5, 0, 65535, t[3], "", ""),
              1);
    ASSERT_EQ(
        wn_glong(1, form, k++, win, next(), 1, "", FATTR, '_', &l, 8, -5, 99999999, t[4], "", ""),
        1);
    ASSERT_EQ(wn_gulong(1, form, k++, win, next(), 1, "", FATTR, '_', &ul, 10, 0, 4000000000u, t[5],
                        "", ""),
              1);
    ASSERT_EQ(wn_gfloat(1, form, k++, win, next(), 1, "", FATTR, '_', &f, 6, 1, -1e300, 1e300, t[6],
                        "", ""),
              1);
    ASSERT_EQ(
        wn_gdouble(1, form, k++, win, next(), 1, "", FATTR, '_', &dbl, 6, 2, 0, 100, t[7], "", ""),
        1);
    ASSERT_EQ(wn_gphone(1, form, k++, win, next(), 1, "", FATTR, '_', &a, &e, &n, t[8], "", ""), 1);
    ASSERT_EQ(wn_gssn(1, form, k++, win, next(), 1, "", FATTR, '_', &s1, &s2, &s3, t[9], "", ""),
              1);
    ASSERT_EQ(wn_gbool(1, form, k++, win, next(), 1, "", FATTR, '_', &yes, t[10], "", ""), 1);
    ASSERT_EQ(wn_gutext(1, form, k++, win, next(), 1, "", FATTR, '_', 3, t[11], "", ""), 1);
    ASSERT_EQ(wn_gpword(1, form, k++, win, next(), 1, "", FATTR, '_', 3, t[12], "", ""), 1);
    ASSERT_EQ(wns_gmltext(1, form, k++, win, next(), 1, "", FATTR, '_', 3, 2, ml, "", ""), 1);
    // A date slot of the other date kind, run like a date.
    ASSERT_EQ(wn_gdate(1, form, k, win, 0, 40, "", FATTR, '_', &em, &ed, &ey, t[13], "", ""), 1);
    // Registering a date sets GDATE, so the kind is changed afterwards. The field is at row 0,
    // column 40 because the two-line field in slot 13 already takes rows 13 and 14, the last of
    // the window's 15.
    form[k++]->kind = GEDATE;
    EXPECT_EQ(form[0]->kind, GDATE);
    EXPECT_EQ(form[12]->kind, GPWORD);
    EXPECT_EQ(form[13]->kind, GMLTEX);
    // One answer and a Tab for each slot in order, except that the two-line field takes two of
    // each. The last Tab leaves slot 14, slot 15 is empty and ends the fields, and Enter accepts
    // the form.
    keys("\"010291\" Tab \"123456\" Tab \"42\" Tab \"60000\" Tab \"-5\" Tab \"3999999999\" Tab "
         "\"2.5\" Tab \"9.75\" Tab \"2125551234\" Tab \"123456789\" Tab \"y\" Tab \"abc\" Tab "
         "\"pw\" Tab \"m1\" Tab \"m2\" Tab \"123199\" Tab Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    // The parts are joined into one number so that a single check covers all three: 1 * 10000 + 2
    // * 100 + 91 is 10291.
    EXPECT_EQ(m * 10000 + d * 100 + y, 10291);
    EXPECT_EQ(h * 10000 + mi * 100 + s, 123456);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(u, 60000);
    EXPECT_EQ(l, -5);
    EXPECT_EQ(ul, 3999999999u);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_DOUBLE_EQ(dbl, 9.75);
    EXPECT_EQ(a, 212);
    EXPECT_EQ(e, 555);
    EXPECT_EQ(n, 1234);
    // The nine digits split 3-2-4 into 123, 45 and 6789, which join again as 123000000 + 450000 +
    // 6789.
    EXPECT_EQ(s1 * 1000000 + s2 * 10000 + s3, 123456789);
    EXPECT_EQ(yes, 1);
    EXPECT_STREQ(t[11], "ABC");
    EXPECT_STREQ(t[12], "pw ");
    EXPECT_STREQ(ml0, "m1 ");
    EXPECT_STREQ(ml1, "m2 ");
    EXPECT_EQ(em * 10000 + ed * 100 + ey, 123199);
}

// ---- Bad slots and dead forms ----

struct RunName {
    // The name the report must carry: a prefix for the driver, then '@' and the slot's kind. The
    // part after '@' also names the test.
    const char *name;
    // Registers one field of the kind into slot 0. The lambdas capture nothing, as a plain
    // function pointer requires, so they use the globals below for values and text.
    void (*reg)(WFORM, WINDOW *);
};

char g_text[16];
int16_t g_a, g_b, g_c;
char *g_lines[1] = {g_text};

const RunName RUN_NAMES[] = {
    {"wm_frmget@GDATE",
     [](WFORM f, WINDOW *w) {
         wn_gdate(1, f, 0, w, 0, 0, "", 0x70, '_', &g_a, &g_b, &g_c, g_text, "", "");
     }},
    {"wm_frmget@GINT",
     [](WFORM f, WINDOW *w) {
         wn_gint(1, f, 0, w, 0, 0, "", 0x70, '_', &g_a, 2, 0, 9, g_text, "", "");
     }},
    {"wm_frmget@GTEXT",
     [](WFORM f, WINDOW *w) { wn_gtext(1, f, 0, w, 0, 0, "", 0x70, '_', 2, g_text, "", ""); }},
    {"wm_frmget@GLTEXT",
     [](WFORM f, WINDOW *w) { wn_gltext(1, f, 0, w, 0, 0, "", 0x70, '_', 2, g_text, "", ""); }},
    {"wm_frmget@GPWORD",
     [](WFORM f, WINDOW *w) { wn_gpword(1, f, 0, w, 0, 0, "", 0x70, '_', 2, g_text, "", ""); }},
    {"wm_frmget@DTEXT", [](WFORM f, WINDOW *w) { wn_dtext(1, f, 0, w, 0, 0, "x"); }},
    {"wm_frmget@GMLTEX",
     [](WFORM f, WINDOW *w) {
         wns_gmltext(1, f, 0, w, 0, 0, "", 0x70, '_', 2, 1, g_lines, "", "");
     }},
    {"wm_frmget@GEDATE",
     [](WFORM f, WINDOW *w) {
         wn_gdate(1, f, 0, w, 0, 0, "", 0x70, '_', &g_a, &g_b, &g_c, g_text, "", "");
         f[0]->kind = GEDATE;
     }},
};

class BadRunSlot : public FormTest, public ::testing::WithParamInterface<RunName> {
  protected:
    void SetUp() override { FormTest::SetUp(); }
};

// The wrong tag is the address of another good slot, so a check for a null or wild pointer would
// not notice it; the tag has to be compared with the slot's own address. The report must then name
// the kind registered in the slot.
TEST_P(BadRunSlot, ReportsTheKindsName) {
    form = wn_frmopn(2);
    GetParam().reg(form, win);
    form[0]->tag = form[1]; // a tag that is not the slot's own address
    EXPECT_BAD_FORM(wn_frmget(form), GetParam().name);
}

// Shown in test listings by its name.
void PrintTo(const RunName &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadRunSlot, ::testing::ValuesIn(RUN_NAMES), [](const auto &info) {
    // Test names may not contain '@', so just the part after it is used: "wm_frmget@GDATE" gives
    // "GDATE".
    return std::string(std::strchr(info.param.name, '@') + 1);
});

// Slot 0 is good and slot 1 loses its tag after it was registered. The driver meets slot 0 first,
// yet the report must name GINT, the kind of the slot at fault, and not the text field before it.
TEST_F(FormTest, BadSlotIsReportedAfterTheFieldsBeforeIt) {
    form = wn_frmopn(3);
    char a[8] = "";
    text_field(0, 0, a);
    int16_t v = 0;
    char t[8] = "";
    ASSERT_EQ(wn_gint(1, form, 1, win, 1, 1, "", FATTR, '_', &v, 2, 0, 9, t, "", ""), 1);
    form[1]->tag = nullptr;
    EXPECT_BAD_FORM(wn_frmget(form), "wm_frmget@GINT");
}

// Index 2 of a two-slot form is the closing null entry, which no field may replace. The plain and
// the upper-case text calls both report as wns_gtext, so the name in a report is not always that
// of the function called.
TEST_F(FormTest, RegisteringIntoClosingEntryIsReported) {
    form = wn_frmopn(2);
    char t[8] = "";
    int16_t a, b, c;
    char *lines[1] = {t};
    EXPECT_BAD_FORM(wn_gdate(1, form, 2, win, 0, 0, "", FATTR, '_', &a, &b, &c, t, "", ""),
                    "wn_gdate");
    EXPECT_BAD_FORM(wn_gtext(1, form, 2, win, 0, 0, "", FATTR, '_', 3, t, "", ""), "wns_gtext");
    EXPECT_BAD_FORM(wn_gutext(1, form, 2, win, 0, 0, "", FATTR, '_', 3, t, "", ""), "wns_gtext");
    EXPECT_BAD_FORM(wns_gmltext(1, form, 2, win, 0, 0, "", FATTR, '_', 3, 1, lines, "", ""),
                    "wns_gmltext");
    EXPECT_BAD_FORM(wn_gpword(1, form, 2, win, 0, 0, "", FATTR, '_', 3, t, "", ""), "wn_gpword");
    EXPECT_BAD_FORM(wn_dtext(1, form, 2, win, 0, 0, "x"), "wn_dtext");
    EXPECT_BAD_FORM(wn_gbool(1, form, 2, win, 0, 0, "", FATTR, '_', &a, t, "", ""), "wn_gbool");
}

// Neither index belongs to the form's entries 0 to 2, so the call has to refuse it by the form's
// size and not by what lies in memory at that place.
TEST_F(FormTest, RegisteringOutsideTheFormIsReported) {
    form = wn_frmopn(2);
    char t[8] = "";
    int16_t v;
    EXPECT_BAD_FORM(wn_gint(1, form, -1, win, 0, 0, "", FATTR, '_', &v, 2, 0, 9, t, "", ""),
                    "wn_gint");
    EXPECT_BAD_FORM(wn_gint(1, form, 40, win, 0, 0, "", FATTR, '_', &v, 2, 0, 9, t, "", ""),
                    "wn_gint");
}

// Registration checks the tag as the driver does, so a slot that holds another slot's address is
// refused even though the index is in range.
TEST_F(FormTest, RegisteringIntoSlotWithBadTagIsReported) {
    form = wn_frmopn(2);
    char t[8] = "";
    uint16_t v;
    form[1]->tag = form[0];
    EXPECT_BAD_FORM(wn_guint(1, form, 1, win, 0, 0, "", FATTR, '_', &v, 2, 0, 9, t, "", ""),
                    "wn_guint");
}

// The stale handle stays in a local, since TearDown would otherwise close it again and end the
// program. A fault of the whole form is reported as wn_frmget, without the '@' and kind used for a
// single bad slot.
TEST_F(FormTest, ClosedFormIsReportedByEveryCall) {
    WFORM f = wn_frmopn(2);
    char t[8] = "";
    int16_t v;
    ASSERT_EQ(wn_gint(1, f, 0, win, 0, 0, "", FATTR, '_', &v, 2, 0, 9, t, "", ""), 1);
    ASSERT_EQ(wn_frmcls(f), 1);
    EXPECT_BAD_FORM(wn_frmget(f), "wn_frmget");
    EXPECT_BAD_FORM(wn_gint(1, f, 0, win, 0, 0, "", FATTR, '_', &v, 2, 0, 9, t, "", ""), "wn_gint");
    EXPECT_BAD_FORM(wn_frmcls(f), "wn_frmcls");
}

// The copy passes a tag check and ends in a null entry, so those two signs are not enough: the
// library must know which forms it opened itself. A null handle is reported in the same way.
TEST_F(FormTest, FormNotMadeByTheLibraryIsReported) {
    // A look-alike: a slot whose tag is its own address and a closing null entry.
    WFIELD slot{};
    slot.tag = &slot;
    slot.kind = DTEXT;
    slot.window = win;
    slot.prompt = "fake";
    WFIELD *fake[2] = {&slot, nullptr};
    char t[8] = "";
    EXPECT_BAD_FORM(wn_frmget(fake), "wn_frmget");
    EXPECT_BAD_FORM(wn_gtext(1, fake, 0, win, 0, 0, "", FATTR, '_', 3, t, "", ""), "wns_gtext");
    EXPECT_BAD_FORM(wn_frmcls(fake), "wn_frmcls");
    EXPECT_BAD_FORM(wn_frmget(nullptr), "wn_frmget");
}

// The foreign record carries a valid tag and kind GTEXT, but the report must say GINT. The name
// therefore comes from what was registered in slot 1 and not from the record now found in the
// entry, which also lets a null entry be reported by kind.
TEST_F(FormTest, EntryReplacedByTheProgramIsReportedWithTheSlotsKind) {
    form = wn_frmopn(3);
    char a[8] = "", b[8] = "";
    text_field(0, 0, a);
    int16_t v;
    ASSERT_EQ(wn_gint(1, form, 1, win, 1, 1, "", FATTR, '_', &v, 2, 0, 9, b, "", ""), 1);
    WFIELD foreign{};
    foreign.tag = &foreign;
    foreign.kind = GTEXT;
    form[1] = &foreign;
    EXPECT_BAD_FORM(wn_frmget(form), "wm_frmget@GINT");
    form[1] = nullptr; // an early null is no closing entry either
    EXPECT_BAD_FORM(wn_frmget(form), "wm_frmget@GINT");
}
} // namespace

namespace {
// Without far memory a covered window cannot be raised, so its fields are unusable.
class NoFarMemory : public FormTest {
  protected:
    pc::test::Options options() const override {
        pc::test::Options o;
        // At 16 bytes a paragraph this is 512 bytes, while the 70 x 15 interior of the covered
        // window needs 2100 at two bytes a cell.
        o.arena_paragraphs = 0x20;
        return o;
    }
    void SetUp() override {
        FormTest::SetUp();
        top = wn_open(0, WIN_ROW + 1, WIN_COL + 1, 30, 4, 0x07, 0x07); // covers win
        ASSERT_NE(top, nullptr);
    }
    WINDOW *top = nullptr;
};

// The field is at interior row 8, screen row 12, below the covering window, whose border ends at
// screen row 9. Anything drawn would therefore be visible to the check. The plain field call
// leaves its text alone, while the typed call, run at once with no form, empties the text but
// keeps the value. Neither reads a key.
TEST_F(NoFarMemory, FieldOfCoveredWindowReturnsZeroAndDrawsNothing) {
    keys("\"zz\" Enter");
    char text[8] = "ab";
    EXPECT_EQ(wns_gfield(win, 8, 0, "P: ", "TTT", '_', FATTR, text, ""), 0);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(shown(8, 0, 6), "      ");
    int16_t v = 3;
    EXPECT_EQ(wn_gint(2, nullptr, 0, win, 8, 0, "N: ", FATTR, '_', &v, 3, 0, 999, text, "", ""), 0);
    EXPECT_STREQ(text, ""); // a typed field empties the text
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(reads().empty());
}

// The field in slot 0 belongs to the covered window, so the driver passes it and "q" goes into
// slot 1. Up returns to slot 0, which again cannot be used, and the driver comes forward to slot
// 1, where "r" replaces the "q". The text of the unusable field ends up empty.
TEST_F(NoFarMemory, DriverMovesOnPastUnusableField) {
    form = wn_frmopn(2);
    char a[8] = "ab", b[8] = "";
    text_field(0, 8, a);
    ASSERT_EQ(wn_gtext(1, form, 1, top, 0, 0, "B: ", FATTR, '_', 3, b, "", ""), 1);
    keys("\"q\" Up \"r\" Enter Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_STREQ(a, "");
    EXPECT_STREQ(b, "r  ");
}

// The nine fields of the demonstration's address form.
TEST_F(FormTest, AddressFormRefusesBlankAgeAndKeepsBlankDate) {
    form = wn_frmopn(11);
    char date[10] = "", time[10] = "", name[32] = "", addr[32] = "", city[16] = "", st[4] = "",
         zip[8] = "", tele[16] = "", age_text[4] = "";
    // The values start at 9 so that the zeros stored for a blank date, time and phone number can
    // be told from variables nobody wrote to.
    int16_t month = 9, day = 9, year = 9, hours = 9, minutes = 9, seconds = 9, area = 9,
            exchange = 9, number = 9, age = 0;
    const char *agemsg = "Age must be between 1 and 99, press any key to continue...";
    ASSERT_EQ(wn_gdate(1, form, 0, win, 1, 1, "Date: ", 0x1F, '_', &month, &day, &year, date, "",
                       "Invalid date, press any key to continue..."),
              1);
    ASSERT_EQ(wn_gtime(1, form, 1, win, 1, 23, "Time: ", 0x1F, '_', &hours, &minutes, &seconds,
                       time, "", "Invalid time, press any key to continue..."),
              1);
    ASSERT_EQ(wn_gtext(1, form, 2, win, 3, 1, "Name: ", 0x1F, '_', 30, name, "", ""), 1);
    ASSERT_EQ(wn_gtext(1, form, 3, win, 4, 1, "Addr: ", 0x1F, '_', 30, addr, "", ""), 1);
    ASSERT_EQ(wn_gtext(1, form, 4, win, 5, 1, "City: ", 0x1F, '_', 15, city, "", ""), 1);
    ASSERT_EQ(wn_gutext(1, form, 5, win, 5, 23, "ST: ", 0x1F, '_', 2, st, "", ""), 1);
    ASSERT_EQ(wn_gtext(1, form, 6, win, 5, 31, "Zip: ", 0x1F, '_', 5, zip, "", ""), 1);
    ASSERT_EQ(wn_gphone(1, form, 7, win, 7, 1, "Tele: ", 0x1F, '_', &area, &exchange, &number, tele,
                        "", ""),
              1);
    ASSERT_EQ(
        wn_gint(1, form, 8, win, 7, 23, "Age : ", 0x1F, '_', &age, 2, 1, 99, age_text, "", agemsg),
        1);
    // Blank date and time are passed, then the name is typed, address and city are left blank, the
    // state is typed, and zip and phone are left blank. The next Enter leaves the age blank and is
    // refused, as its lower limit is 1. Space dismisses the message, "42" is accepted, and the
    // last Enter answers the prompt.
    keys("Enter Enter \"Ann\" Enter Enter Enter \"ny\" Enter Enter Enter Enter Space \"42\" Enter "
         "Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_EQ(month + day + year + hours + minutes + seconds + area + exchange + number, 0);
    EXPECT_EQ(age, 42);
    EXPECT_STREQ(st, "NY");
    EXPECT_EQ(std::string(name), "Ann" + std::string(27, ' '));
    EXPECT_STREQ(date, "  /  /  ");
    EXPECT_STREQ(age_text, "42");
    bool shown_message = false;
    for (const KeyRead &r : reads())
        shown_message |= r.bottom.compare(0, std::strlen(agemsg), agemsg) == 0;
    EXPECT_TRUE(shown_message);
}

// ---- Each kind's own arguments survive the slot ----

// A field registered with limits keeps them in its slot: when the form runs it, a
// value just outside them is refused (the error message shown, nothing stored) and
// the value at the edge, typed over it, is accepted and stored.
struct SlotLimitCase {
    const char *name;
    const char *refused, *accepted; // of the same length, the second typed over the first
    void (*reg)(WFORM, WINDOW *, const char *errmsg);
    bool (*stored)(); // the accepted value arrived
};

int16_t l_i16, l_m, l_d, l_y;
uint16_t l_u16;
int32_t l_i32;
uint32_t l_u32;
float l_f;
double l_dbl;
char l_text[24];

// The unsigned limits 60000 and 4000000000 do not fit the signed types of the same size, so a slot
// that kept them as signed would fail here. Date, time and bool take no limits and are refused by
// their own rules: month 13, hour 25 and the letter x, while hour 24 is accepted.
const SlotLimitCase SLOT_LIMITS[] = {
    {"int", "25", "20",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gint(1, f, 0, w, 0, 1, "", 0x70, '_', &l_i16, 2, 10, 20, l_text, "", e);
     },
     [] { return l_i16 == 20; }},
    {"uint", "60001", "60000",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_guint(1, f, 0, w, 0, 1, "", 0x70, '_', &l_u16, 5, 100, 60000, l_text, "", e);
     },
     [] { return l_u16 == 60000; }},
    {"long", "6", "5",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_glong(1, f, 0, w, 0, 1, "", 0x70, '_', &l_i32, 3, -5, 5, l_text, "", e);
     },
     [] { return l_i32 == 5; }},
    {"ulong", "4000000001", "4000000000",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gulong(1, f, 0, w, 0, 1, "", 0x70, '_', &l_u32, 10, 10, 4000000000u, l_text, "", e);
     },
     [] { return l_u32 == 4000000000u; }},
    {"float", "2.6", "2.5",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gfloat(1, f, 0, w, 0, 1, "", 0x70, '_', &l_f, 6, 1, 1.5, 2.5, l_text, "", e);
     },
     [] { return l_f == 2.5f; }},
    {"double", "100.5", "100.0",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gdouble(1, f, 0, w, 0, 1, "", 0x70, '_', &l_dbl, 6, 2, 0, 100, l_text, "", e);
     },
     [] { return l_dbl == 100.0; }},
    {"date", "133191", "123191",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gdate(1, f, 0, w, 0, 1, "", 0x70, '_', &l_m, &l_d, &l_y, l_text, "", e);
     },
     [] { return l_m == 12 && l_d == 31 && l_y == 91; }},
    {"time", "250000", "240000",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gtime(1, f, 0, w, 0, 1, "", 0x70, '_', &l_m, &l_d, &l_y, l_text, "", e);
     },
     [] { return l_m == 24 && l_d == 0 && l_y == 0; }},
    {"bool", "x", "y",
     [](WFORM f, WINDOW *w, const char *e) {
         wn_gbool(1, f, 0, w, 0, 1, "", 0x70, '_', &l_i16, l_text, "", e);
     },
     [] { return l_i16 == 1; }},
};

void PrintTo(const SlotLimitCase &c, std::ostream *os) {
    *os << c.name;
}

class SlotLimits : public FormTest, public ::testing::WithParamInterface<SlotLimitCase> {};

TEST_P(SlotLimits, RefuseOutsideAndStoreTheEdge) {
    const SlotLimitCase &c = GetParam();
    const char *errmsg = "Out of range, press any key";
    // 7 differs from each accepted value, including all three parts of the date and time taken
    // together, so stored() is false until the field has really written its result.
    l_i16 = l_m = l_d = l_y = 7;
    l_u16 = 7, l_i32 = 7, l_u32 = 7, l_f = 7, l_dbl = 7;
    std::memset(l_text, 0, sizeof l_text);
    form = wn_frmopn(1);
    c.reg(form, win, errmsg);
    // The refused value is typed and left; the message waits for a key; then the
    // accepted value is typed over it from the field's start, and the form accepted.
    keys(std::string("\"") + c.refused + "\" Tab Space Home \"" + c.accepted + "\" Tab Enter");
    const size_t n = std::strlen(c.refused);
    // With n characters typed, key n is the Tab and key n + 1 the Space that dismisses the
    // message. For "25" that makes record 3 the one with the message on show. The hook refers to
    // locals of this test, and TearDown drops it after the body has ended.
    on_read([&](size_t k) {
        // Nothing is stored while the refused value is on show.
        if (k == n + 1) {
            EXPECT_FALSE(c.stored()) << "stored before it was accepted";
        }
    });
    EXPECT_EQ(wn_frmget(form), 1);
    ASSERT_GT(reads().size(), n + 1);
    EXPECT_EQ(reads()[n + 1].bottom.substr(0, std::strlen(errmsg)), errmsg);
    EXPECT_TRUE(c.stored()) << l_text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotLimits, ::testing::ValuesIn(SLOT_LIMITS),
                         [](const auto &info) { return std::string(info.param.name); });

// The text kinds run from their slots with their own templates.
TEST_F(FormTest, TextKindsRunFromTheirSlotsWithTheirTemplates) {
    form = wn_frmopn(5);
    char plain[8] = "", upper[8] = "", lower[8] = "", any[8] = "";
    ASSERT_EQ(wn_gtext(1, form, 0, win, 0, 1, "", FATTR, '_', 4, plain, "", ""), 1);
    ASSERT_EQ(wn_gutext(1, form, 1, win, 1, 1, "", FATTR, '_', 4, upper, "", ""), 1);
    ASSERT_EQ(wn_gltext(1, form, 2, win, 2, 1, "", FATTR, '_', 4, lower, "", ""), 1);
    ASSERT_EQ(wn_gatext(1, form, 3, win, 3, 1, "", FATTR, '_', 4, any, "", ""), 1);
    ASSERT_EQ(wn_dtext(1, form, 4, win, 4, 1, "Done"), 1);
    EXPECT_EQ(form[2]->kind, GLTEXT);
    EXPECT_EQ(form[3]->kind, GATEXT);
    keys("\"AbC1\" Tab \"AbC1\" Tab \"AbC1\" Tab \"AbC1\" Tab Enter");
    EXPECT_EQ(wn_frmget(form), 1);
    EXPECT_STREQ(plain, "AbC1");
    EXPECT_STREQ(upper, "ABC1");
    EXPECT_STREQ(lower, "abc1");
    EXPECT_STREQ(any, "AbC1");
    EXPECT_EQ(shown(4, 1, 4), "Done");
}
} // namespace
