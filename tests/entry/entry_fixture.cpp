// entry_fixture.cpp: the test window, the key-read record and the screen readers.
#include "entry_fixture.h"

#include "pc/host/pctest.h"

namespace {
// Keeps a picture of the screen for each key the library asks for, so a test can check a moment of
// the run after it has ended. The wrapped wns_getkey appends to g_reads, calls the hook with the
// new index and then takes the key from the real function. SetUp empties both before the window
// opens, so no reads carry over from an earlier test.
std::vector<KeyRead> g_reads;
std::function<void(size_t)> g_hook;

constexpr int SCREEN_ROWS = 25, SCREEN_COLS = 80;

std::string row_chars(int row) {
    std::string s;
    for (int c = 0; c < SCREEN_COLS; ++c)
        s += static_cast<char>(pc::test::chr(row, c));
    return s;
}
} // namespace

extern "C" int __real_wns_getkey(void);
extern "C" int __wrap_wns_getkey(void) {
    const pc::ScreenView v = pc::test::view();
    KeyRead r{v.cursor_start,
              v.cursor_end,
              pc::test::cursor_row(0),
              pc::test::cursor_col(0),
              row_chars(SCREEN_ROWS - 1),
              pc::test::attr(SCREEN_ROWS - 1, 0),
              {}};
    for (int row = 0; row < SCREEN_ROWS; ++row)
        r.screen += row_chars(row);
    g_reads.push_back(r);
    // The record is stored before the hook runs, so what the hook draws can first appear in the
    // next record.
    if (g_hook) g_hook(g_reads.size() - 1);
    return __real_wns_getkey();
}

std::vector<KeyRead> &reads() {
    return g_reads;
}
void on_read(std::function<void(size_t)> hook) {
    g_hook = std::move(hook);
}

void EntryTest::SetUp() {
    PcTest::SetUp();
    g_reads.clear();
    g_hook = nullptr;
    win = wn_open(0, WIN_ROW, WIN_COL, WIN_WIDTH, WIN_HEIGHT, WIN_ATRIB, WIN_BATRIB);
    ASSERT_NE(win, nullptr);
}

void EntryTest::TearDown() {
    g_hook = nullptr;
}

void EntryTest::keys(std::string_view script) {
    ASSERT_EQ(pc::test::set_script(script), "");
}

// The added 1 steps over the border: interior (0, 0) is screen row 4, column 5.
std::string EntryTest::shown(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(pc::test::chr(WIN_ROW + 1 + row, WIN_COL + 1 + col + i));
    return s;
}

int EntryTest::attr_at(int row, int col) {
    return pc::test::attr(WIN_ROW + 1 + row, WIN_COL + 1 + col);
}

uint32_t EntryTest::bells() {
    return pc::test::bells();
}
int EntryTest::shape_start() {
    return pc::test::view().cursor_start;
}
int EntryTest::shape_end() {
    return pc::test::view().cursor_end;
}
