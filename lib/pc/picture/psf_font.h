// psf_font.h: console bitmap fonts in the PSF formats (version 1 and 2, plain or
// gzip-compressed), with the Unicode table that tells which glyph shows which character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pc::picture {

struct PsfFont {
    int width = 0, height = 0;
    int glyph_count = 0;
    size_t bytes_per_glyph = 0;
    std::vector<uint8_t> bitmaps;               // glyph_count x bytes_per_glyph, rows top down
    std::unordered_map<char32_t, int> glyph_of; // from the Unicode table (empty without one)
    // Whether pixel (x, y) of glyph g is set.
    bool pixel(int g, int x, int y) const {
        size_t row = size_t((width + 7) / 8);
        return bitmaps[size_t(g) * bytes_per_glyph + size_t(y) * row + size_t(x / 8)] &
               (0x80 >> (x % 8));
    }
};

// Reads a font from its file bytes (gunzipped first when they are gzip data).
// False with a message in `error` when the bytes are no PSF font or are cut short.
bool read_psf(const uint8_t *data, size_t size, PsfFont &font, std::string &error);

// Inflates gzip data; false when it is not gzip or is corrupt.
bool gunzip(const uint8_t *data, size_t size, std::vector<uint8_t> &out);

} // namespace pc::picture
