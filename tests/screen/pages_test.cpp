// pages_test.cpp: display pages as the library addresses them directly and as the
// BIOS reads and writes them agree, in every mode of the mode table and at every
// font's row count: page p starts at p x the page size in 0040:004Ch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library_reset.h"
#include "pc_fixture.h"
#include "winlib/screen.h"
#include "pc/video_modes.h"

namespace {

using pc::Adapter;

// Compares two views of video memory, the library's direct transfers and the BIOS cell calls, for
// each adapter, mode and font that all_cases builds. The fixture sets the mode first and the font
// second through int 10h, reads the resulting rows and columns from the BIOS data area and hands
// them to wn_scrsize. The tests then write through one view and read through the other. Tests
// without parameters follow for the VESA calls, the font calls and the resize extension, checked
// by the registers and BIOS data they leave.
struct PageCase {
    Adapter adapter;
    uint16_t mode;
    uint8_t font; // int 10h AX=11xxh subfunction, 0 for the mode's own font
    int rows;     // rows that must result
};

std::vector<PageCase> all_cases() {
    std::vector<PageCase> out;
    const Adapter adapters[] = {Adapter::vga, Adapter::ega, Adapter::cga, Adapter::mono,
                                Adapter::bw};
    for (Adapter a : adapters)
        for (const pc::VideoMode &m : pc::video_modes()) {
            if (!(m.adapters & pc::adapter_bit(a))) continue;
            if (m.pixels != pc::Pixels::text) continue; // graphics modes have no cells
            out.push_back({a, m.number, 0, m.rows});
            const bool ega_class = a == Adapter::vga || a == Adapter::ega || a == Adapter::bw;
            if (!ega_class || m.mono) continue;
            const bool ega = a == Adapter::ega;
            out.push_back({a, m.number, 0x11, ega ? 25 : 28});
            out.push_back({a, m.number, 0x12, ega ? 43 : 50});
            out.push_back({a, m.number, 0x14, 25});
        }
    return out;
}

std::string case_name(const ::testing::TestParamInfo<PageCase> &info) {
    // Indexed by the enum's value, so the order here must match that of Adapter. Mode, font and
    // adapter together keep the test names unique; font 11h appears as font17.
    const char *names[] = {"vga", "ega", "cga", "mono", "bw"};
    const PageCase &c = info.param;
    return std::string(names[int(c.adapter)]) + "_mode" + std::to_string(c.mode) + "_font" +
           std::to_string(c.font);
}

// The registers come in by value: the caller's copy stays as it was, and the answer is only in the
// returned one.
REGS video(uint8_t ah, REGS r = {}) {
    r.h.ah = ah;
    int86(0x10, &r, &r);
    return r;
}

class Pages : public ::testing::TestWithParam<PageCase> {
  protected:
    void SetUp() override {
        const PageCase &c = GetParam();
        pc::test::Options o;
        o.adapter = c.adapter;
        reset_all(o);
        REGS r{};
        // VESA mode numbers do not fit in AL, so they go in BX through AX=4F02h, where 004Fh in AX
        // reports success.
        if (pc::is_vesa_mode(c.mode)) {
            r.x.bx = c.mode;
            r.h.al = 0x02;
            ASSERT_EQ(video(0x4F, r).x.ax, 0x004F);
        } else {
            r.h.al = uint8_t(c.mode);
            video(0x00, r);
        }
        // The font has to come after the mode, because a mode set loads the mode's own font.
        if (c.font) {
            r.h.al = c.font;
            video(0x11, r);
        }
        // The BIOS keeps the last row's number at 0040:0084h, hence the + 1.
        rows_ = peekb(0x40, 0x84) + 1;
        cols_ = peekw(0x40, 0x4A);
        wn_scrsize(rows_, cols_);
    }

    // Pages the BIOS has in this geometry that the library uses too: at most five,
    // and one at B000h (a VGA's mode 7 has eight, the library keeps to the first).
    int pages() const {
        const pc::VideoMode *m = pc::find_mode(GetParam().mode, GetParam().adapter);
        return std::min({pc::pages_for(*m, peekw(0x40, 0x4C)), 5, wns_pages()});
    }

    uint16_t bios_read(int page, int row, int col) {
        REGS r{};
        r.h.bh = uint8_t(page);
        r.h.dh = uint8_t(row);
        r.h.dl = uint8_t(col);
        // Function 08h has no row or column of its own: it reads at the page's cursor, so the
        // cursor moves first. Its AX, attribute over character, equals the cell word in video
        // memory.
        video(0x02, r);
        return video(0x08, r).x.ax;
    }

    void bios_write(int page, int row, int col, uint16_t cell) {
        REGS r{};
        r.h.bh = uint8_t(page);
        r.h.dh = uint8_t(row);
        r.h.dl = uint8_t(col);
        video(0x02, r);
        r.h.al = uint8_t(cell);
        r.h.bl = uint8_t(cell >> 8);
        r.x.cx = 1;
        video(0x09, r);
    }

