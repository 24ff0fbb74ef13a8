// font_test.cpp: the console font of the PNG pictures, read at run time: a font
// named by winlib-shot --font or WINLIB_FONT draws every cell (through its Unicode
// table, or in code page 437 order without one), bad named fonts are refused with
// a message naming the file, and with the system's font folders hidden a program's
// picture gives one message naming the package while the program ends as usual.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "pc/cp437.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;
using pc::term::kVgaPalette;

void put32(std::string &s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

void put_utf8(std::string &s, char32_t c) {
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F)),
            s += char(0x80 | (c & 0x3F));
    }
}

// Scan line y of glyph g in the test fonts: every glyph and line differ.
uint8_t glyph_row(int g, int y) {
    return uint8_t(g * 7 + y * 29 + 1);
}

// A PSF2 font of 256 glyphs 8 x `height`. With a table, glyph g shows code page 437
// character 255 - g, so a picture drawn without the table comes out wrong.
std::string psf2_font(int width, int height, bool table) {
    std::string f = "\x72\xB5\x4A\x86";
    int row_bytes = (width + 7) / 8;
    put32(f, 0), put32(f, 32), put32(f, table ? 1 : 0), put32(f, 256);
    put32(f, uint32_t(row_bytes * height)), put32(f, uint32_t(height)), put32(f, uint32_t(width));
    for (int g = 0; g < 256; ++g)
        for (int y = 0; y < height; ++y)
            for (int b = 0; b < row_bytes; ++b)
                f += char(b == 0 ? glyph_row(g, y) : 0);
    if (table) {
        for (int g = 0; g < 256; ++g) {
            put_utf8(f, pc::kCp437[255 - g]);
            f += '\xFF';
        }
    }
    return f;
}

// A PSF1 font of 256 glyphs 8 x `height`, no table: glyph c is character c.
std::string psf1_font(int height) {
    std::string f = "\x36\x04";
    f += char(0), f += char(height);
    for (int g = 0; g < 256; ++g)
        for (int y = 0; y < height; ++y)
            f += char(glyph_row(g, y));
    return f;
}

struct NamedCase {
    const char *name;
    std::string font;
    int height;
    bool table;
    bool by_option; // --font, else WINLIB_FONT
};

