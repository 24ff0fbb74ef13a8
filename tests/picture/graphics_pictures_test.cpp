// graphics_pictures_test.cpp: pictures of graphics screens: a mode 13h program's
// exit picture (WINLIB_SHOT) decoded pixel by pixel against what it wrote, its
// dump's graphics screen drawn again by winlib-shot at scales 1 and 3, and dumps
// whose graphics blocks are broken refused with the line named.
#include <gtest/gtest.h>

#include <cstdlib>

#include "picture_support.h"
#include "pc/rom_font.h"
#include "showrun.h"

namespace fs = std::filesystem;

// The 16 colours' numbers.
enum { BLUE_ = 1, RED_ = 4, LIGHTGREEN_ = 10, LIGHTCYAN_ = 11, YELLOW_ = 14, WHITE_ = 15 };
using pictest::Image;

namespace {

// What mode13_program writes and loads: the index of each pixel and each
// entry's colour, as 8-bit values of the 6-bit DAC.
int index_at(int x, int y) {
    return (x / 8 + y * 7) & 0xFF;
}
pc::term::Rgb entry_colour(int i) {
    auto eight = [](int v) { return uint8_t(v * 255 / 63); };
    return {eight(i & 63), eight(i >> 2), eight(63 - (i & 63))};
}

// Pixels of `img` (drawn at `scale`) that are not the program's colour.
int wrong_pixels(const Image &img, int scale) {
    int wrong = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!pictest::same(img.at(x, y), entry_colour(index_at(x / scale, y / scale)))) ++wrong;
    return wrong;
}

struct Mode13Run {
    demo::TempDir dir;
    demo::RunResult result;
    fs::path shot() const { return dir.path() / "exit.png"; }
    fs::path dump() const { return dir.path() / "dump"; }
    void keep_dump() const { pictest::write_file(dump(), result.dump); }
};

void run_mode13(Mode13Run &run) {
    setenv("WINLIB_SHOT", run.shot().c_str(), 1);
    demo::RunOptions o;
    o.keys = "Enter";
    o.cwd = run.dir.path();
    run.result = demo::run_headless(MODE13_PROGRAM, o);
    unsetenv("WINLIB_SHOT");
}

TEST(GraphicsPictures, Mode13ExitPictureHasEachPixelsPaletteColour) {
    Mode13Run run;
    run_mode13(run);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    Image img;
    ASSERT_TRUE(pictest::decode_png(run.shot(), img));
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 200);
    EXPECT_EQ(wrong_pixels(img, 1), 0);
}

TEST(GraphicsPictures, TheDumpsGraphicsScreenDrawsTheSamePixels) {
    Mode13Run run;
    run_mode13(run);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // The dump holds the waiting screen and the exit screen, both in pixels.
    const std::string &dump = run.result.dump;
    run.keep_dump();
    EXPECT_NE(dump.find("=== 1 key cursor=0,0 pixels=320x200 mode=0x13\n--- palette\n"),
              std::string::npos);
    EXPECT_NE(dump.find("=== 2 exit"), std::string::npos);
    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        const fs::path out = run.dir.path() / ("again" + std::to_string(scale) + ".png");
        std::string err;
        ASSERT_EQ(
            pictest::run_shot({"--last", "--scale", std::to_string(scale), run.dump(), out}, &err),
            0)
            << err;
        Image img;
        ASSERT_TRUE(pictest::decode_png(out, img));
        ASSERT_EQ(img.width, 320 * scale);
        ASSERT_EQ(img.height, 200 * scale);
        EXPECT_EQ(wrong_pixels(img, scale), 0);
    }
    // The HTML and SVG pictures carry the same PNG inside.
    std::string err;
    ASSERT_EQ(pictest::run_shot({"--last", run.dump(), run.dir.path() / "s.svg"}, &err), 0) << err;
    EXPECT_NE(read_file(run.dir.path() / "s.svg").find("data:image/png;base64,iVBOR"),
              std::string::npos);
}

