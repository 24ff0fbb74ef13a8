// hostile_args_test.cpp: public calls of every subsystem given hostile arguments
// (INT_MIN, INT_MAX, negative and out-of-range rows, columns, sizes and pages,
// null texts): each gives its refused result, no cell outside the call's window
// changes, and closing every window brings back the start screen and the heap.
// Run it under the sanitizers: an overflow anywhere aborts there.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "pc_fixture.h"
#include "winlib/winlib.h"

namespace {

// The expected screen size. The loops walk 25 * 80 = 2000 cells, and GeometryAndAttributes checks
// that scr_rows and scr_cols still hold these values after bad sizes were offered.
constexpr int kRows = 25, kCols = 80;
constexpr uint16_t kColourSeg = 0xB800;

using Screen = std::vector<uint16_t>;

// A background in which every cell differs from its neighbours.
Screen background() {
    Screen s(kRows * kCols);
    // Characters run from 0x21 to 0x7A and attributes from 0x01 to 0x7E, so no cell is a space or
    // has attribute 0, and a stray blank shows up as a change. Cell 0 is 0x0121; cell 1 is 0x21 +
    // 7 = 0x28 with attribute 1 + 13 = 0x0E, so 0x0E28.
    for (int i = 0; i < kRows * kCols; ++i)
        s[i] = static_cast<uint16_t>((0x21 + i * 7 % 90) | (1 + i * 13 % 0x7E) << 8);
    return s;
}

// Writes straight to video memory, bypassing the window calls under test. A cell is two bytes, so
// cell 80, the start of row 1, lies at offset 160 and the last cell at 3998.
void paint(const Screen &s) {
    for (int i = 0; i < kRows * kCols; ++i)
        pokew(kColourSeg, static_cast<uint16_t>(i * 2), s[i]);
}

// The window a case's call works on; kNone: the call gets no window.
struct Place {
    // Width and height are interior sizes, as wn_open takes them; the test adds the two frame
    // lines itself. The sign of code decides whether a window is opened at all.
    int code, row, col, width, height;
};
// The -1 is a marker for the test body and does not reach wn_open from there. The call then gets a
// null window, and all screen cells are compared.
constexpr Place kNone{-1, 0, 0, 0, 0};
constexpr Place kFramed{0, 5, 10, 20, 5};       // outer rows 5-11, columns 10-31
constexpr Place kBare{NOBORDER, 14, 40, 12, 4}; // rows 14-17, columns 40-51
// The bottom row works out as 5 + 0 - 1 = 4, above the top row 5. The rectangle is therefore empty
// and each screen cell must stay unchanged.
constexpr Place kNoRows{NOBORDER, 5, 5, 10, 0}; // a window of no cells at all
constexpr Place kNoCols{NOBORDER, 5, 5, 0, 3};  // no columns
// Only the two frame lines remain, on rows 5 and 6, so interior row 0 would land on the bottom
// frame.
constexpr Place kFramedNoRows{0, 5, 10, 20, 0}; // a frame and no interior row

// One call, or a chain of calls whose results are added up, with the total it must give. The call
// gets the window opened from place, or null for kNone, and the mouse handle made in SetUp.
struct Case {
    // Becomes the test's name through the generator at the end, so it must be unique in both
    // tables and hold only letters, digits and underscores.
    const char *name;
    Place place;
    std::function<long(WINDOW *, MOUSE *)> call;
    long expect; // the call's result: for calls giving a pointer, 1 for non-null
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// Turns a pointer into 0 or 1, so that several open attempts can be added into one expected
// number.
long opened(const void *p) {
    return p != nullptr;
}

// Text calls on window w, each with hostile rows and columns.
const std::vector<Case> &window_cases() {
    // Built on the first call, so all_cases gets a filled table whatever the order in which static
    // objects are initialised.
    static const std::vector<Case> cases = {
        {"OpenWidthIntMax", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, 0, 0, INT_MAX, 3, 7, 7)); }, 0},
        {"OpenHeightIntMax", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, 0, 0, 3, INT_MAX, 7, 7)); }, 0},
        {"OpenBorderlessIntMax", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(NOBORDER, 0, 0, INT_MAX, INT_MAX, 7, 7)); },
         0},
        {"OpenNegativeSize", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, 0, 0, INT_MIN, -1, 7, 7)); }, 0},
        {"OpenRowMinus65536", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, -65536, 0, 3, 3, 7, 7)); }, 0},
        {"OpenRowIntMin", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, INT_MIN, 0, 3, 3, 7, 7)); }, 0},
        {"OpenCornerWrapsTo3And10", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, -65533, -65526, 3, 3, 7, 7)); }, 0},
        {"OpenRowIntMax", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(0, INT_MAX, INT_MAX, 3, 3, 7, 7)); }, 0},
        {"OpenNegativePage", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(-1, 0, 0, 3, 3, 7, 7)); }, 0},
        {"OpenPageIntMax", kNone,
         [](WINDOW *, MOUSE *) { return opened(wn_open(INT_MAX, 0, 0, 3, 3, 7, 7)); }, 0},
        {"PutsColumnIntMin", kFramed,
         [](WINDOW *w, MOUSE *) -> long { return wn_puts(w, 0, INT_MIN, "x"); }, 0},
        {"PutsColumnMinus10", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // The result is kept before the wn_printf, which is there only to show where the
             // refused call left the position: XY must not land outside the window.
             const int r = wn_puts(w, 0, -10, "abc");
             wn_printf(w, "XY"); // the position is still a sound one
             return r;
         },
         0},
        {"PutsColumnIntMaxWritesNothing", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // A column past the right edge counts as success with nothing to write, hence the
             // expected 1, while the negative columns above expect 0.
             const int r = wn_puts(w, 0, INT_MAX, "x");
             wn_printf(w, "XY");
             return r;
         },
         1},
        {"PutsRowIntMin", kFramed,
         [](WINDOW *w, MOUSE *) -> long { return wn_puts(w, INT_MIN, 0, "x"); }, 0},
        {"PutsRowIntMax", kBare,
         [](WINDOW *w, MOUSE *) -> long { return wn_puts(w, INT_MAX, 0, "x"); }, 0},
        {"PutsRowBelowABorderlessWindow", kBare,
         [](WINDOW *w, MOUSE *) -> long { return wn_puts(w, 4, 0, "below"); }, 0},
        {"PutsNullText", kFramed,
         [](WINDOW *w, MOUSE *) -> long { return wn_puts(w, 0, 0, nullptr); }, 1},
        {"PutsaPutcPutcaExtremes", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // The null text does not decide the result here: PutsNullText expects 1 for one at a
             // sound place, but these rows are out of range and the total must be 0.
             return wn_putsa(w, INT_MAX, INT_MIN, nullptr, 0x70) +
                    wn_putc(w, -1, INT_MAX, INT_MIN) + wn_putca(w, INT_MIN, -1, 'x', INT_MAX);
         },
         0},
        {"DelrowIntMin", kFramed, [](WINDOW *w, MOUSE *) -> long { return wn_delrow(w, INT_MIN); },
         0},
        {"DelrowMinus3", kFramed, [](WINDOW *w, MOUSE *) -> long { return wn_delrow(w, -3); }, 0},
        {"DelrowIntMax", kBare, [](WINDOW *w, MOUSE *) -> long { return wn_delrow(w, INT_MAX); },
         0},
        {"LocateNegativeThenPrintf", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // A refused wn_locate must leave a position that wn_printf can still write from
             // without leaving the window.
             const int r = wn_locate(w, -3, -5);
             wn_printf(w, "XY");
             return r;
         },
         0},
        {"LocateExtremesThenPrintf", kBare,
         [](WINDOW *w, MOUSE *) -> long {
             // The first call has both coordinates out of range, the second only the column, so a
             // sound row alone must not get a position accepted.
             const int r = wn_locate(w, INT_MAX, INT_MIN) + wn_locate(w, 0, INT_MAX);
             // Three backspaces after two characters step back further than the text went, and ten
             // tabs overrun a window 12 columns wide. The last backspace and Z then write from
             // wherever that left the position.
             wn_printf(w, "XY\b\b\b\t\t\t\t\t\t\t\t\t\t\bZ");
             return r;
         },
         0},
        {"GetcaExtremes", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // Interior columns are 0 to 19, so column 20 is the first one outside; on the screen
             // it would be the right frame at column 31.
             return wn_getca(w, INT_MIN, INT_MAX) + wn_getca(w, -1, 0) + wn_getca(w, 0, 20);
         },
         0},
        {"PrintfNullFormat", kFramed,
         [](WINDOW *w, MOUSE *) -> long { return wn_printf(w, nullptr); }, 1},
        {"TitleNull", kFramed,
         [](WINDOW *w, MOUSE *) -> long { return wn_title(w, nullptr) + wn_titlea(w, nullptr, 7); },
         2},
        {"MoveExtremes", kFramed,
         [](WINDOW *w, MOUSE *) {
             // The last move uses -65526, whose low 16 bits are 10. Cut to 16 bits too early, it
             // would look like the sound place 0,10, so the range has to be judged on the full
             // int.
             return opened(wn_move(w, INT_MAX, INT_MIN)) + opened(wn_move(w, -1, 0)) +
                    opened(wn_move(w, 0, -65526));
         },
         0},
        {"NoRowsPrintfPutsTitlePutca", kNoRows,
         [](WINDOW *w, MOUSE *) -> long {
             // The text is printed once before wrapping is turned on and once after, so both ways
             // of reaching a line end are tried in a window without a cell to write.
             wn_printf(w, "hello\nworld");
             wn_wrap(w, 1);
             wn_printf(w, "wrapping\tand\b\ttabs\n\n");
             return wn_puts(w, 0, 0, "abc") + wn_title(w, "T") + wn_putca(w, 0, 0, 'x', 0x70) +
                    wn_delrow(w, 0);
         },
         0},
        {"NoColumnsPrintfPutsTitle", kNoCols,
         [](WINDOW *w, MOUSE *) -> long {
             wn_printf(w, "hello\nworld\b\b");
             // Row 2 is the last of the three rows, so the rows are sound and only the missing
             // columns matter. The title gives the 0 in the expected total of 2.
             return wn_puts(w, 1, 0, "abc") + wn_title(w, "T") + wn_putca(w, 2, 0, 'x', 0x70);
         },
         2}, // wn_puts and wn_putca at column 0 of a row write nothing and succeed
        {"FrameWithoutRowsPrintf", kFramedNoRows,
         [](WINDOW *w, MOUSE *) -> long {
             wn_wrap(w, 1);
             wn_printf(w, "hello\nworld\b\tx");
             // Interior row 0 does not exist here, so writing, deleting and reading it must each
             // be refused for the total to be 0.
             return wn_puts(w, 0, 0, "abc") + wn_delrow(w, 0) + wn_getca(w, 0, 0);
         },
         0},
        {"BorderOnABorderlessWindow", kBare,
         [](WINDOW *w, MOUSE *) -> long { return wn_border(w, 1) + wn_natrib(w, INT_MIN); }, 2},
    };
    return cases;
}

