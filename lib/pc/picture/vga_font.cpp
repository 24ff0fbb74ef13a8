// vga_font.cpp: the code page 437 glyph sets, read from font files when the first
// picture needs them. A named font is looked up through its Unicode table (or
// taken in code page 437 order when it has none). Of the system's console fonts,
// the 8 x 16 one carries a Unicode table; the 8 x 14 and 8 x 8 ones are laid out
// in code page 865, which differs from 437 in three places, taken from the code
// page 850 font of the same size.
#include "pc/picture/vga_font.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "pc/cp437.h"
#include "pc/env_vars.h"
#include "pc/picture/psf_font.h"

namespace pc::picture {
namespace {

constexpr size_t kMaxFontFile = 4u << 20; // the largest console fonts are a few kilobytes
constexpr int kCellWidth = 8;
constexpr const char *kNoFont =
    "no console font for the picture: install the package console-data "
    "(apt-get install console-data) or name a PSF font file with WINLIB_FONT";

// Code page 437 place <- place in the code page 850 font (cent, yen, right guillemet).
struct Borrowed {
    uint8_t code, from;
};
constexpr Borrowed kFrom850[] = {{0x9B, 0xBD}, {0x9D, 0xBE}, {0xAF, 0xAF}};

// The files of one cell height in a console font folder, each under the names the
// packages use (console-data: .psf.gz; kbd: also .psfu.gz and uncompressed).
struct SystemSet {
    int height;
    const char *base, *cp850; // cp850 null: the font has a Unicode table
};
constexpr SystemSet kSystemSets[] = {
    {16, "default8x16", nullptr}, {14, "cp865-8x14", "cp850-8x14"}, {8, "cp865-8x8", "cp850-8x8"}};
constexpr const char *kSuffixes[] = {".psf.gz", ".psfu.gz", ".psf", ".psfu"};

enum class Read { ok, missing, bad };

Read read_font_file(const std::string &path, PsfFont &font, std::string &error) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": " + strerror(errno);
        return errno == ENOENT ? Read::missing : Read::bad;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= kMaxFontFile)
        bytes.insert(bytes.end(), buf, buf + n);
    bool failed = ferror(f);
    fclose(f);
    if (failed) {
        error = path + ": cannot be read";
        return Read::bad;
    }
    if (bytes.size() > kMaxFontFile) {
        error = path + ": too large for a console font";
        return Read::bad;
    }
    if (!read_psf(bytes.data(), bytes.size(), font, error)) {
        error = path + ": " + error;
        return Read::bad;
    }
    return Read::ok;
}

void copy_glyph(GlyphSet &set, int code, const PsfFont &font, int glyph) {
    for (int y = 0; y < set.height; ++y)
        set.rows[code][y] = font.bitmaps[size_t(glyph) * font.bytes_per_glyph + size_t(y)];
}

std::unique_ptr<GlyphSet> empty_set(int height) {
    auto set = std::make_unique<GlyphSet>();
    std::memset(set->rows, 0, sizeof set->rows);
    set->height = height;
    return set;
}

// Every code page 437 character through the font's Unicode table; with no table,
// the font's first 256 glyphs in code page 437 order. `strict`: a missing glyph
// is an error (the system fonts have all of them); else it is left blank.
std::unique_ptr<GlyphSet> from_unicode(const PsfFont &font, const std::string &name, bool strict,
                                       std::string &error) {
    if (font.width != kCellWidth || font.height < 1 || font.height > kMaxGlyphHeight) {
        error = name + ": a font of " + std::to_string(font.width) + " x " +
                std::to_string(font.height) +
                " pixels; pictures take fonts 8 pixels wide and 1 to " +
                std::to_string(kMaxGlyphHeight) + " high";
        return nullptr;
    }
    if (font.glyph_of.empty() && font.glyph_count < 256) {
        error = name + ": fewer than 256 glyphs and no Unicode table";
        return nullptr;
    }
    auto set = empty_set(font.height);
    for (int c = 0; c < 256; ++c) {
        int g = c;
        if (!font.glyph_of.empty() && c != 0) { // NUL: the font's first glyph
            auto it = font.glyph_of.find(kCp437[c]);
            g = it != font.glyph_of.end() ? it->second : -1;
        }
        if (g >= 0 && g < font.glyph_count) {
            copy_glyph(*set, c, font, g);
        } else if (strict) {
            error = name + " lacks a glyph of code page 437";
            return nullptr;
        }
    }
    return set;
}

