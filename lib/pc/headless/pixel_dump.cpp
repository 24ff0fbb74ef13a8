// pixel_dump.cpp: writing and reading a graphics screen's palette and run-length
// pixel rows in dump text.
#include "pc/headless/pixel_dump.h"

#include <cstdio>

namespace pc {
namespace {

// Writes a PixelFrame as dump text and reads it back. format_pixels puts out the palette block,
// then each pixel row as runs of equal palette indexes; parse_pixels checks the frame's size, then
// passes the lines in the same order to parse_palette_line and parse_row. Both directions use the
// same colour and pixel indexing, so a change to one side's format must be made on the other too.
constexpr int kPaletteLines = 16, kPerLine = 16;
constexpr const char kHex[] = "0123456789ABCDEF";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads two digits of either case at `at`; false, with `out` untouched, when the string ends first
// or a character is no hex digit.
bool hex_byte(const std::string &s, size_t at, uint8_t &out) {
    if (at + 2 > s.size()) return false;
    int hi = hex_value(s[at]), lo = hex_value(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = uint8_t(hi * 16 + lo);
    return true;
}

bool parse_palette_line(const std::string &line, int row, PixelFrame &f) {
    // 16 colours of six digits, one blank between.
    if (line.size() != size_t(kPerLine * 7 - 1)) return false;
    for (int i = 0; i < kPerLine; ++i) {
        // A colour takes seven columns, its blank included. In row 2, colour 3 starts at column 21
        // and is palette entry 2 * 16 + 3 = 35, bytes 105 to 107 of rgb.
        const size_t at = size_t(i) * 7;
        if (i > 0 && line[at - 1] != ' ') return false;
        for (int k = 0; k < 3; ++k)
            if (!hex_byte(line, at + size_t(2 * k), f.rgb[size_t(3 * (row * kPerLine + i) + k)]))
                return false;
    }
    return true;
}

// One row of runs; false when it is malformed or does not make `f.width` pixels.
bool parse_row(const std::string &line, int y, PixelFrame &f) {
    size_t at = 0;
    int x = 0;
    while (at < line.size()) {
        uint8_t index = 0;
        if (!hex_byte(line, at, index)) return false;
        at += 2;
        long count = 1;
        if (at < line.size() && line[at] == '*') {
            ++at;
            count = 0;
            const size_t start = at;
            // Stops taking digits once count exceeds the width, so a long number cannot overflow;
            // the check against the room left then refuses it.
            while (at < line.size() && line[at] >= '0' && line[at] <= '9' && count <= f.width)
                count = count * 10 + (line[at++] - '0');
            // "07*" and "07*0" are both malformed.
            if (at == start || count < 1) return false;
        }
        // Checked before the fill, which would otherwise write into the next row or past the
        // pixels.
        if (count > f.width - x) return false;
        for (long i = 0; i < count; ++i)
            f.pixels[size_t(y) * size_t(f.width) + size_t(x++)] = index;
        // One blank must separate runs. A blank that ends the line is refused by the next test,
        // since no run follows it.
        if (at < line.size() && line[at++] != ' ') return false;
        if (at == line.size() && line.back() == ' ') return false;
    }
    // Catches short rows and the empty line. At width 4, "07*3 0F" gives 7, 7, 7, 15 and x is 4.
    return x == f.width;
}

} // namespace

std::string pixel_header_words(const PixelFrame &f) {
    char buf[64];
    snprintf(buf, sizeof buf, " pixels=%dx%d mode=0x%02X", f.width, f.height, unsigned(f.mode));
    return buf;
}

std::string format_pixels(const PixelFrame &f) {
    std::string out = kPaletteHeader;
    out += '\n';
    for (int r = 0; r < kPaletteLines; ++r) {
        for (int i = 0; i < kPerLine; ++i) {
            if (i) out += ' ';
            for (int k = 0; k < 3; ++k) {
                const uint8_t v = f.rgb[size_t(3 * (r * kPerLine + i) + k)];
                out += kHex[v >> 4];
                out += kHex[v & 15];
            }
        }
        out += '\n';
    }
    out += kPixelsHeader;
    out += '\n';
    for (int y = 0; y < f.height; ++y) {
        // No step here: x jumps to the end of each run.
        for (int x = 0; x < f.width;) {
            const uint8_t v = f.at(x, y);
            int end = x + 1;
            while (end < f.width && f.at(end, y) == v)
                ++end;
            if (x) out += ' ';
            out += kHex[v >> 4];
            out += kHex[v & 15];
            // A single pixel is written without a count, which parse_row reads as 1. The row 0 0 0
            // 31 becomes "00*3 1F".
            if (end - x > 1) {
                out += '*';
                out += std::to_string(end - x);
            }
            x = end;
        }
        out += '\n';
    }
    return out;
}

bool parse_pixels(const std::vector<std::string> &lines, size_t &at, PixelFrame &f,
                  std::string &error) {
    // Checked before the size is used to allocate: the limits keep the pixels to 1024 * 768 =
    // 786432 bytes, and a negative size never reaches the cast.
    if (f.width < 1 || f.height < 1 || f.width > kMaxDumpWidth || f.height > kMaxDumpHeight) {
        error = "a graphics screen of impossible size";
        return false;
    }
    // From here on a failed read leaves `f` partly overwritten.
    f.pixels.assign(size_t(f.width) * size_t(f.height), 0);
    if (at >= lines.size() || lines[at] != kPaletteHeader) {
        error = "a graphics screen without its \"--- palette\"";
        return false;
    }
    ++at;
    // `at` steps with r only after a line is accepted, so a failure returns with it still on the
    // refused line.
    for (int r = 0; r < kPaletteLines; ++r, ++at) {
        if (at >= lines.size() || !parse_palette_line(lines[at], r, f)) {
            error = at >= lines.size() ? "the palette is cut short"
                                       : "not a palette line of 16 colours rrggbb";
            return false;
        }
    }
    if (at >= lines.size() || lines[at] != kPixelsHeader) {
        error = "a graphics screen without its \"--- pixels\"";
        return false;
    }
    ++at;
    for (int y = 0; y < f.height; ++y, ++at) {
        if (at >= lines.size() || !parse_row(lines[at], y, f)) {
            error = at >= lines.size() ? "the pixels are cut short"
                                       : "not a row of " + std::to_string(f.width) + " pixels";
            return false;
        }
    }
    return true;
}

} // namespace pc