// A small graphics screen in dump text, with `pixels` as its rows.
std::string graphics_dump(const std::string &rows, const std::string &palette_line = "") {
    std::string line = "000000";
    for (int i = 1; i < 16; ++i)
        line += " 0000AA";
    std::string text = "=== 1 exit cursor=0,0 pixels=4x2 mode=0x13\n--- palette\n";
    for (int r = 0; r < 16; ++r)
        text += (r == 3 && !palette_line.empty() ? palette_line : line) + "\n";
    return text + "--- pixels\n" + rows;
}

struct BadDump {
    const char *name;
    std::string text;
    const char *says;
};

TEST(GraphicsPictures, BrokenGraphicsScreensAreRefused) {
    const BadDump cases[] = {
        {"too few pixels in a row", graphics_dump("00*3\n01*4\n"), "line 20: not a row of 4"},
        {"too many pixels in a row", graphics_dump("00*4\n01*5\n"), "line 21: not a row of 4"},
        {"a run of none", graphics_dump("00*0 00*4\n01*4\n"), "line 20: not a row"},
        {"not hex", graphics_dump("0G*4\n01*4\n"), "line 20: not a row"},
        {"rows cut short", graphics_dump("00*4\n"), "the pixels are cut short"},
        {"a palette line short", graphics_dump("00*4\n00*4\n", "000000"), "line 6: not a palette"},
        {"an impossible size", "=== 1 exit cursor=0,0 pixels=99999x2 mode=0x13\n--- palette\n",
         "impossible size"},
        {"no palette", "=== 1 exit cursor=0,0 pixels=4x2 mode=0x13\n--- pixels\n",
         "without its \"--- palette\""},
        {"a huge run count", graphics_dump("00*99999999999999999999\n00*4\n"), "not a row"},
    };
    for (const BadDump &c : cases) {
        SCOPED_TRACE(c.name);
        demo::TempDir dir;
        pictest::write_file(dir.path() / "dump", c.text);
        std::string err;
        EXPECT_EQ(pictest::run_shot({dir.path() / "dump", dir.path() / "out.png"}, &err), 1);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir.path() / "out.png"));
        EXPECT_FALSE(fs::exists(dir.path() / "out-1.png"));
    }
    // The same shape whole is a picture.
    demo::TempDir dir;
    pictest::write_file(dir.path() / "dump", graphics_dump("00 01*2 00\n01*4\n"));
    std::string err;
    ASSERT_EQ(pictest::run_shot({"--last", dir.path() / "dump", dir.path() / "ok.png"}, &err), 0)
        << err;
    Image img;
    ASSERT_TRUE(pictest::decode_png(dir.path() / "ok.png", img));
    EXPECT_TRUE(pictest::same(img.at(0, 0), {0, 0, 0}));
    EXPECT_TRUE(pictest::same(img.at(1, 0), {0, 0, 0xAA}));
    EXPECT_TRUE(pictest::same(img.at(3, 0), {0, 0, 0}));
    EXPECT_TRUE(pictest::same(img.at(0, 1), {0, 0, 0xAA}));
}

} // namespace

