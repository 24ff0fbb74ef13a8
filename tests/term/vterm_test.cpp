// The renderer's bytes fed to libvterm, a terminal emulator of its own: its
// cells (characters, colours, modes) must be the emulated screen's.
#include <gtest/gtest.h>

#include <vterm.h>

#include <random>
#include <string>
#include <vector>

#include "pc/term/colors.h"
#include "pc/cp437.h"
#include "pc/term/pixels_blocks.h"
#include "pc/term/render.h"

namespace {

using namespace pc::term;

constexpr int kRows = 25, kCols = 80;

bool blank_char(uint8_t c) {
    return c == 0x00 || c == 0x20 || c == 0xFF;
}

class Vt {
  public:
    Vt(int rows, int cols) : vt_(vterm_new(rows, cols)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    ~Vt() { vterm_free(vt_); }
    void write(const std::string &s) { vterm_input_write(vt_, s.data(), s.size()); }
    VTermScreenCell cell(int r, int c) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        return cell;
    }
    VTermPos cursor() const {
        VTermPos p;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return p;
    }

  private:
    VTerm *vt_;
    VTermScreen *screen_;
};

// Whether libvterm's colour is the renderer's colour c.
::testing::AssertionResult same_color(const VTermColor &v, Color c, bool fg) {
    if (c == kDefaultColor) {
        bool is_default = fg ? VTERM_COLOR_IS_DEFAULT_FG(&v) : VTERM_COLOR_IS_DEFAULT_BG(&v);
        if (is_default) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected the default colour";
    }
    if (c & kRgbTag) {
        if (VTERM_COLOR_IS_RGB(&v) && v.rgb.red == ((c >> 16) & 0xFF) &&
            v.rgb.green == ((c >> 8) & 0xFF) && v.rgb.blue == (c & 0xFF))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected rgb " << std::hex << (c & 0xFFFFFF);
    }
    if (VTERM_COLOR_IS_INDEXED(&v) && v.indexed.idx == c) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected index " << c << " got "
                                         << (VTERM_COLOR_IS_INDEXED(&v) ? int(v.indexed.idx) : -1);
}

// Compares libvterm's screen with the emulated cells: the character, and the
// pen as far as it shows (a blank shows only its background, underline and reverse).
::testing::AssertionResult screens_match(const Vt &vt, const std::vector<uint16_t> &cells,
                                         const Look &look, int rows = kRows, int cols = kCols) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            uint16_t cell = cells[size_t(r * cols + c)];
            uint8_t ch = uint8_t(cell), a = uint8_t(cell >> 8);
            bool hidden = false;
            Pen pen = pen_for(a, look, &hidden);
            VTermScreenCell v = vt.cell(r, c);
            bool blank = blank_char(ch) || hidden;
            uint32_t want = blank ? 0x20 : uint32_t(pc::kCp437[ch]);
            uint32_t got = v.chars[0] ? v.chars[0] : 0x20;
            auto where = [&] {
                char buf[64];
                std::snprintf(buf, sizeof buf, " at %d,%d (cell %04X)", r, c, cell);
                return std::string(buf);
            };
            if (got != want)
                return ::testing::AssertionFailure()
                       << "char U+" << std::hex << got << " for U+" << want << where();
            if (auto m = same_color(v.bg, pen.bg, false); !m)
                return m << " (background)" << where();
            bool reverse = pen.modes & kReverse;
            if (!blank || reverse)
                if (auto m = same_color(v.fg, pen.fg, true); !m)
                    return m << " (foreground)" << where();
            if (bool(v.attrs.underline) != bool(pen.modes & kUnderline) ||
                bool(v.attrs.reverse) != reverse)
                return ::testing::AssertionFailure() << "underline/reverse" << where();
            if (!blank && (bool(v.attrs.bold) != bool(pen.modes & kBold) ||
                           bool(v.attrs.blink) != bool(pen.modes & kBlink)))
                return ::testing::AssertionFailure() << "bold/blink" << where();
        }
    }
    return ::testing::AssertionSuccess();
}

struct Case {
    const char *name;
    Look look;
};

