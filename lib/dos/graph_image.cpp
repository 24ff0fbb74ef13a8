// graph_image.cpp: the graphics library's images: imagesize, getimage and putimage
// with the five operations. An image is two words (width - 1, height - 1) and
// then its rows, each packed to whole bytes at the mode's bits a pixel.
#include <algorithm>
#include <cstring>

#include "dos/graph_state.h"

namespace dos::graph {
namespace {

constexpr unsigned kHeaderBytes = 4;
constexpr unsigned kTooLarge = 0xFFFF;

int bits_per_pixel() {
    const int c = state().info->colours;
    return c <= 2 ? 1 : c <= 4 ? 2 : 4;
}

unsigned row_bytes(int width) {
    return unsigned((width * bits_per_pixel() + 7) / 8);
}

bool normalise(int &l, int &t, int &r, int &b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return r - l < 0x10000 && b - t < 0x10000;
}

unsigned size_of(int l, int t, int r, int b) {
    if (!normalise(l, t, r, b)) return kTooLarge;
    const unsigned long n =
        kHeaderBytes + (unsigned long)row_bytes(r - l + 1) * (unsigned long)(b - t + 1);
    return n >= kTooLarge ? kTooLarge : unsigned(n);
}

int get_bits(const uint8_t *row, int x, int bpp) {
    const int bit = x * bpp;
    return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
}

void put_bits(uint8_t *row, int x, int bpp, int v) {
    const int bit = x * bpp, shift = 8 - bpp - bit % 8;
    const uint8_t field = uint8_t(((1 << bpp) - 1) << shift);
    row[bit / 8] = uint8_t((row[bit / 8] & ~field) | ((v << shift) & field));
}

} // namespace
} // namespace dos::graph

using namespace dos::graph;

extern "C" {

unsigned imagesize(int left, int top, int right, int bottom) {
    if (!ready()) return 0;
    return size_of(left, top, right, bottom);
}

// A rectangle of the viewport; pixels off the screen are stored as 0. An image
// larger than imagesize can tell is not stored (the caller's buffer is sized by it).
void getimage(int left, int top, int right, int bottom, void *bitmap) {
    if (!ready() || !bitmap) return;
    if (size_of(left, top, right, bottom) == kTooLarge) {
        state().result = grError;
        return;
    }
    normalise(left, top, right, bottom);
    const State &s = state();
    const int w = right - left + 1, h = bottom - top + 1, bpp = bits_per_pixel();
    auto *out = static_cast<uint8_t *>(bitmap);
    out[0] = uint8_t(w - 1), out[1] = uint8_t((w - 1) >> 8);
    out[2] = uint8_t(h - 1), out[3] = uint8_t((h - 1) >> 8);
    const unsigned rb = row_bytes(w);
    for (int y = 0; y < h; ++y) {
        uint8_t *row = out + kHeaderBytes + size_t(y) * rb;
        memset(row, 0, rb);
        for (int x = 0; x < w; ++x)
            put_bits(row, x, bpp, device_get(left + x + s.view.left, top + y + s.view.top));
    }
}

void putimage(int left, int top, const void *bitmap, int op) {
    if (!ready() || !bitmap) return;
    left = std::clamp(left, -32768, 32767), top = std::clamp(top, -32768, 32767);
    const auto *in = static_cast<const uint8_t *>(bitmap);
    const State &s = state();
    const int w = (in[0] | in[1] << 8) + 1, h = (in[2] | in[3] << 8) + 1, bpp = bits_per_pixel();
    const int mask = s.info->colours - 1;
    const unsigned rb = row_bytes(w);
    // Only the part on the screen is read and drawn.
    const int y0 = std::max(0, -(top + s.view.top)), x0 = std::max(0, -(left + s.view.left));
    const int y1 = std::min(h, s.info->height - (top + s.view.top));
    const int x1 = std::min(w, s.info->width - (left + s.view.left));
    for (int y = y0; y < y1; ++y) {
        const uint8_t *row = in + kHeaderBytes + size_t(y) * rb;
        for (int x = x0; x < x1; ++x) {
            const int vx = left + x, vy = top + y;
            if (!visible(vx, vy)) continue;
            const int sx = vx + s.view.left, sy = vy + s.view.top;
            const int v = get_bits(row, x, bpp);
            int out = v;
            switch (op) {
            case XOR_PUT: out = device_get(sx, sy) ^ v; break;
            case OR_PUT: out = device_get(sx, sy) | v; break;
            case AND_PUT: out = device_get(sx, sy) & v; break;
            case NOT_PUT: out = ~v & mask; break;
            default: break;
            }
            device_put(sx, sy, out & mask);
        }
    }
}

} // extern "C"