// Screen-layer helpers and the other subsystems.
const std::vector<Case> &other_cases() {
    static const std::vector<Case> cases = {
        {"HlineBlockScrollsOffTheScreen", kNone,
         [](WINDOW *, MOUSE *) -> long {
             // The results of these drawing calls are not looked at. The check is the screen
             // itself: the case has no window, so all 2000 cells must still match the background.
             wns_hline(0, 'x', 7, INT_MAX, INT_MIN, INT_MAX);
             wns_hline(0, 'x', 7, -1, 0, 5);
             wns_block(INT_MIN, 0, INT_MAX, INT_MAX, 0, 0, 1, 7);
             wns_block(0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MAX, 1, 7);
             wns_block(0, INT_MAX, 5, 5, 0, 0, 0, 7);
             wns_scroll(INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 7);
             wns_scroll(1, 0, 0, INT_MIN, INT_MIN, 7);
             wns_scrolldn(INT_MIN, 0, INT_MAX, INT_MAX, INT_MAX, 7);
             // Only four cells long, so a copy sized by the INT_MAX arguments would run far past
             // it and be caught by the sanitizers.
             uint16_t buf[4] = {};
             wns_slotrect(INT_MIN, INT_MAX, INT_MAX, INT_MAX, buf, 99, 1);
             return opened(wns_tmpwin(0, 0, 0, INT_MAX, INT_MAX)) +
                    opened(wns_tmpwin(0, INT_MIN, 0, 1, 1));
         },
         0},
        {"GeometryAndAttributes", kNone,
         [](WINDOW *, MOUSE *) -> long {
             // Refused sizes must leave both globals as they were. The second call pairs a bad row
             // count with a good column count, so neither half may be taken over alone.
             wn_scrsize(INT_MAX, INT_MAX);
             wn_scrsize(-5, 80);
             const int init = wn_initsz(INT_MIN, 80);
             wn_mkatrib(INT_MAX, INT_MAX, INT_MIN, INT_MAX);
             // Each comparison adds 1 if a global has moved from 25 or 80, so the expected 0
             // covers the result of wn_initsz and both sizes together.
             return init + (scr_rows != kRows) + (scr_cols != kCols);
         },
         0},
        {"HelpWindowBeyondTheScreen", kNone,
         [](WINDOW *, MOUSE *) -> long {
             const size_t before = pc::test::heap_in_use();
             // With two frame lines the first size becomes 32767 by 32768, and the second number
             // no longer fits 16 signed bits. The last width gives 79 + 2 = 81 columns, one more
             // than the screen has.
             const int r = wn_hlinit(0, 0, 32765, 32766, 0x17, 0x17, "none") +
                           wn_hlinit(INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0x17, 0x17, nullptr) +
                           wn_hlinit(0, 0, 79, 23, 0x17, 0x17, "none");
             // Heap use is compared after all three set-ups, so memory kept by a refused one adds
             // 1 and fails the case.
             return r + (pc::test::heap_in_use() != before) + wn_help(nullptr);
         },
         0},
        {"MenusOffTheScreen", kNone,
         [](WINDOW *, MOUSE *) -> long {
             static POPMENU pop;
             static PULLMENU pull;
             // Static storage outlives one run of the case, so both menus are cleared before their
             // first entries are filled in.
             std::memset(&pop, 0, sizeof pop);
             std::memset(&pull, 0, sizeof pull);
             pop.rows[0] = {INT16_MIN, INT16_MAX, nullptr, 1};
             pop.rows[1] = {MENU_ENDROW, 0, nullptr, 0};
             pull.items[0] = {0, INT16_MIN, nullptr, 'x', 1, 'A', 1};
             pull.items[1] = {MENU_ENDROW, 0, nullptr, 0, 0, 0, 0};
             // A popup that cannot open must report MENU_ESC, which the comparison turns into 0.
             // The pull-down menu is refused too, and its item calls then get indexes far outside
             // the table.
             return opened(wn_textbox(0, INT_MAX, INT_MIN, 10, 3, 7, 7, &pop)) +
                    (wn_popup(0, INT_MIN, 0, INT_MAX, 3, 7, 7, &pop, 1) != MENU_ESC) +
                    wn_pmopn(0, 0, 0, INT_MAX, INT_MIN, 7, 7, 7, &pull, 1) +
                    wn_pmitem(&pull, INT_MIN, PM_HILITE) + wn_pmitem(&pull, INT_MAX, PM_NORMAL);
         },
         0},
        {"MenuRowsOutsideTheirWindow", kNone,
         [](WINDOW *, MOUSE *) -> long {
             static POPMENU pop;
             std::memset(&pop, 0, sizeof pop);
             pop.rows[0] = {INT16_MIN, INT16_MAX, "far away", 1};
             pop.rows[1] = {-1, -1, nullptr, 2};
             // The box is three rows high, so row 3 is the first one below it, a nearer miss than
             // the 16-bit extremes of the first entry.
             pop.rows[2] = {3, 0, "below", 3};
             pop.rows[3] = {MENU_ENDROW, 0, nullptr, 0};
             WINDOW *w = wn_textbox(0, 5, 10, 20, 3, 7, 7, &pop);
             const long r = opened(w);
             // The case is compared as one without a window, so the box must be closed here,
             // before the test looks at the screen; left open, it would count as changed cells.
             wn_close(w);
             return r;
         },
         1},
        {"FieldsAtHostilePlaces", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             char text[16] = "";
             // The places are bad in row, in column or in both, and the text length is INT_MAX in
             // one call. All five results must add up to 0.
             return wns_gfield(w, INT_MIN, INT_MAX, nullptr, "TTT", '_', 0x70, text, nullptr) +
                    wns_gfield(w, 0, INT_MAX, "p", "TTT", '_', 0x70, text, nullptr) +
                    wns_gfield(w, -1, 0, "p", "TTT", '_', 0x70, text, nullptr) +
                    wn_gtext(FLD_RUN, nullptr, 0, w, 0, 0, nullptr, 0x70, '_', INT_MAX, text,
                             nullptr, nullptr) +
                    wn_dtext(FLD_RUN, nullptr, 0, w, INT_MAX, INT_MIN, nullptr);
         },
         0},
        {"FieldsWithNullTexts", kFramed,
         [](WINDOW *w, MOUSE *) -> long {
             // No keys: each field is left with Esc. Null prompts, texts, helps and
             // error messages are empty ones, or refuse the field.
             int16_t v = 0, m = 0, d = 0, y = 0;
             char text[16] = "";
             // Rows 0 to 4 all exist in this five-row window, so the places are sound and only the
             // null arguments are on trial. The results of the single fields are dropped.
             wn_gint(FLD_RUN, nullptr, 0, w, 0, 0, nullptr, 0x70, '_', &v, 5, 0, 100, nullptr,
                     nullptr, nullptr);
             wn_gdate(FLD_RUN, nullptr, 0, w, 1, 0, nullptr, 0x70, '_', &m, &d, &y, text, nullptr,
                      nullptr);
             wn_gtext(FLD_RUN, nullptr, 0, w, 2, 0, nullptr, 0x70, '_', 5, nullptr, nullptr,
                      nullptr);
             wn_gbool(FLD_RUN, nullptr, 0, w, 3, 0, nullptr, 0x70, '_', &v, text, nullptr, nullptr);
             wn_dtext(FLD_RUN, nullptr, 0, w, 4, 0, nullptr);
             // The same null texts again, this time registered in a form as fields 0 and 1 and run
             // by wn_frmget rather than one at a time.
             WFORM f = wn_frmopn(2);
             wn_gtext(FLD_REGISTER, f, 0, w, 0, 0, nullptr, 0x70, '_', 5, text, nullptr, nullptr);
             wn_dtext(FLD_REGISTER, f, 1, w, 1, 0, nullptr);
             wn_frmget(f);
             // Only the closing of the form is judged: wn_frmcls must give 1, which the
             // subtraction turns into the expected 0.
             return wn_frmcls(f) - 1;
         },
         0},
        {"StringHelpersTakeNull", kNone,
         [](WINDOW *, MOUSE *) -> long {
             char buf[8];
             // Each comparison is 1 when a helper strays from its answer to null: a null pointer
             // back, -1 for not found, 1 from wns_msgline. Centring null text in a buffer must
             // still give the full width, here three spaces.
             return (wns_ljust(nullptr) != nullptr) + (wns_rjust(nullptr) != nullptr) +
                    (wns_trim(nullptr, 3) != nullptr) +
                    (wns_center(nullptr, nullptr, 5) != nullptr) +
                    (std::strcmp(wns_center(nullptr, buf, 3), "   ") != 0) +
                    (wns_instr(nullptr, nullptr, INT_MAX) != -1) +
                    (wns_inchr(nullptr, 'x', INT_MIN) != -1) + (wns_msgline(nullptr) != 1);
         },
         0},
        {"MouseCellsAndRegions", kNone,
         [](WINDOW *, MOUSE *h) -> long {
             mo_cmove(h, INT_MAX, INT_MIN);
             mo_reigon(h, INT_MAX, INT_MIN, INT_MAX, INT_MAX);
             mo_reigon(h, 0, 0, INT_MIN, INT_MIN);
             mo_setptr(h, INT_MAX, INT_MIN);
             // The driver calls take registers: any int is cut to 16 bits.
             mo_ratio(h, 0, 0);
             // Of INT_MIN the low 16 bits are 0 and of INT_MAX they are 0xFFFF, or -1 when signed,
             // so these are the values the registers carry.
             mo_ratio(h, INT_MIN, INT_MAX);
             mo_clim(h, INT_MAX, INT_MIN);
             mo_rlim(h, 1, -1);
             mo_move(h, INT_MIN, INT_MAX);
             mo_pbinfo(h, INT_MAX);
             mo_rbinfo(h, -1);
             mo_scursor(h, INT_MIN, INT_MAX, INT_MIN);
             mo_sgcursor(h, INT_MAX, INT_MIN, nullptr);
             mo_motion(h);
             mo_show(h);
             mo_hide(h);
             // The calls above may have left odd limits and positions, so the region is set to the
             // full screen and the pointer moved inside it before the position is read.
             mo_reigon(h, 0, 0, kCols, kRows);
             mo_cmove(h, 12, 40);
             int16_t state = 0, row = 0, col = 0;
             mo_rcpos(h, &state, &row, &col);
             // Asks only that the reported cell lies on the screen, not that it is exactly 12,40.
             return (row < 0 || row >= kRows || col < 0 || col >= kCols);
         },
         0},
    };
    return cases;
}