class VtermRender : public ::testing::TestWithParam<Case> {
  protected:
    VtermRender() : cells(kRows * kCols, 0x0720) {}
    Picture picture() {
        Picture p;
        p.cells = cells.data();
        p.cursor_row = cursor_row, p.cursor_col = cursor_col;
        return p;
    }
    // Renders the cells, feeds libvterm, and returns the bytes.
    std::string show() {
        std::string out;
        renderer.frame(picture(), GetParam().look, out);
        vt.write(out);
        return out;
    }
    void fill_rect(int top, int left, int h, int w, uint16_t cell) {
        for (int r = top; r < top + h && r < kRows; ++r)
            for (int c = left; c < left + w && c < kCols; ++c)
                cells[size_t(r * kCols + c)] = cell;
    }
    std::vector<uint16_t> cells;
    int cursor_row = 0, cursor_col = 0;
    Renderer renderer;
    Vt vt{kRows, kCols};
};

TEST_P(VtermRender, All256CharactersAndAttributes) {
    for (int i = 0; i < 256; ++i) {
        cells[size_t((i / 16) * kCols + i % 16)] = uint16_t(0x0700 | i);         // characters
        cells[size_t((i / 16) * kCols + 20 + i % 16)] = uint16_t(i << 8 | 'X');  // attributes
        cells[size_t((i / 16) * kCols + 40 + i % 16)] = uint16_t(i << 8 | ' ');  // blanks in them
        cells[size_t((i / 16) * kCols + 60 + i % 16)] = uint16_t(i << 8 | 0xDB); // full blocks
    }
    show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
    EXPECT_EQ(show(), "") << "an unchanged screen sends nothing";
}

TEST_P(VtermRender, FramesOfSmallAndLargeChanges) {
    std::mt19937 rng(7);
    auto rnd = [&](int n) { return int(rng() % unsigned(n)); };
    show();
    for (int frame = 0; frame < 60; ++frame) {
        switch (frame % 5) {
        case 0: // a few cells
            for (int i = 0, n = 1 + rnd(4); i < n; ++i)
                cells[size_t(rnd(kRows * kCols))] = uint16_t(rnd(65536));
            break;
        case 1: // a line of text in one attribute
            fill_rect(rnd(kRows), rnd(kCols), 1, 1 + rnd(40),
                      uint16_t(rnd(256) << 8 | ('a' + rnd(26))));
            break;
        case 2: { // a window with a frame, opened over whatever is there
            int top = rnd(20), left = rnd(60), h = 3 + rnd(10), w = 4 + rnd(30);
            uint16_t a = uint16_t(rnd(256) << 8);
            fill_rect(top, left, h, w, a | ' ');
            fill_rect(top, left, 1, w, a | 0xCD);
            fill_rect(top + h - 1, left, 1, w, a | 0xCD);
            fill_rect(top, left, h, 1, a | 0xBA);
            fill_rect(top, left + w - 1, h, 1, a | 0xBA);
            break;
        }
        case 3: // the whole screen changes
            for (auto &c : cells)
                c = uint16_t(rnd(65536));
            break;
        case 4: // blanks and text in a few attributes, as a program clears and writes
            fill_rect(0, 0, kRows, kCols, uint16_t(rnd(8) << 12 | 0x0720));
            for (int i = 0; i < 5; ++i)
                fill_rect(rnd(kRows), rnd(kCols), 1, 10, uint16_t(0x1E41 + i));
            break;
        }
        cursor_row = rnd(kRows + 1), cursor_col = rnd(kCols);
        show();
        ASSERT_TRUE(screens_match(vt, cells, GetParam().look)) << "frame " << frame;
        if (cursor_row < kRows) {
            VTermPos pos = vt.cursor();
            EXPECT_EQ(pos.row, cursor_row) << "frame " << frame;
            EXPECT_EQ(pos.col, cursor_col) << "frame " << frame;
        }
    }
}

TEST_P(VtermRender, RepaintAfterInvalidate) {
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = uint16_t(i * 2654435761u);
    show();
    vt.write("\x1b[0m\x1b[2J\x1b[HGarbage written by someone else");
    renderer.invalidate();
    show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
}

// A renderer for a terminal that repeats characters (CSI n b), as xterm does.
Renderer repeating_renderer() {
    TermCaps caps;
    caps.rep = true;
    return Renderer(caps);
}