// One system font file of a folder: ok, missing (under every name) or bad.
Read find_system_font(const std::string &dir, const char *base, PsfFont &font, std::string &path,
                      std::string &error) {
    for (const char *suffix : kSuffixes) {
        path = dir + "/" + base + suffix;
        Read r = read_font_file(path, font, error);
        if (r != Read::missing) return r;
    }
    return Read::missing;
}

// The system set of one height from one folder; null with `missing` when its files
// are not there, or with a message when they are there but broken.
std::unique_ptr<GlyphSet> system_set(const std::string &dir, const SystemSet &k, bool &missing,
                                     std::string &error) {
    PsfFont base, other;
    std::string path, other_path;
    missing = false;
    Read r = find_system_font(dir, k.base, base, path, error);
    if (r == Read::ok && k.cp850) r = find_system_font(dir, k.cp850, other, other_path, error);
    if (r != Read::ok) {
        missing = r == Read::missing;
        return nullptr;
    }
    if (!k.cp850) return from_unicode(base, path, true, error);
    if (base.width != kCellWidth || base.height != k.height || other.width != kCellWidth ||
        other.height != k.height || base.glyph_count < 256 || other.glyph_count < 256) {
        error = path + ": not an 8 x " + std::to_string(k.height) + " font of 256 glyphs";
        return nullptr;
    }
    auto set = empty_set(k.height);
    for (int c = 0; c < 256; ++c)
        copy_glyph(*set, c, base, c);
    for (Borrowed b : kFrom850)
        copy_glyph(*set, b.code, other, b.from);
    return set;
}

// The system's glyphs for one of the three heights: the first folder that has
// them. Broken files are reported rather than passed over.
std::unique_ptr<GlyphSet> system_glyphs(const SystemSet &k, bool &missing, std::string &error) {
    for (const char *dir : kSystemFontDirs) {
        auto set = system_set(dir, k, missing, error);
        if (set || !missing) return set;
    }
    missing = true;
    return nullptr;
}

// The glyph sets read for one font choice, kept for the rest of the program.
struct Loaded {
    std::unique_ptr<GlyphSet> sets[3]; // the three heights; a named font fills all three
    std::string errors[3];
    bool tried[3] = {};
};

struct FontState {
    std::string chosen;                                    // set_picture_font's path
    std::map<std::string, std::unique_ptr<Loaded>> loaded; // by the named font's path ("" system)
};

FontState &state() {
    // Never destroyed: pictures are taken at exit, after static destructors may have run.
    static FontState *s = new FontState;
    return *s;
}

const GlyphSet *named_glyphs(Loaded &l, const std::string &path, std::string &error) {
    if (!l.tried[0]) {
        l.tried[0] = true;
        PsfFont font;
        if (read_font_file(path, font, l.errors[0]) == Read::ok)
            l.sets[0] = from_unicode(font, path, false, l.errors[0]);
    }
    if (!l.sets[0]) error = l.errors[0];
    return l.sets[0].get();
}

const GlyphSet *system_glyphs_for(Loaded &l, int i, std::string &error) {
    // The height asked for first, then the others (a picture in another font's
    // height is better than none).
    const int order[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
    bool all_missing = true;
    std::string first_error;
    for (int j : order[i]) {
        if (!l.tried[j]) {
            l.tried[j] = true;
            bool missing = false;
            l.sets[j] = system_glyphs(kSystemSets[j], missing, l.errors[j]);
            if (!l.sets[j] && missing) l.errors[j].clear();
        }
        if (l.sets[j]) return l.sets[j].get();
        if (!l.errors[j].empty()) {
            all_missing = false;
            if (first_error.empty()) first_error = l.errors[j];
        }
    }
    error = all_missing ? kNoFont : first_error;
    return nullptr;
}

} // namespace

void set_picture_font(const std::string &path) {
    state().chosen = path;
}

const GlyphSet *vga_glyphs(int height, std::string &error) {
    FontState &s = state();
    std::string named = s.chosen.empty() ? env::path(kFontVariable, PATH_MAX) : s.chosen;
    auto &slot = s.loaded[named];
    if (!slot) slot = std::make_unique<Loaded>();
    if (!named.empty()) return named_glyphs(*slot, named, error);
    int i = height >= 15 ? 0 : height >= 11 ? 1 : 2;
    return system_glyphs_for(*slot, i, error);
}

} // namespace pc::picture
