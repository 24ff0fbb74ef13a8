// psf_test.cpp: the PSF reader: version 1 and 2 fonts, plain and gzip-compressed,
// their Unicode tables (sequences skipped), and broken fonts refused.
#include <gtest/gtest.h>

#include <zlib.h>

#include "picture_support.h"
#include "pc/picture/psf_font.h"

namespace {

using pc::picture::PsfFont;
using pc::picture::read_psf;

void put32(std::string &s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// A PSF2 font of two 10 x 3 glyphs (two bytes a row): glyph 0 has its top left
// pixel set, glyph 1 its bottom right; glyph 0 shows 'A' and, in a sequence, "e"
// with a combining accent; glyph 1 shows 'B' and U+2554.
std::string psf2_font() {
    std::string f = "\x72\xB5\x4A\x86";
    put32(f, 0), put32(f, 32), put32(f, 1), put32(f, 2), put32(f, 6), put32(f, 3), put32(f, 10);
    f += std::string("\x80\x00\x00\x00\x00\x00", 6);
    f += std::string("\x00\x00\x00\x00\x00\x40", 6);
    f += "A\xFE"
         "e\xCC\x81\xFF";
    f += "B\xE2\x95\x94\xFF";
    return f;
}

std::string gzip(const std::string &plain) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(plain.size() + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.data()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

bool read(const std::string &bytes, PsfFont &f, std::string &error) {
    return read_psf(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), f, error);
}

TEST(Psf, Version2PlainAndCompressed) {
    for (const std::string &bytes : {psf2_font(), gzip(psf2_font())}) {
        PsfFont f;
        std::string error;
        ASSERT_TRUE(read(bytes, f, error)) << error;
        EXPECT_EQ(f.width, 10);
        EXPECT_EQ(f.height, 3);
        EXPECT_EQ(f.glyph_count, 2);
        EXPECT_TRUE(f.pixel(0, 0, 0));
        EXPECT_FALSE(f.pixel(0, 1, 0));
        EXPECT_TRUE(f.pixel(1, 9, 2));
        EXPECT_FALSE(f.pixel(1, 8, 2));
        EXPECT_EQ(f.glyph_of.at(U'A'), 0);
        EXPECT_EQ(f.glyph_of.at(U'B'), 1);
        EXPECT_EQ(f.glyph_of.at(U'\u2554'), 1);
        EXPECT_EQ(f.glyph_of.count(U'e'), 0u) << "a sequence names no single character";
    }
}

TEST(Psf, FontsOfTheFontPackages) {
    // The VGA font with its Unicode table, and a console-setup font in version 2.
    const struct {
        const char *file;
        int width, height, glyphs;
    } kFonts[] = {{"default8x16.psf.gz", 8, 16, 256}, {"Lat15-Terminus32x16.psf.gz", 16, 32, 256}};
    for (auto k : kFonts) {
        std::string bytes = read_file(std::string(FONT_DIR) + "/" + k.file);
        if (bytes.empty()) continue; // console-setup's fonts may be absent
        PsfFont f;
        std::string error;
        ASSERT_TRUE(read(bytes, f, error)) << k.file << ": " << error;
        EXPECT_EQ(f.width, k.width) << k.file;
        EXPECT_EQ(f.height, k.height) << k.file;
        EXPECT_GE(f.glyph_count, k.glyphs) << k.file;
        EXPECT_TRUE(f.glyph_of.count(U'A')) << k.file;
        EXPECT_TRUE(f.glyph_of.count(U'\u2554')) << k.file;
    }
}

TEST(Psf, BrokenFontsAreRefused) {
    std::string good = psf2_font();
    std::string zero_height = good;
    zero_height[24] = 0;
    std::string huge_glyph = good;
    huge_glyph[28] = char(200);
    const struct {
        const char *name;
        std::string bytes;
        const char *says;
    } kBad[] = {
        {"empty", "", "not a PSF font"},
        {"text", "hello world, no font here", "not a PSF font"},
        {"cut_bitmaps", good.substr(0, 36), "cut short"},
        {"cut_psf1", std::string("\x36\x04\x00\x10", 4) + std::string(100, '\0'), "cut short"},
        {"zero_height", zero_height, "not sensible"},
        {"huge_glyph", huge_glyph, "not sensible"},
        {"corrupt_gzip", gzip(good).substr(0, 12), "corrupt"},
    };
    for (const auto &k : kBad) {
        PsfFont f;
        std::string error;
        EXPECT_FALSE(read(k.bytes, f, error)) << k.name;
        EXPECT_NE(error.find(k.says), std::string::npos) << k.name << ": " << error;
    }
}

} // namespace
