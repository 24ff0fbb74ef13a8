// menushow_test.cpp: the pulldown demonstration run headless: the entries its
// state enables and disables, moving between pulldowns, the message boxes, the
// way back to the counter and out of the program.
#include <gtest/gtest.h>

#include "showrun.h"

namespace demo {
namespace {

constexpr int kHot = 0x7F;      // an enabled entry's hot key
constexpr int kHotLit = 0x0F;   // the hot key of the highlighted entry
constexpr int kPlain = 0x70;    // entry text; a disabled entry's hot key position
constexpr int kLit = 0x07;      // highlighted entry text
constexpr char kCheck = '\xFB'; // check mark

// File Exit with no data loaded: ends the program at once.
const std::string kExit = "!\"/\" \"F\" \"x\"\n";

RunResult menushow(const std::string &keys) {
    RunOptions o;
    o.keys = keys;
    return run_headless(show_program("menushow"), o);
}

// The screen dumped while the program waited for the k-th key of the script.
const Screen &at(const RunResult &r, size_t k) {
    static Screen blank;
    if (k >= r.screens.size()) {
        ADD_FAILURE() << "only " << r.screens.size() << " screens";
        blank.chars.assign(kRows, std::string(kCols, ' '));
        blank.attrs.assign(kRows, std::vector<uint8_t>(kCols, 0));
        return blank;
    }
    return r.screens[k];
}

TEST(Menushow, StartsWithItsRulesAndAllowsOnlyTheEnabledEntries) {
    // '/', then File, Edit, View, Setup by Right (over Run), then back by Left
    // to View, Edit, File and round to Help; Esc twice, then Exit.
    RunResult r =
        menushow("!\"a\" !\"/\" \"F\" Right Right Right Left Left Left Left Esc Esc " + kExit);
    ASSERT_EQ(r.status, 0) << r.err;

    const Screen &bar = at(r, 0);
    EXPECT_TEXT(bar, 3, 14, "              PULLDOWN MENU DEMO PROGRAM");
    EXPECT_TEXT(bar, 5, 14, "1. Run is inactive until you select File/Load.");
    EXPECT_TEXT(bar, 11, 14, "   arrow keys to view others. Run has no pulldown menu.");
    EXPECT_TEXT(bar, 24, 1, "<ESC Exits Menus>  <Any Key Exits Messages>");
    EXPECT_EQ(bar.attr(24, 1), 0x70);
    EXPECT_EQ(bar.text(14, 27, 34), std::string(34, ' ')) << "counter blanked";
    EXPECT_EQ(bar.attr(3, 1), 0x1F);
    // The bar with its hot keys: File highlighted, Run disabled.
    EXPECT_EQ(bar.text(0, 0, 56),
              " File  Edit  View  Run  Setup  Modem " + std::string(13, ' ') + " Help ");
    EXPECT_EQ(bar.attr(0, 0), kLit);
    EXPECT_EQ(bar.attr(0, 1), kHotLit);
    EXPECT_EQ(bar.attr(0, 7), kHot);
    EXPECT_EQ(bar.attr(0, 19), kPlain);
    EXPECT_EQ(bar.attr(0, 24), kHot);

    const Screen &file = at(r, 1);
    EXPECT_TEXT(file, 2, 1, " Load      ");
    EXPECT_EQ(file.text(5, 1, 11), std::string(11, '\xC4'));
    EXPECT_EQ(file.attr(2, 2), kHotLit);
    EXPECT_EQ(file.attr(3, 2), kHot);    // Save
    EXPECT_EQ(file.attr(8, 2), kPlain);  // Print, no printer yet
    EXPECT_EQ(file.attr(10, 2), kPlain); // DOS Shell, never
    EXPECT_EQ(file.attr(11, 3), kHot);   // Exit
    EXPECT_EQ(file.attr(13, 4), 0x07) << "see-through shadow below";

    const Screen &edit = at(r, 2);
    EXPECT_TEXT(edit, 2, 6, " Cut   ");
    EXPECT_EQ(edit.attr(2, 9), kHotLit);
    EXPECT_EQ(edit.attr(4, 7), kPlain); // Paste, never
    EXPECT_EQ(edit.attr(0, 6), kLit) << "bar follows to Edit";
    EXPECT_NE(edit.text(2, 1, 5), " Load") << "File pulldown closed";

    const Screen &view = at(r, 3);
    EXPECT_TEXT(view, 2, 12, " Input    ");
    for (int row = 2; row <= 4; row++)
        EXPECT_EQ(view.attr(row, 13), kPlain) << row;

    const Screen &setup = at(r, 4);
    EXPECT_TEXT(setup, 3, 23, " Printer  ");
    EXPECT_EQ(setup.attr(0, 23), kLit) << "Right from View passes over Run";
    EXPECT_EQ(setup.attr(0, 18), kPlain);

    EXPECT_EQ(at(r, 5).text(2, 12, 10), " Input    ") << "Left from Setup: View";
    EXPECT_EQ(at(r, 6).text(2, 6, 7), " Cut   ");
    EXPECT_EQ(at(r, 7).text(2, 1, 11), " Load      ");
    const Screen &help = at(r, 8);
    EXPECT_TEXT(help, 2, 50, " Contents     ") << "Left from File wraps to Help";
    EXPECT_EQ(help.attr(0, 50), kLit);

    // Esc in the pulldown: back to the bar, Help still current.
    const Screen &back = at(r, 9);
    EXPECT_EQ(back.attr(0, 50), kLit);
    EXPECT_NE(back.text(2, 50, 9), " Contents");
}

TEST(Menushow, EscInTheBarGoesBackToTheRunningCounter) {
    // With the script used up while the counter runs, the run ends after its idle
    // limit and dumps the screen of that moment.
    RunResult r = menushow("!\"/\" Esc");
    EXPECT_EQ(r.status, 3);
    ASSERT_GE(r.screens.size(), 2u);
    const Screen &s = r.screens.back();
    EXPECT_EQ(s.why, "exit");
    EXPECT_TEXT(s, 14, 27, "Main Program Is Running ");
    EXPECT_TEXT(s, 24, 1, "<Slash Key '/' Activates The Menu>");
    EXPECT_EQ(s.text(24, 35, 20), std::string(20, ' '));
    for (int c = 0; c < 57; c++)
        EXPECT_EQ(s.attr(0, c), kPlain) << "bar drawn plain, column " << c;
}

TEST(Menushow, LoadEnablesRunAndViewInputRunEnablesOutputAndGraphics) {
    RunResult r = menushow(
        // Load: two messages.
        "!\"/\" \"F\" \"L\" Space Space "
        // The bar again: Run enabled; View shows Input only.
        "!\"/\" \"V\" Esc "
        // Run from the bar: its two-line message; then View has all three.
        "\"R\" Space !\"/\" \"V\" Esc Esc "
        // Load, Save, Exit: no warning.
        "!\"/\" \"F\" \"S\" Space !\"/\" \"F\" \"x\"");
    ASSERT_EQ(r.status, 0) << r.err;
    int load = r.find("User Would Load A Data File Here");
    ASSERT_GE(load, 0);
    const Screen &box = r.screens[load];
    EXPECT_TEXT(box, 16, 24, "User Would Load A Data File Here");
    EXPECT_EQ(box.attr(16, 24), 0x07);
    EXPECT_TEXT(box, 15, 10, "\xDA") << "single-line frame";
    EXPECT_TEXT(r.screens[load + 1], 16, 17, "Data Loaded...Run And View/Input Are Now Active.");

    const Screen &bar = at(r, load + 2);
    EXPECT_EQ(bar.attr(0, 19), kHot) << "Run enabled";
    const Screen &view = at(r, load + 3);
    EXPECT_EQ(view.attr(2, 13), kHotLit);
    EXPECT_EQ(view.attr(3, 13), kPlain);
    EXPECT_EQ(view.attr(4, 13), kPlain);

    int run = r.find("This Is A Main Menu Option With No Pulldown Menu");
    ASSERT_GE(run, 0);
    EXPECT_TEXT(r.screens[run], 16, 18, "This Is A Main Menu Option With No Pulldown Menu");
    EXPECT_TEXT(r.screens[run], 17, 16, "Also, Selecting Run Activates The View/Output Options");
    const Screen &view2 = at(r, run + 2);
    EXPECT_EQ(view2.attr(3, 13), kHot);
    EXPECT_EQ(view2.attr(4, 13), kHot);

    EXPECT_GE(r.find("User Would Save A Data File Here"), 0);
    EXPECT_LT(r.find("Current Data Has Not Been Saved"), 0) << "saved data needs no warning";
}

TEST(Menushow, SaveWithoutDataAndExitWithUnsavedData) {
    RunResult r = menushow("!\"/\" \"F\" \"S\" Space !\"/\" \"F\" \"P\" Esc Esc "
                           "!\"/\" \"F\" \"L\" Space Space !\"/\" \"F\" \"x\" Space Space");
    ASSERT_EQ(r.status, 0) << r.err;
    int none = r.find("There Is No Data To Save...Use File Load");
    ASSERT_GE(none, 0);
    EXPECT_TEXT(r.screens[none], 16, 21, "There Is No Data To Save...Use File Load");
    // Print is disabled, so its hot key does nothing and the File pulldown stays.
    int warn = r.find("Current Data Has Not Been Saved");
    ASSERT_GE(warn, 0);
    EXPECT_TEXT(r.screens[warn], 16, 25, "Current Data Has Not Been Saved");
    EXPECT_TEXT(r.screens[warn + 1], 16, 19, "User Should Be Given The Option To Save It");
    // The program then ends and gives the screen back as it found it.
    EXPECT_EQ(r.screens.back().why, "exit");
    EXPECT_EQ(r.screens.back().text(0, 0, 6), std::string(6, ' '));
}

TEST(Menushow, PrinterChoiceEnablesAndDisablesFilePrint) {
    RunResult r = menushow(
        // Setup, Printer, Epson checked, Esc: message; Esc out of Setup; File shows Print.
        "!\"/\" \"S\" \"P\" \"E\" Esc Space Esc \"F\" Esc Esc "
        // Epson chosen again: no printer, Print disabled again.
        "!\"/\" \"S\" \"P\" \"E\" Esc Space Esc \"F\" Esc Esc " +
        kExit);
    ASSERT_EQ(r.status, 0) << r.err;
    int on = r.find("Printer Selected, So File/Print Option Is now Active");
    ASSERT_GE(on, 0);
    EXPECT_TEXT(r.screens[on], 16, 15, "Printer Selected, So File/Print Option Is now Active");
    // The printer list with Epson checked, just before Esc.
    EXPECT_EQ(r.screens[on - 1].ch(6, 28), kCheck);
    EXPECT_EQ(r.screens[on - 1].text(6, 29, 5), "Epson");
    const Screen &file_on = at(r, on + 3);
    EXPECT_TEXT(file_on, 8, 1, " Print     ");
    EXPECT_EQ(file_on.attr(8, 2), kHot);

    int off = r.find("No Printer Selected, So File/Print Option De-activated", on);
    ASSERT_GE(off, 0);
    EXPECT_TEXT(r.screens[off], 16, 13, "No Printer Selected, So File/Print Option De-activated");
    EXPECT_EQ(at(r, off + 3).attr(8, 2), kPlain);
}

TEST(Menushow, GraphAxesKeepAQuantityOffBothAxesAndEnableDrawGraph) {
    RunResult r = menushow(
        // Load, Run: View Graphics becomes available.
        "!\"/\" \"F\" \"L\" Space Space !\"/\" \"R\" Space "
        // View, Graphics, Y Axis: Stress checked; X Axis: Stress chosen.
        "!\"/\" \"V\" \"G\" \"Y\" \"S\" Esc \"X\" \"S\" Esc "
        // Y Axis again: Stress disabled and unchecked; Strain checked; Esc.
        "\"Y\" \"r\" Esc "
        // Draw Graph now chosen by its hot key; then out.
        "\"D\" Space Esc Esc Esc " +
        kExit);
    ASSERT_EQ(r.status, 0) << r.err;
    int graphics = r.find(" Draw Graph ");
    ASSERT_GE(graphics, 0);
    EXPECT_EQ(r.screens[graphics].attr(9, 18), kPlain) << "Draw Graph disabled at first";

    // The Y axis with Stress checked (the screen before Esc), then X with Stress checked.
    int y1 = r.find(" SELECT ONE OR MORE ");
    ASSERT_GE(y1, 0);
    EXPECT_EQ(r.screens[y1 + 1].ch(11, 21), kCheck);
    int x = r.find(" Lateral Load ", y1 + 2);
    ASSERT_GE(x, 0);
    EXPECT_EQ(r.screens[x + 1].ch(9, 21), kCheck);
    // Leaving X: Stress is on X and still checked on Y (the Y menu sorts that out
    // only when it opens), so both axes have a mark and Draw Graph is enabled.
    const Screen &after_x = at(r, x + 2);
    EXPECT_EQ(after_x.attr(9, 18), kHot);

    int y2 = r.find(" SELECT ONE OR MORE ", x + 2);
    ASSERT_GE(y2, 0);
    const Screen &y = r.screens[y2];
    EXPECT_EQ(y.ch(11, 21), ' ') << "Stress unchecked on Y";
    EXPECT_EQ(y.attr(11, 22), kPlain) << "Stress disabled on Y";
    EXPECT_EQ(y.attr(12, 24), kHotLit) << "Strain current";
    EXPECT_EQ(r.screens[y2 + 1].ch(12, 21), kCheck);
    const Screen &after_y = at(r, y2 + 2);
    EXPECT_EQ(after_y.attr(9, 18), kHot) << "Draw Graph enabled";
    int draw = r.find("  Graphics choice: 4,  Press any key to continue");
    EXPECT_GE(draw, 0);
}

// On a larger screen the bar runs across the whole width, the main window fills the
// screen between the bar and the status line, and the text stands in its middle.
TEST(Menushow, LaysItselfOutForALargerScreen) {
    RunOptions o;
    o.keys = "!\"a\" !\"/\" \"F\" Esc Esc " + kExit;
    o.screen = "132x50";
    RunResult r = run_headless(show_program("menushow"), o);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.screens.empty());
    const Screen &s = r.screens[0];
    ASSERT_EQ(s.cols, 132);
    ASSERT_EQ(s.rows, 50);
    // The bar's entries stand where they stand on 80 columns, its window reaches the
    // right edge (the status line's reverse video starts only on the last row).
    const RunResult usual = menushow("!\"a\" !\"/\" \"F\" Esc Esc " + kExit);
    const Screen &small = at(usual, 0);
    EXPECT_EQ(s.text(0, 0, 80), small.text(0, 0, 80));
    for (int c = 0; c < 80; ++c)
        ASSERT_EQ(s.attr(0, c), small.attr(0, c)) << "bar cell " << c;
    for (int c = 80; c < 132; ++c)
        ASSERT_EQ(s.attr(0, c), small.attr(0, 79)) << "bar cell " << c;
    for (int c = 0; c < 132; ++c)
        ASSERT_EQ(s.attr(49, c), small.attr(24, 0)) << "status cell " << c;
    EXPECT_EQ(s.ch(1, 0), '\xDA') << "the main window's corner";
    EXPECT_EQ(s.ch(1, 131), '\xBF') << "its frame reaches the right edge";
    EXPECT_EQ(s.ch(48, 0), '\xC0') << "and the row above the status line";
    EXPECT_TEXT(s, 49, 1, "<ESC Exits Menus>");
    const int intro_col = (130 - 55) / 2 + 2 + 1; // inside the frame
    EXPECT_TEXT(s, 3, intro_col, "              PULLDOWN MENU DEMO PROGRAM");
    EXPECT_TEXT(s, 49, 1, "<");
}

} // namespace
} // namespace demo