TEST_P(VtermRender, RepeatsStopAtColourChangesAndTheRightMargin) {
    renderer = repeating_renderer();
    show();
    // One glyph in two colours side by side: two runs, never one across the change.
    fill_rect(3, 10, 1, 10, 0x1FCD);
    fill_rect(3, 20, 1, 10, 0x4ECD);
    // A run that ends in the last column, with the next row's first cells set
    // apart: the repeat must not wrap onto them.
    fill_rect(5, 60, 1, 20, 0x2EB0);
    fill_rect(6, 0, 1, 3, 0x0741);
    // Blanks in one background, and a run of one glyph broken by another.
    fill_rect(8, 0, 1, 30, 0x3020);
    fill_rect(9, 5, 1, 12, 0x0758);
    cells[size_t(9 * kCols + 10)] = 0x0759;
    std::string out = show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
    EXPECT_NE(out.find("b"), std::string::npos);
    // The same picture again from scratch, and after more frames, stays exact.
    renderer.invalidate();
    show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
    fill_rect(5, 70, 1, 10, 0x1FCD);
    show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
}

TEST_P(VtermRender, RepeatsKeepRandomFramesExact) {
    renderer = repeating_renderer();
    std::mt19937 rng(23);
    auto rnd = [&](int n) { return int(rng() % unsigned(n)); };
    show();
    for (int frame = 0; frame < 80; ++frame) {
        // Runs of a few glyphs in a few attributes, often touching the right edge.
        for (int i = 0, n = 1 + rnd(6); i < n; ++i) {
            int left = rnd(3) ? rnd(kCols) : kCols - 1 - rnd(12);
            uint16_t glyph = uint16_t("\xB0\xCD\x20XA\xDB"[rnd(6)] & 0xFF);
            fill_rect(rnd(kRows), left, 1 + rnd(3), 1 + rnd(30),
                      uint16_t(rnd(4) << 12 | 0x0700 | glyph));
        }
        show();
        ASSERT_TRUE(screens_match(vt, cells, GetParam().look)) << "frame " << frame;
    }
}

// A framed window opened over the screen: its frame is written in one colour
// change and its inside in one more, not two changes a row.
TEST_P(VtermRender, AWindowTakesOneColourChangePerPen) {
    show();
    fill_rect(4, 10, 8, 30, 0x1FCD); // frame colour, then the inside over it
    fill_rect(5, 11, 6, 28, 0x3020);
    fill_rect(6, 13, 1, 5, 0x3041);
    std::string out = show();
    EXPECT_TRUE(screens_match(vt, cells, GetParam().look));
    size_t changes = 0;
    for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        size_t end = out.find_first_not_of("0123456789;:", at + 2);
        if (end != std::string::npos && out[end] == 'm') ++changes;
    }
    EXPECT_LE(changes, 3u) << ::testing::PrintToString(out);
}

