// pixels_sixel.cpp: the sixel and kitty encoders for graphics screens, and the
// renderer that finds the changed band of cell rows and sends only it.
#include "pc/term/pixels_sixel.h"

#include <algorithm>
#include <array>
#include <zlib.h>

#include "pc/term/base64.h"

namespace pc::term {
namespace {

constexpr int kSixelRows = 6;
constexpr size_t kKittyChunk = 4096;

uint32_t colour_of(const PixelFrame &f, int x, int y) {
    const size_t i = size_t(f.at(x, y)) * 3;
    return uint32_t(f.rgb[i]) << 16 | uint32_t(f.rgb[i + 1]) << 8 | f.rgb[i + 2];
}

void append_number(std::string &out, long v) {
    out += std::to_string(v);
}

// A run of `n` sixel characters c.
void append_run(std::string &out, char c, int n) {
    if (n <= 0) return;
    if (n > 3) {
        out += '!';
        append_number(out, n);
        out += c;
    } else {
        out.append(size_t(n), c);
    }
}

void move_to_row(std::string &out, int row) {
    out += "\x1b[";
    append_number(out, row + 1);
    out += ";1H";
}

} // namespace

std::string sixel_image(const PixelFrame &f, int scale, int y0, int y1) {
    scale = std::max(scale, 1);
    const int w = f.width * scale;
    y0 = std::max(y0, 0), y1 = std::min(y1, f.height * scale);
    std::string out = "\x1bP0;1;0q\"1;1;";
    append_number(out, w);
    out += ';';
    append_number(out, std::max(y1 - y0, 0));
    // The registers: the palette's entries the rows use, as percentages.
    std::array<bool, kDacEntries> used{};
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < f.width; ++x)
            used[f.at(x, y / scale)] = true;
    for (int i = 0; i < kDacEntries; ++i) {
        if (!used[size_t(i)]) continue;
        out += '#';
        append_number(out, i);
        out += ";2";
        for (int k = 0; k < 3; ++k) {
            out += ';';
            append_number(out, (f.rgb[size_t(3 * i + k)] * 100 + 127) / 255);
        }
    }
    // Each band: the six rows' bits of every colour at every column, gathered in one
    // pass, then each colour's line (its runs, the empty end left out).
    std::vector<uint8_t> bits(size_t(kDacEntries) * size_t(w));
    for (int band = y0; band < y1; band += kSixelRows) {
        std::array<bool, kDacEntries> here{};
        std::fill(bits.begin(), bits.end(), 0);
        for (int r = 0; r < kSixelRows && band + r < y1; ++r) {
            const int sy = (band + r) / scale;
            for (int x = 0; x < w; ++x) {
                const uint8_t c = f.at(x / scale, sy);
                here[c] = true;
                bits[size_t(c) * size_t(w) + size_t(x)] |= uint8_t(1 << r);
            }
        }
        bool first = true;
        for (int c = 0; c < kDacEntries; ++c) {
            if (!here[size_t(c)]) continue;
            const uint8_t *line = &bits[size_t(c) * size_t(w)];
            int last = w;
            while (last > 0 && line[last - 1] == 0)
                --last;
            if (!first) out += '$';
            first = false;
            out += '#';
            append_number(out, c);
            for (int x = 0; x < last;) {
                int end = x + 1;
                while (end < last && line[end] == line[x])
                    ++end;
                append_run(out, char('?' + line[x]), end - x);
                x = end;
            }
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

std::string kitty_image(const PixelFrame &f, int scale, int y0, int y1) {
    scale = std::max(scale, 1);
    const int w = f.width * scale;
    y0 = std::max(y0, 0), y1 = std::min(y1, f.height * scale);
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(w) * size_t(std::max(y1 - y0, 0)) * 3);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(f.at(x / scale, y / scale)) * 3;
            rgb.insert(rgb.end(), {f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]});
        }
    // Compressed (o=z): a graphics screen has long runs of one colour.
    uLongf packed_size = compressBound(uLong(rgb.size()));
    std::vector<uint8_t> packed(packed_size);
    const bool zipped =
        compress2(packed.data(), &packed_size, rgb.data(), uLong(rgb.size()), 6) == Z_OK;
    packed.resize(zipped ? packed_size : 0);
    std::string data;
    const std::vector<uint8_t> &sent = zipped ? packed : rgb;
    append_base64(sent.data(), sent.size(), data);
    std::string out;
    for (size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
        const bool more = at + kKittyChunk < data.size();
        out += "\x1b_G";
        if (at == 0) {
            out += zipped ? "a=T,f=24,o=z,q=2,C=1,s=" : "a=T,f=24,q=2,C=1,s=";
            append_number(out, w);
            out += ",v=";
            append_number(out, std::max(y1 - y0, 0));
            out += ',';
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, kKittyChunk);
        out += "\x1b\\";
        if (data.empty()) break;
    }
    return out;
}

void PixelRenderer::resize(int rows, int cols, int pixel_height, int pixel_width) {
    rows_ = std::max(rows, 1), cols_ = std::max(cols, 1);
    ypix_ = std::max(pixel_height, 0), xpix_ = std::max(pixel_width, 0);
    invalidate();
}

void PixelRenderer::invalidate() {
    full_ = true;
}

void PixelRenderer::frame(const PixelFrame &f, std::string &out) {
    if (f.width <= 0 || f.height <= 0) return;
    // A whole number of times larger, as large as fits above the last cell row (an
    // image that reaches the bottom would scroll the terminal); a terminal that does
    // not say its pixels gets the low resolutions doubled.
    int k = f.width <= 320 ? 2 : 1;
    if (xpix_ > 0 && ypix_ > 0) {
        const int room = ypix_ - ypix_ / rows_;
        k = std::max(1, std::min(xpix_ / f.width, room / f.height));
    }
    if (k != scale_ || f.width != width_ || f.height != height_) full_ = true;
    scale_ = k, width_ = f.width, height_ = f.height;
    std::vector<uint32_t> now(size_t(f.width) * size_t(f.height));
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            now[size_t(y) * size_t(f.width) + size_t(x)] = colour_of(f, x, y);
    int first = -1, last = -1; // changed source rows
    if (full_ || shown_.size() != now.size()) {
        first = 0, last = f.height - 1;
    } else {
        for (int y = 0; y < f.height; ++y) {
            const auto row = now.begin() + ptrdiff_t(y) * f.width;
            if (!std::equal(row, row + f.width, shown_.begin() + ptrdiff_t(y) * f.width)) {
                if (first < 0) first = y;
                last = y;
            }
        }
    }
    if (first < 0) return;
    // The band of whole cell rows that holds the changed rows, when the terminal
    // says how tall a cell is; else from the top.
    const int cell = ypix_ > 0 ? std::max(1, ypix_ / rows_) : 0;
    int row = 0, y0 = 0;
    if (cell && !full_) {
        row = first * k / cell;
        y0 = row * cell;
    }
    const int y1 = (last + 1) * k;
    if (caps_.sync_update) out += kSyncBegin;
    if (full_) out += "\x1b[0m\x1b[2J";
    out += "\x1b[?25l";
    move_to_row(out, row);
    out +=
        protocol_ == PixelProtocol::kitty ? kitty_image(f, k, y0, y1) : sixel_image(f, k, y0, y1);
    if (caps_.sync_update) out += kSyncEnd;
    shown_ = std::move(now);
    full_ = false;
}

} // namespace pc::term
