// psf_font.cpp: reading PSF1 and PSF2 fonts and their Unicode tables.
#include "pc/picture/psf_font.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace pc::picture {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeTable = 0x06; // either bit: a Unicode table follows
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1Sequence = 0xFFFE;
constexpr uint8_t kPsf2Separator = 0xFF, kPsf2Sequence = 0xFE;
constexpr size_t kPsf2HeaderBytes = 32;
// With sides up to 64 and at most 65536 glyphs, a font needs at most 512 * 65536 bytes, so the
// size product in take_bitmaps cannot overflow.
constexpr int kMaxGlyphSide = 64;
// Limits what gunzip may inflate, as a small compressed file can expand enormously.
constexpr size_t kMaxFontBytes = 16u << 20;

// Puts the bytes together one by one, so neither the host's byte order nor the alignment of p
// matters. The casts come before the shifts to keep the top byte out of a signed int.
uint32_t le32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The PSF1 table: per glyph, UCS-2 values up to FFFF; FFFE starts a sequence
// (several characters shown by one glyph), which names no single character.
void read_psf1_table(const uint8_t *p, const uint8_t *end, PsfFont &font) {
    int g = 0;
    bool in_sequence = false;
    // Needs a whole pair of bytes, so an odd last byte is ignored; entries past the last glyph are
    // not read.
    for (; p + 1 < end && g < font.glyph_count; p += 2) {
        uint16_t v = uint16_t(p[0] | p[1] << 8);
        if (v == kPsf1Separator) {
            ++g, in_sequence = false;
        } else if (v == kPsf1Sequence) {
            in_sequence = true;
        } else if (!in_sequence) {
            // emplace keeps the first entry, so a character listed under two glyphs stays with the
            // earlier one.
            font.glyph_of.emplace(char32_t(v), g);
        }
    }
}

// The PSF2 table: per glyph, UTF-8 characters; FE starts a sequence, FF ends the glyph.
void read_psf2_table(const uint8_t *p, const uint8_t *end, PsfFont &font) {
    int g = 0;
    bool in_sequence = false;
    while (p < end && g < font.glyph_count) {
        uint8_t b = *p;
        // FF and FE do not occur in UTF-8, so they can serve as marks, but they must be tested
        // before decoding: the length rule below would take them for the start of a 4-byte
        // character.
        if (b == kPsf2Separator) {
            ++g, ++p, in_sequence = false;
            continue;
        }
        if (b == kPsf2Sequence) {
            in_sequence = true, ++p;
            continue;
        }
        int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        // A character cut off by the end of the data stops the reading; the entries found so far
        // stay.
        if (p + len > end) break;
        // Takes the payload bits of the first byte, then six from each following one: E2 94 80
        // gives 2, then 94h, then 2500h.
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (int i = 1; i < len; ++i)
            cp = cp << 6 | (p[i] & 0x3F);
        if (!in_sequence) font.glyph_of.emplace(cp, g);
        p += len;
    }
}

bool take_bitmaps(const uint8_t *d, size_t size, size_t offset, PsfFont &font, std::string &error) {
    // The caller fills in the sizes first. Rows are padded to whole bytes, so an 8 x 16 glyph must
    // have 16 bytes and a 9 x 16 one 32.
    if (font.width < 1 || font.height < 1 || font.width > kMaxGlyphSide ||
        font.height > kMaxGlyphSide || font.glyph_count < 1 || font.glyph_count > 65536 ||
        font.bytes_per_glyph != size_t((font.width + 7) / 8) * size_t(font.height)) {
        error = "the font header is not sensible";
        return false;
    }
    size_t need = font.bytes_per_glyph * size_t(font.glyph_count);
    // Testing the offset first keeps the subtraction from wrapping below zero; adding offset and
    // need instead could overflow.
    if (offset > size || size - offset < need) {
        error = "the font is cut short";
        return false;
    }
    font.bitmaps.assign(d + offset, d + offset + need);
    return true;
}

} // namespace

bool gunzip(const uint8_t *data, size_t size, std::vector<uint8_t> &out) {
    if (size < 2 || data[0] != 0x1F || data[1] != 0x8B) return false;
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(size);
    out.clear();
    int rc = Z_OK;
    uint8_t buf[16384];
    // Each round empties the buffer into `out`. Input that ends too soon makes inflate report that
    // it can get no further, which ends the loop too.
    while (rc == Z_OK) {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
        if (out.size() > kMaxFontBytes) rc = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    // Success needs the end of the stream to be reached; on failure `out` may hold a partial
    // result.
    return rc == Z_STREAM_END;
}

bool read_psf(const uint8_t *data, size_t size, PsfFont &font, std::string &error) {
    // Declared out here because `data` may point into it until the function returns.
    std::vector<uint8_t> plain;
    if (size >= 2 && data[0] == 0x1F && data[1] == 0x8B) {
        if (!gunzip(data, size, plain)) {
            error = "the compressed font is corrupt";
            return false;
        }
        data = plain.data(), size = plain.size();
    }
    // Starts afresh, or glyph_of would keep the characters of a font read into it earlier.
    font = PsfFont{};
    if (size >= 4 && std::memcmp(data, kPsf1Magic, 2) == 0) {
        uint8_t mode = data[2];
        font.width = 8, font.height = data[3];
        font.glyph_count = (mode & kPsf1Mode512) ? 512 : 256;
        font.bytes_per_glyph = font.height;
        if (!take_bitmaps(data, size, 4, font, error)) return false;
        if (mode & kPsf1ModeTable)
            read_psf1_table(data + 4 + font.bitmaps.size(), data + size, font);
        return true;
    }
    if (size >= kPsf2HeaderBytes && std::memcmp(data, kPsf2Magic, 4) == 0) {
        // The bitmaps start where the header says it ends, so a header longer than 32 bytes is
        // skipped correctly.
        uint32_t header = le32(data + 8), flags = le32(data + 12);
        // The caps keep huge values from turning negative as int, yet lie above the limits of
        // take_bitmaps, so a capped value is still refused there.
        font.glyph_count = int(std::min<uint32_t>(le32(data + 16), 1u << 20));
        font.bytes_per_glyph = le32(data + 20);
        font.height = int(std::min<uint32_t>(le32(data + 24), 1024));
        font.width = int(std::min<uint32_t>(le32(data + 28), 1024));
        if (!take_bitmaps(data, size, header, font, error)) return false;
        // take_bitmaps has checked that header and bitmaps fit in the data, so the table's start
        // is at most its end.
        if (flags & kPsf2HasTable)
            read_psf2_table(data + header + font.bitmaps.size(), data + size, font);
        return true;
    }
    error = "not a PSF font";
    return false;
}

} // namespace pc::picture
