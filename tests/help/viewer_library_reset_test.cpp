// viewer_library_reset_test.cpp: the library's reset leaves nothing of an earlier case
// behind: every layer's state, the public variables and the near heap.
#include <cstring>

#include "winlib/entry.h"
#include "library_reset.h"
#include "winlib/mouse.h"
#include "viewer_fixture.h"
#include "winlib/winlib.h"

namespace {

class LibraryReset : public HelpViewerTest {
  protected:
    // Uses every layer: a 43-row screen, windows with a shadow, a form, a far slot,
    // the help system set up with its tables and file, changed settings, a mouse.
    void use_everything() {
        const std::string text = "%a%\nline one\n*END*\n";
        write_help({{"%a%", after(text, "%a%")}}, text);
        ASSERT_EQ(wn_init(), 1);
        wn_scrsize(43, 80);
        ASSERT_NE(wn_open(SHADOW, 2, 2, 20, 5, 0x1F, 0x1F), nullptr);
        ASSERT_NE(wn_open(0, 10, 10, 30, 8, 0x2F, 0x2F), nullptr);
        ASSERT_NE(wn_frmopn(3), nullptr);
        ASSERT_EQ(wns_fsave(4), 1);
        ASSERT_EQ(wn_hlinit(0, 0, 40, 10, 0x17, 0x17, "t"), 1);
        ASSERT_EQ(wn_help("@"), 1);
        explode_div = 9;
        tick_loops = 77;
        fld_escaped = 1;
        fld_showonly = 1;
        gtext_char = 'Q';
        frm_prompt = "other";
        help_key = KEY_F2;
        direct_video = 0;
        wn_bchars[0] = 'x';
        wn_hlerror = HLERR_KEY_BUF;
        pc::test::attach_mouse();
        ASSERT_NE(mo_reset(), nullptr);
        ASSERT_GT(pc::test::heap_in_use(), 0u);
    }
};

TEST_F(LibraryReset, EveryLayerIsBackAtItsLoadTimeStateAndItsMemoryFreed) {
    use_everything();
    winlib::reset_library();
    EXPECT_EQ(pc::test::heap_in_use(), 0u) << "windows, forms and help buffers are freed";
    EXPECT_EQ(wtop, nullptr);
    EXPECT_EQ(scr_rows, 25);
    EXPECT_EQ(scr_cols, 80);
    EXPECT_EQ(scr_size, 4000);
    EXPECT_EQ(scr_rowlen, 160);
    EXPECT_EQ(scr_chunk, 320);
    EXPECT_EQ(wn_inited, 0);
    EXPECT_EQ(vid_seg, 0);
    EXPECT_EQ(vid_class, 0);
    EXPECT_EQ(mo_present, 0);
    EXPECT_EQ(direct_video, 1);
    EXPECT_EQ(help_key, KEY_F1);
    EXPECT_EQ(wn_bchars[0], 0xC9);
    EXPECT_EQ(explode_div, 5u);
    EXPECT_EQ(tick_loops, 0u);
    EXPECT_EQ(fld_escaped, 0);
    EXPECT_EQ(fld_showonly, 0);
    EXPECT_EQ(gtext_char, 'T');
    EXPECT_STREQ(frm_prompt, "[Press ENTER to Accept, any other key to Edit]");
    EXPECT_EQ(wn_hlerror, 0);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(fsave_ok[slot], 0) << "slot " << slot;
}

TEST_F(LibraryReset, AfterItTheLibraryWorksAsInAFreshProgram) {
    use_everything();
    reset_all();
    // Help is not set up any more, so a topic call does nothing; a fresh set-up works.
    EXPECT_EQ(wn_help("%a%"), 0);
    EXPECT_EQ(wns_frest(4), 0) << "the far slot was emptied";
    ASSERT_EQ(wn_init(), 1);
    EXPECT_EQ(scr_rows, 25);
    WINDOW *w = wn_open(0, 0, 0, 10, 3, 0x1F, 0x1F);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->prev, nullptr) << "the new window is the only one on the stack";
    EXPECT_EQ(wn_close(w), 1);
    EXPECT_EQ(pc::test::heap_in_use(), 0u);
}

} // namespace