std::vector<Case> all_cases() {
    // The table is copied because the second one is appended to it; the static original must stay
    // as it is.
    std::vector<Case> v = window_cases();
    const std::vector<Case> &o = other_cases();
    v.insert(v.end(), o.begin(), o.end());
    return v;
}

// The cells of the screen outside rectangle r (rows top..bottom, columns left..right).
bool outside(int i, int top, int left, int bottom, int right) {
    // Cell 410 is row 5, column 10, the top left corner of kFramed. When bottom is less than top,
    // or right less than left, the test is true for each cell.
    const int row = i / kCols, col = i % kCols;
    return row < top || row > bottom || col < left || col > right;
}

class Hostile : public ::testing::TestWithParam<Case> {
  protected:
    // The order matters: the mouse is attached before mo_reset asks for it, and heap use is read
    // last, so memory taken during set-up is part of the starting figure.
    void SetUp() override {
        pc::test::reset();
        pc::test::attach_mouse();
        mouse = mo_reset();
        base = background();
        paint(base);
        heap_before = pc::test::heap_in_use();
    }
    Screen base;
    MOUSE *mouse = nullptr;
    size_t heap_before = 0;
};

TEST_P(Hostile, RefusedOrClippedAndNothingOutsideChanges) {
    const Case &c = GetParam();
    WINDOW *w = nullptr;
    // These starting values form an empty rectangle, so without a window no cell is exempt from
    // the comparison.
    int top = 0, left = 0, bottom = -1, right = -1; // the window's outer rectangle
    if (c.place.code >= 0) {
        const Place &p = c.place;
        w = wn_open(p.code, p.row, p.col, p.width, p.height, 0x1F, 0x4E);
        ASSERT_NE(w, nullptr);
        // A frame adds one line on each side. For kFramed the bottom is 5 + 5 + 2 - 1 = 11 and the
        // right edge 10 + 20 + 2 - 1 = 31; for kBare they are 17 and 51.
        const int bw = p.code == NOBORDER ? 0 : 2;
        top = p.row;
        left = p.col;
        bottom = p.row + p.height + bw - 1;
        right = p.col + p.width + bw - 1;
    }
    // EXPECT rather than ASSERT, so the screen and heap are still checked, and the windows still
    // closed, after a wrong result.
    EXPECT_EQ(c.call(w, mouse), c.expect);

    // Taken while the window is still open, since closing it could put back cells that the call
    // had wrongly changed.
    const Screen now = pc::test::cells();
    for (int i = 0; i < kRows * kCols; ++i) {
        if (!outside(i, top, left, bottom, right)) continue;
        // ASSERT stops at the first changed cell, which saves up to 2000 messages for one wrong
        // call.
        ASSERT_EQ(now[i], base[i])
            << "cell " << i / kCols << "," << i % kCols << " outside the window changed";
    }
    // Closes whatever is open, including windows the call itself left behind. The ASSERT also ends
    // the loop if a close is refused, as wtop might then stay the same for good.
    while (wtop)
        ASSERT_EQ(wn_close(wtop), 1);
    // Now the cells under the window count as well, so this checks that what was saved when it
    // opened came back whole.
    EXPECT_EQ(pc::test::cells(), base) << "closing every window brings the start screen back";
    EXPECT_EQ(pc::test::heap_in_use(), heap_before) << "near heap not all given back";
}

INSTANTIATE_TEST_SUITE_P(Calls, Hostile, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