const Case kCases[] = {
    {"truecolor", {ColorMode::TrueColor, false, false}},
    {"palette256", {ColorMode::Palette256, false, false}},
    {"ansi16", {ColorMode::Ansi16, false, false}},
    {"ansi16_bright_background", {ColorMode::Ansi16, true, false}},
    {"truecolor_bright_background", {ColorMode::TrueColor, true, false}},
    {"terminal16", {ColorMode::Terminal16, false, false}},
    {"monochrome_adapter", {ColorMode::TrueColor, false, true}},
    {"mono_terminal", {ColorMode::Mono, false, false}},
};
INSTANTIATE_TEST_SUITE_P(Looks, VtermRender, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A terminal larger than the screen shows the border colour around the
// picture; a smaller one what fits and a notice on its last line.
TEST(VtermGeometry, LargerTerminalShowsBorderAndSmallerOneANotice) {
    std::vector<uint16_t> cells(kRows * kCols, 0x1F41);
    Look look{ColorMode::Ansi16, false, false};
    Picture p;
    p.cells = cells.data();
    p.border = 4; // red
    {
        Vt vt(30, 100);
        Renderer r;
        r.resize(30, 100);
        std::string out;
        r.frame(p, look, out);
        vt.write(out);
        EXPECT_TRUE(screens_match(vt, cells, look));
        for (auto [row, col] : {std::pair{0, 80}, {24, 99}, {25, 0}, {29, 99}}) {
            VTermScreenCell c = vt.cell(row, col);
            EXPECT_TRUE(same_color(c.bg, 1, false)) << row << "," << col; // ANSI red
        }
    }
    {
        Vt vt(20, 60);
        Renderer r;
        r.resize(20, 60);
        std::string out;
        r.frame(p, look, out);
        vt.write(out);
        EXPECT_TRUE(screens_match(vt, cells, look, 19, 60));
        std::string notice;
        for (int c = 0; c < 60; ++c)
            notice += char(vt.cell(19, c).chars[0] ? vt.cell(19, c).chars[0] : ' ');
        EXPECT_EQ(notice.substr(0, 41), "winlib: the screen needs 80x25, the termi");
    }
}

// ---- Graphics screens as half blocks ----

// A 320 x 200 frame: palette entry 1 pure red, 2 pure blue, 3 white; the left
// half red, the right half blue.
pc::PixelFrame halves() {
    pc::PixelFrame f;
    f.width = 320, f.height = 200, f.mode = 0x13;
    f.pixels.assign(320 * 200, 0);
    f.rgb[3] = 255, f.rgb[8] = 255, f.rgb[9] = f.rgb[10] = f.rgb[11] = 255;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            f.pixels[size_t(y * 320 + x)] = x < 160 ? 1 : 2;
    return f;
}

constexpr Color rgb(int r, int g, int b) {
    return kRgbTag | Color(r) << 16 | Color(g) << 8 | Color(b);
}

TEST(BlockPictures, HalfBlocksInTheAveragedColours) {
    int rows = 0, cols = 0;
    block_area(kRows, kCols, rows, cols);
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(cols, 66); // 4:3 of 50 pixel rows
    BlockRenderer br;
    br.resize(kRows, kCols);
    pc::PixelFrame f = halves();
    f.pixels[0] = 3; // one white pixel in the first cell's upper half
    std::string out;
    br.frame(f, ColorMode::TrueColor, out);
    Vt vt(kRows, kCols);
    vt.write(out);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell v = vt.cell(r, c);
            ASSERT_EQ(v.chars[0], 0x2580u) << r << "," << c;
            const Color want = c < cols / 2 ? rgb(255, 0, 0) : rgb(0, 0, 255);
            if (r == 0 && c == 0) continue;
            ASSERT_TRUE(same_color(v.fg, want, true)) << r << "," << c;
            ASSERT_TRUE(same_color(v.bg, want, false)) << r << "," << c;
        }
    // The first cell's upper half averages its 4 x 4 pixels: one white among red ones.
    VTermScreenCell first = vt.cell(0, 0);
    EXPECT_TRUE(same_color(first.fg, rgb(255, 255 / 16, 255 / 16), true));
    EXPECT_TRUE(same_color(first.bg, rgb(255, 0, 0), false));
    // Right of the picture the terminal stays blank.
    EXPECT_EQ(vt.cell(0, 70).chars[0], 0u);
}

TEST(BlockPictures, OnlyChangedCellsAreSentAgain) {
    BlockRenderer br;
    br.resize(kRows, kCols);
    pc::PixelFrame f = halves();
    std::string first, same, change;
    br.frame(f, ColorMode::TrueColor, first);
    br.frame(f, ColorMode::TrueColor, same);
    EXPECT_EQ(same, "") << "nothing changed, nothing sent";
    for (int y = 100; y < 108; ++y) // row 12's lower half and row 13's upper, at column 33
        for (int x = 160; x < 170; ++x)
            f.pixels[size_t(y * 320 + x)] = 3;
    br.frame(f, ColorMode::TrueColor, change);
    EXPECT_GT(first.size(), 20 * change.size());
    Vt vt(kRows, kCols);
    vt.write(first);
    vt.write(change);
    EXPECT_TRUE(same_color(vt.cell(12, 33).bg, rgb(255, 255, 255), false));
    EXPECT_TRUE(same_color(vt.cell(13, 33).fg, rgb(255, 255, 255), true));
    EXPECT_TRUE(same_color(vt.cell(12, 33).fg, rgb(0, 0, 255), true));
    EXPECT_TRUE(same_color(vt.cell(13, 33).bg, rgb(0, 0, 255), false));
    // A resize repaints it all.
    br.resize(kRows, kCols);
    std::string again;
    br.frame(f, ColorMode::TrueColor, again);
    EXPECT_GT(again.size(), first.size() / 2);
}

TEST(BlockPictures, FewerColoursAreTheNearest) {
    BlockRenderer br;
    br.resize(kRows, kCols);
    std::string out;
    br.frame(halves(), ColorMode::Palette256, out);
    Vt vt(kRows, kCols);
    vt.write(out);
    EXPECT_TRUE(same_color(vt.cell(3, 3).fg, nearest_256({255, 0, 0}), true));
    BlockRenderer b16;
    b16.resize(kRows, kCols);
    out.clear();
    b16.frame(halves(), ColorMode::Ansi16, out);
    Vt vt16(kRows, kCols);
    vt16.write(out);
    EXPECT_TRUE(same_color(vt16.cell(3, 60).fg, pc_color(1, ColorMode::Ansi16), true)); // blue
}

} // namespace