    int rows_ = 0, cols_ = 0;
};

TEST_P(Pages, TheRowsOfTheModeAndFontReachTheLibrary) {
    EXPECT_EQ(rows_, GetParam().rows);
    EXPECT_EQ(scr_rows, GetParam().rows);
    EXPECT_GE(peekw(0x40, 0x4C), rows_ * cols_ * 2) << "a page holds the whole screen";
    if (GetParam().rows == 25 && cols_ <= 80) {
        // The page size is the screen rounded up: 4000 bytes become 0x1000 and the 2000 of 40
        // columns become 0x0800.
        EXPECT_EQ(peekw(0x40, 0x4C), cols_ == 80 ? 0x1000 : 0x0800);
    }
}

TEST_P(Pages, ADirectWriteIsWhereTheBiosReadsOnEveryPage) {
    direct_video = 1;
    const int spots[][2] = {{0, 0}, {rows_ / 2, cols_ / 2}, {rows_ - 1, cols_ - 1}};
    for (int page = 0; page < pages(); ++page)
        for (const auto &s : spots) {
            // The page changes the attribute and the row changes the character, so pages that
            // overlap show up. Page 2, row 24 gives 0x1F41 + 0x200 + 3 = 0x2144.
            const uint16_t cell = uint16_t(0x1F41 + page * 0x100 + s[0] % 7);
            uint16_t in = cell;
            wns_savres(page, s[0], s[1], 1, s[0], &in, 0);
            ASSERT_EQ(bios_read(page, s[0], s[1]), cell)
                << "page " << page << " row " << s[0] << " col " << s[1];
        }
    // Every page still holds what was written to it: none ran into another.
    for (int page = 0; page < pages(); ++page)
        for (const auto &s : spots)
            ASSERT_EQ(bios_read(page, s[0], s[1]), uint16_t(0x1F41 + page * 0x100 + s[0] % 7))
                << "page " << page << " row " << s[0];
}

TEST_P(Pages, ABiosWriteIsWhereTheLibraryReadsDirectlyOnEveryPage) {
    direct_video = 1;
    for (int page = 0; page < pages(); ++page) {
        const uint16_t cell = uint16_t(0x2E30 + page);
        bios_write(page, rows_ - 1, cols_ - 1, cell);
        // Cleared first, so that a read which moves nothing cannot pass.
        uint16_t out = 0;
        wns_savres(page, rows_ - 1, cols_ - 1, 1, rows_ - 1, &out, 1);
        ASSERT_EQ(out, cell) << "page " << page;
    }
}

// Page 0 is in every mode (the BIOS's cell calls take it without asking the mode
// table); a page past the mode's last is refused: its cells are neither written
// nor read, and no byte of the PC's memory outside the data area changes.
TEST_P(Pages, APagePastTheModesLastIsNeitherWrittenNorRead) {
    const pc::VideoMode *m = pc::find_mode(GetParam().mode, GetParam().adapter);
    ASSERT_NE(m, nullptr);
    const int limit = pc::pages_for(*m, peekw(0x40, 0x4C));
    ASSERT_GE(limit, 1) << "every mode has a page 0";
    bios_write(0, 0, 0, 0x1F30);
    EXPECT_EQ(bios_read(0, 0, 0), 0x1F30);
    if (limit >= PC_MAX_PAGES) return; // BH names no page past the eighth
    const uint8_t *mem = pc::test::machine().mem();
    const std::vector<uint8_t> before(mem, mem + PC_MEMORY_BYTES);
    for (int row : {0, rows_ - 1}) {
        bios_write(limit, row, 0, 0x4E58);
        EXPECT_EQ(bios_read(limit, row, 0), 0) << "row " << row;
    }
    constexpr uint32_t kBda = 0x400, kBdaEnd = 0x500; // the cursor words change
    for (uint32_t a = 0; a < PC_MEMORY_BYTES; ++a) {
        if (a >= kBda && a < kBdaEnd) continue;
        ASSERT_EQ(mem[a], before[a]) << "byte " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Pages, ::testing::ValuesIn(all_cases()), case_name);

TEST(PagesVesa, TheControllerNamesEveryTextModeAndEachModeDescribesItself) {
    reset_all();
    SREGS s{};
    segread(&s);
    s.es = 0x2000;
    REGS r{};
    r.x.ax = 0x4F00;
    r.x.di = 0;
    int86x(0x10, &r, &r, &s);
    ASSERT_EQ(r.x.ax, 0x004F);
    EXPECT_EQ(peekb(0x2000, 0), 'V');
    EXPECT_EQ(peekb(0x2000, 3), 'A');
    const uint16_t list_off = peekw(0x2000, 0x0E), list_seg = peekw(0x2000, 0x10);
    // The list is copied out before the loop, whose mode info calls write to the same buffer at
    // 2000:0000.
    std::vector<uint16_t> listed;
    for (int i = 0; peekw(list_seg, uint16_t(list_off + 2 * i)) != 0xFFFF; ++i)
        listed.push_back(peekw(list_seg, uint16_t(list_off + 2 * i)));
    EXPECT_EQ(listed, (std::vector<uint16_t>{0x108, 0x109, 0x10A, 0x10B, 0x10C}));
    for (uint16_t mode : listed) {
        const pc::VideoMode *m = pc::find_mode(mode, pc::Adapter::vga);
        r = REGS{};
        r.x.ax = 0x4F01;
        r.x.cx = mode;
        int86x(0x10, &r, &r, &s);
        ASSERT_EQ(r.x.ax, 0x004F);
        EXPECT_EQ(peekw(0x2000, 0x12), m->cols) << std::hex << mode;
        EXPECT_EQ(peekw(0x2000, 0x14), m->rows) << std::hex << mode;
        EXPECT_EQ(peekw(0x2000, 0x08), 0xB800);
        r = REGS{};
        r.x.ax = 0x4F02;
        r.x.bx = mode;
        int86x(0x10, &r, &r, &s);
        EXPECT_EQ(r.x.ax, 0x004F);
        r.x.ax = 0x4F03;
        int86x(0x10, &r, &r, &s);
        EXPECT_EQ(r.x.bx, mode);
        EXPECT_EQ(peekw(0x40, 0x4A), m->cols);
        EXPECT_EQ(peekb(0x40, 0x84) + 1, m->rows);
    }
    r = REGS{};
    r.x.ax = 0x4F01;
    r.x.cx = 0x101; // a graphics mode: not ours
    int86x(0x10, &r, &r, &s);
    // AL still says that the function exists; 01 in AH says that this call failed.
    EXPECT_EQ(r.x.ax, 0x014F);
}

TEST(PagesVesa, OnlyTheVgaHasTheExtension) {
    pc::test::Options o;
    o.adapter = pc::Adapter::ega;
    reset_all(o);
    REGS r{};
    r.x.ax = 0x4F02;
    r.x.bx = 0x109;
    int86(0x10, &r, &r);
    EXPECT_NE(r.x.ax, 0x004F);
    EXPECT_EQ(peekw(0x40, 0x4A), 80);
}

TEST(PagesFont, EightByFourteenOnAVgaGivesTwentyEightRows) {
    reset_all();
    REGS r{};
    r.h.al = 0x11;
    video(0x11, r);
    EXPECT_EQ(peekb(0x40, 0x84) + 1, 28);
    EXPECT_EQ(peekw(0x40, 0x85), 14);
    EXPECT_EQ(pc::test::view().rows, 28);
}

TEST(PagesFont, UnemulatedFunctionsAreCountedAndTracedOnce) {
    reset_all();
    const uint32_t before = pc::test::unhandled_video_calls();
    REGS r{};
    video(0x4C, r); // no such function
    video(0x4C, r);
    r.h.al = 0x00; // AH 11h, loading a font of the program's own
    video(0x11, r);
    EXPECT_EQ(pc::test::unhandled_video_calls() - before, 3u);
    EXPECT_EQ(pc::test::view().rows, 25) << "an unemulated call changes nothing";
}

} // namespace

namespace {

TEST(ResizeExtension, AnswersTheSizeAndSetsAScreenOfIt) {
    reset_all();
    pc::test::set_screen(60, 132);
    REGS r{};
    r.x.ax = 0xF000;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.x.ax, 0x00F0) << "the extension is there";
    EXPECT_EQ(r.h.bh, 60) << "without a terminal: the screen's own size";
    EXPECT_EQ(r.h.bl, 132);
    // A mark in the last cell, so the mode set below has something to clear.
    pc::test::set_cell(0, 59, 131, 0x1F41);
    r = REGS{};
    r.x.ax = 0xF001;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.x.ax, 0x00F0);
    EXPECT_EQ(peekw(0x40, 0x4A), 132);
    EXPECT_EQ(peekb(0x40, 0x84) + 1, 60);
    EXPECT_EQ(pc::test::cell(0, 59, 131), 0x0720) << "a mode set clears the screen";
    // The library takes the new geometry as a program at start-up does.
    wn_scrsize(peekb(0x40, 0x84) + 1, peekw(0x40, 0x4A));
    EXPECT_EQ(scr_cols, 132);
}

TEST(ResizeExtension, OnlyOnTheVga) {
    pc::test::Options o;
    o.adapter = pc::Adapter::cga;
    reset_all(o);
    const uint32_t before = pc::test::unhandled_video_calls();
    REGS r{};
    r.x.ax = 0xF000;
    int86(0x10, &r, &r);
    EXPECT_EQ(r.x.ax, 0xF000) << "untouched: no extension";
    EXPECT_EQ(pc::test::unhandled_video_calls() - before, 1u);
}

} // namespace