class NamedFont : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedFont, DrawsEveryCellInItsGlyph) {
    const NamedCase &k = GetParam();
    demo::TempDir dir;
    write_file(dir.path() / "font.psf", k.font);
    write_file(dir.path() / "dump", test_dump(25, 3, 3, true, pc::Adapter::vga, 0x2607));
    fs::path out = dir.path() / "s.png";
    std::vector<std::string> args = {"--screen", "1", dir.path() / "dump", out};
    if (k.by_option) {
        args.insert(args.begin(), {"--font", (dir.path() / "font.psf").string()});
        setenv("WINLIB_FONT", "/no/such/font.psf", 1); // the option comes first
    } else {
        setenv("WINLIB_FONT", (dir.path() / "font.psf").c_str(), 1);
    }
    std::string err;
    int status = run_shot(args, &err);
    unsetenv("WINLIB_FONT");
    ASSERT_EQ(status, 0) << err;
    Image img;
    ASSERT_TRUE(decode_png(out, img));
    ASSERT_EQ(img.width, 80 * 8);
    ASSERT_EQ(img.height, 25 * k.height) << "the font's own height on every row";
    int wrong = 0;
    for (int i = 0; i < 25 * 80 && wrong < 5; ++i) {
        int r = i / 80, c = i % 80;
        uint8_t ch = test_char(i), a = test_attr(i);
        int g = k.table ? 255 - ch : ch;
        if (k.table && ch == 0) g = 0; // NUL shows the font's first glyph
        for (int y = 0; y < k.height; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool on = glyph_row(g, y) & (0x80 >> x);
                if (!same(img.at(c * 8 + x, r * k.height + y), kVgaPalette[on ? a & 15 : a >> 4])) {
                    ADD_FAILURE() << "cell " << r << "," << c << " char " << int(ch) << " pixel "
                                  << x << "," << y;
                    ++wrong;
                    y = k.height;
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, NamedFont,
    ::testing::Values(NamedCase{"psf2_table_option", psf2_font(8, 10, true), 10, true, true},
                      NamedCase{"psf2_table_variable", psf2_font(8, 16, true), 16, true, false},
                      NamedCase{"psf1_in_order", psf1_font(8), 8, false, true},
                      NamedCase{"tall_32", psf2_font(8, 32, false), 32, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NamedFont, BadFontsAreRefusedNamingTheFile) {
    const struct {
        const char *name;
        std::string bytes; // empty: no file at all
        const char *says;
    } kBad[] = {
        {"missing", "", "No such file"},
        {"not_a_font", "hello, no font here", "not a PSF font"},
        {"too_wide", psf2_font(16, 16, true), "8 pixels wide"},
        {"too_tall", psf2_font(8, 40, true), "8 pixels wide and 1 to 32 high"},
        {"few_glyphs_no_table", psf2_font(8, 16, false).substr(0, 32 + 16 * 100), "cut short"},
    };
    for (const auto &k : kBad) {
        demo::TempDir dir;
        fs::path font = dir.path() / "bad.psf";
        if (!k.bytes.empty()) write_file(font, k.bytes);
        write_file(dir.path() / "dump", test_dump(25, 0, 0, false));
        std::string err;
        int status =
            run_shot({"--font", font, "--last", dir.path() / "dump", dir.path() / "s.png"}, &err);
        EXPECT_EQ(status, 1) << k.name;
        EXPECT_NE(err.find(font.string()), std::string::npos) << k.name << ": " << err;
        EXPECT_NE(err.find(k.says), std::string::npos) << k.name << ": " << err;
        EXPECT_FALSE(fs::exists(dir.path() / "s.png")) << k.name;
        // HTML needs no font: the same bad font does not stop it.
        EXPECT_EQ(run_shot({"--font", font, "--last", dir.path() / "dump", dir.path() / "s.html"}),
                  0)
            << k.name;
    }
}

// A program run with the system's console font folders hidden behind empty
// mounts (a private mount namespace, so nothing outside the run sees it). The
// program starts a PC of its own, not one of this test process's family.
struct HiddenRun {
    int status = -1;
    std::string err;
};

HiddenRun run_with_fonts_hidden(const fs::path &dir, const std::string &font) {
    write_file(dir / "keys", "!\"/\" \"F\" \"x\"\n"); // the File menu's exit
    std::string env = "WINLIB_DISPLAY=headless WINLIB_KEYS='" + (dir / "keys").string() +
                      "' WINLIB_SHOT='" + (dir / "exit.png").string() + "'";
    if (!font.empty()) env += " WINLIB_FONT='" + font + "'";
    std::string cmd =
        "unshare -m sh -c 'for d in /usr/share/consolefonts /usr/share/kbd/consolefonts; do "
        "[ -d $d ] && { mount -t tmpfs none $d || exit 77; }; done; exec env -u WINLIB_PC_SHM " +
        env + " \"$0\"' '" + demo::show_program("menushow").string() + "' </dev/null 2>'" +
        (dir / "err").string() + "' >/dev/null";
    HiddenRun r;
    int st = system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = read_file(dir / "err");
    return r;
}

TEST(HiddenSystemFonts, OneMessageAndTheProgramEndsAsUsual) {
    if (geteuid() != 0 || system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "hiding the font folders needs root and unshare -m";
    demo::TempDir dir;
    HiddenRun r = run_with_fonts_hidden(dir.path(), "");
    if (r.status == 77) GTEST_SKIP() << "tmpfs cannot be mounted here";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("winlib: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("apt-get install console-data"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("WINLIB_FONT"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "exit.png"));

    // The same run with a font named draws its picture.
    write_file(dir.path() / "font.psf", psf1_font(16));
    r = run_with_fonts_hidden(dir.path(), (dir.path() / "font.psf").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Image img;
    ASSERT_TRUE(decode_png(dir.path() / "exit.png", img));
    EXPECT_EQ(img.height, 25 * 16);
}

} // namespace
