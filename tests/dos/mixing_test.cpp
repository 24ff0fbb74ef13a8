// mixing_test.cpp: the runtime beside the library's own windows: a wn_open
// window and conio output share the screen and the BIOS cursor.
#include "dos_fixture.h"
#include "winlib/winlib.h"
// After the library's headers: the DOS keywords mean nothing from here on.
#include <conio.h>

using namespace pc::test;

namespace {

class Mixing : public DosTest {};

TEST_F(Mixing, WnOpenWindowAndCprintfCoexist) {
    textattr(0x1E);
    cprintf("conio before");
    ASSERT_EQ(wn_init(), 1);
    WINDOW *w = wn_open(0, 5, 10, 30, 6, wn_mkatrib(1, 7, 0, 0), wn_mkatrib(1, 6, 0, 0));
    ASSERT_NE(w, nullptr);
    wn_puts(w, 0, 0, "window text");
    gotoxy(1, 20);
    cprintf("conio while open");
    gotoxy(12, 7); // over the window: conio writes where it is told
    textattr(0x4F);
    cputs("X");
    EXPECT_EQ(row_chars(0, 0, 12), "conio before");
    EXPECT_EQ(row_chars(6, 11, 1), "X");
    EXPECT_EQ(attr(6, 11), 0x4F);
    EXPECT_EQ(row_chars(6, 12, 10), "indow text");
    EXPECT_EQ(row_chars(19, 0, 16), "conio while open");
    EXPECT_EQ(attr(19, 0), 0x1E);
    wn_close(w); // the picture under the window comes back; the rest stays
    EXPECT_EQ(row_chars(6, 11, 11), "           ");
    EXPECT_EQ(row_chars(0, 0, 12), "conio before");
    EXPECT_EQ(row_chars(19, 0, 16), "conio while open");
    wn_exit();
}

} // namespace