namespace {

// The VGA's 16 colours as the picture shows them.
pc::term::Rgb vga(int c) {
    return pc::term::kVgaPalette[c];
}

TEST(GraphicsPictures, AGraphicsLibraryProgramsPicture) {
    demo::TempDir dir;
    demo::RunOptions o;
    o.keys = "Enter Enter";
    o.cwd = dir.path();
    demo::RunResult r = demo::run_headless(GRAPHLIB_PROGRAM, o);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // The screen at the first key wait is the graphics screen; closegraph brought
    // the text screen back, blank (what the program prints goes to its redirected
    // standard output here).
    ASSERT_NE(r.dump.find("=== 1 key cursor=0,0 pixels=640x480 mode=0x12"), std::string::npos);
    ASSERT_EQ(r.screens.size(), 2u);
    EXPECT_EQ(r.screens[0].why, "key");
    EXPECT_EQ(r.out, "Back in text mode\n");
    for (const std::string &row : r.screens[0].chars)
        EXPECT_EQ(row, std::string(80, ' '));
    EXPECT_EQ(r.screens[0].attrs[0][0], 0x07);
    pictest::write_file(dir.path() / "dump", r.dump);
    std::string err;
    ASSERT_EQ(pictest::run_shot({"--screen", "1", dir.path() / "dump", dir.path() / "g.png"}, &err),
              0)
        << err;
    Image img;
    ASSERT_TRUE(pictest::decode_png(dir.path() / "g.png", img));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    struct Spot {
        const char *what;
        int x, y, colour;
    };
    const Spot spots[] = {
        {"background", 5, 5, BLUE_},
        {"background inside the rectangle", 120, 70, BLUE_},
        {"rectangle's top left", 20, 20, YELLOW_},
        {"rectangle's bottom right", 220, 120, YELLOW_},
        {"rectangle's left side", 20, 70, YELLOW_},
        {"just outside the rectangle", 19, 70, BLUE_},
        {"line's first end", 0, 479, LIGHTGREEN_},
        {"line's last end", 639, 300, LIGHTGREEN_},
        {"bar's corner", 300, 50, RED_},
        {"bar's middle", 350, 100, RED_},
        {"bar's far corner", 400, 150, RED_},
        {"past the bar", 401, 100, BLUE_},
        {"circle's right", 560, 300, WHITE_},
        {"circle's left", 440, 300, WHITE_},
        {"circle's top", 500, 240, WHITE_},
        {"circle's bottom", 500, 360, WHITE_},
        {"circle's centre", 500, 300, BLUE_},
    };
    for (const Spot &s : spots)
        EXPECT_TRUE(pictest::same(img.at(s.x, s.y), vga(s.colour))) << s.what;
    // The text: each cell of "Hello, graphics" has the 8x8 glyph's pixels in light
    // cyan and the rest blue.
    const char *text = "Hello, graphics";
    int wrong = 0, lit = 0;
    for (int i = 0; text[i]; ++i) {
        const uint8_t *glyph = pc::rom_font::glyphs(8) + size_t(uint8_t(text[i])) * 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool on = glyph[y] & (0x80 >> x);
                lit += on;
                if (!pictest::same(img.at(40 + 8 * i + x, 200 + y), vga(on ? LIGHTCYAN_ : BLUE_)))
                    ++wrong;
            }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 100);
}

} // namespace

#ifdef DOSDRAW_PROGRAM
namespace {

// The sample's chart: the picture key typed ahead takes the graphics screen while
// the ball bounces (the program never waits for a key there), Enter ends it.
TEST(GraphicsPictures, TheChartSampleWhileItsBallMoves) {
    demo::TempDir dir;
    setenv("WINLIB_SHOT_KEY", "F12", 1);
    setenv("WINLIB_SHOT", (dir.path() / "chart.png").c_str(), 1);
    demo::RunOptions o;
    o.keys = "!F12 !Enter";
    o.cwd = dir.path();
    demo::RunResult r = demo::run_headless(DOSDRAW_PROGRAM, o);
    unsetenv("WINLIB_SHOT_KEY");
    unsetenv("WINLIB_SHOT");
    ASSERT_EQ(r.status, 0) << r.err;
    Image img;
    ASSERT_TRUE(pictest::decode_png(dir.path() / "chart-1.png", img));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    EXPECT_TRUE(pictest::same(img.at(70, 430), vga(9)));       // January's bar, light blue
    EXPECT_TRUE(pictest::same(img.at(60, 200), vga(WHITE_)));  // the y axis
    EXPECT_TRUE(pictest::same(img.at(20, 300), vga(0)));       // the black background
    EXPECT_TRUE(pictest::same(img.at(89, 128), vga(YELLOW_))); // the ball where it starts
    // The exit screen is text again (closegraph).
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(r.screens.back().why, "exit");
}

} // namespace
#endif
