// vga_font.cpp: the code page 437 glyph sets built from the embedded console
// fonts: the 8 x 16 font carries a Unicode table and is looked up through it;
// the 8 x 14 and 8 x 8 fonts are laid out in code page 865, which differs from
// 437 in three places, taken from the code page 850 font of the same size.
#include "pc/picture/vga_font.h"

#include <cstring>
#include <memory>

#include "pc/cp437.h"
#include "pc/picture/font_data.h"
#include "pc/picture/psf_font.h"

namespace pc::picture {
namespace {

// Code page 437 place <- place in the code page 850 font (cent, yen, right guillemet).
struct Borrowed {
    uint8_t code, from;
};
constexpr Borrowed kFrom850[] = {{0x9B, 0xBD}, {0x9D, 0xBE}, {0xAF, 0xAF}};

bool load(const EmbeddedFont &f, PsfFont &font, std::string &error) {
    if (!read_psf(f.data, f.size, font, error)) {
        error = std::string("built-in font ") + f.name + ": " + error;
        return false;
    }
    return true;
}

void copy_glyph(GlyphSet &set, int code, const PsfFont &font, int glyph) {
    for (int y = 0; y < set.height; ++y)
        set.rows[code][y] = font.bitmaps[size_t(glyph) * font.bytes_per_glyph + size_t(y)];
}

bool build_unicode(GlyphSet &set, const EmbeddedFont &f, std::string &error) {
    PsfFont font;
    if (!load(f, font, error)) return false;
    for (int c = 0; c < 256; ++c) {
        auto it = font.glyph_of.find(kCp437[c]);
        int g = c == 0 ? 0 : it != font.glyph_of.end() ? it->second : -1;
        if (g < 0 || g >= font.glyph_count) {
            error = std::string("built-in font ") + f.name + " lacks a glyph of code page 437";
            return false;
        }
        copy_glyph(set, c, font, g);
    }
    return true;
}

bool build_865(GlyphSet &set, const EmbeddedFont &f865, const EmbeddedFont &f850,
               std::string &error) {
    PsfFont base, other;
    if (!load(f865, base, error) || !load(f850, other, error)) return false;
    if (base.height != set.height || other.height != set.height || base.glyph_count < 256 ||
        other.glyph_count < 256) {
        error = "built-in fonts of the wrong size";
        return false;
    }
    for (int c = 0; c < 256; ++c)
        copy_glyph(set, c, base, c);
    for (Borrowed b : kFrom850)
        copy_glyph(set, b.code, other, b.from);
    return true;
}

std::unique_ptr<GlyphSet> build(int height, std::string &error) {
    auto set = std::make_unique<GlyphSet>();
    std::memset(set->rows, 0, sizeof set->rows);
    set->height = height;
    bool ok = height == 16   ? build_unicode(*set, kFont8x16, error)
              : height == 14 ? build_865(*set, kFont865_8x14, kFont850_8x14, error)
                             : build_865(*set, kFont865_8x8, kFont850_8x8, error);
    if (!ok) return nullptr;
    return set;
}

} // namespace

const GlyphSet *vga_glyphs(int height, std::string &error) {
    // Built once and never destroyed: pictures are taken at exit, after static
    // destructors may already have run.
    struct Built {
        std::unique_ptr<GlyphSet> sets[3];
        std::string errors[3];
    };
    static Built *built = new Built;
    int h = height >= 15 ? 16 : height >= 11 ? 14 : 8;
    int i = h == 16 ? 0 : h == 14 ? 1 : 2;
    if (!built->sets[i] && built->errors[i].empty()) {
        built->sets[i] = build(h, built->errors[i]);
        if (!built->sets[i] && built->errors[i].empty())
            built->errors[i] = "the built-in fonts cannot be read";
    }
    if (!built->sets[i]) error = built->errors[i];
    return built->sets[i].get();
}

} // namespace pc::picture
