// graphics_frames.cpp: bytes per frame of graphics screens on terminals: a
// full-screen animation of mode 13h (every pixel changes every frame) and a small
// moving sprite, as half blocks (24-bit and 256 colours, on 80 x 25 and 200 x 60
// terminals), as sixel (ours, and libsixel's encoder of the same pictures where it
// is installed, side by side) and as kitty images. Counters: bytes per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/term/pixels_blocks.h"
#include "pc/term/pixels_sixel.h"
#include "pc/video_graphics.h"

#ifdef WINLIB_HAVE_LIBSIXEL
#include <sixel.h>
#endif

namespace {

using namespace pc::term;

// A palette of 256 colours: a smooth ramp through red, green and blue.
pc::PixelFrame base_frame() {
    pc::PixelFrame f;
    f.width = 320, f.height = 200, f.mode = 0x13;
    f.pixels.assign(320 * 200, 0);
    for (int i = 0; i < 256; ++i) {
        f.rgb[size_t(3 * i)] = uint8_t(i);
        f.rgb[size_t(3 * i + 1)] = uint8_t((i * 3) & 0xFF);
        f.rgb[size_t(3 * i + 2)] = uint8_t(255 - i);
    }
    return f;
}

// Frame n of the full-screen animation: diagonal bands that move on each frame.
void full_screen(pc::PixelFrame &f, int n) {
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.pixels[size_t(y * f.width + x)] = uint8_t((x + y + 4 * n) / 4);
}

// Frame n of the sprite: a 16 x 16 square moving across a still background.
void sprite(pc::PixelFrame &f, int n) {
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.pixels[size_t(y * f.width + x)] = uint8_t(y / 25);
    const int sx = (n * 3) % (f.width - 16), sy = 90;
    for (int y = sy; y < sy + 16; ++y)
        for (int x = sx; x < sx + 16; ++x)
            f.pixels[size_t(y * f.width + x)] = 200;
}

using Animation = void (*)(pc::PixelFrame &, int);

void report(benchmark::State &state, size_t bytes, long frames) {
    state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes) / double(frames));
}

// Runs the animation through `draw` (the picture and the bytes to append to): the
// first frame paints everything; the bytes of the rest are counted.
template <class Draw> void count_frames(benchmark::State &state, Animation anim, Draw draw) {
    pc::PixelFrame f = base_frame();
    std::string out;
    anim(f, 0);
    draw(f, out);
    size_t bytes = 0;
    long frames = 0;
    for (auto _ : state) {
        anim(f, int(++frames));
        out.clear();
        draw(f, out);
        bytes += out.size();
    }
    report(state, bytes, frames);
}

void blocks(benchmark::State &state, Animation anim, ColorMode mode, int rows, int cols) {
    BlockRenderer r;
    r.resize(rows, cols);
    count_frames(state, anim,
                 [&](const pc::PixelFrame &f, std::string &out) { r.frame(f, mode, out); });
}

void pixels(benchmark::State &state, Animation anim, PixelProtocol protocol) {
    PixelRenderer r(protocol);
    r.resize(26, 80, 416, 640); // 8 x 16 cells: the 320 x 200 picture twice over
    count_frames(state, anim, [&](const pc::PixelFrame &f, std::string &out) { r.frame(f, out); });
}

void BM_FullScreenBlocks24Bit80x25(benchmark::State &s) {
    blocks(s, full_screen, ColorMode::TrueColor, 25, 80);
}
void BM_FullScreenBlocks256_80x25(benchmark::State &s) {
    blocks(s, full_screen, ColorMode::Palette256, 25, 80);
}
void BM_FullScreenBlocks24Bit200x60(benchmark::State &s) {
    blocks(s, full_screen, ColorMode::TrueColor, 60, 200);
}
void BM_FullScreenSixel(benchmark::State &s) {
    pixels(s, full_screen, PixelProtocol::sixel);
}
void BM_FullScreenKitty(benchmark::State &s) {
    pixels(s, full_screen, PixelProtocol::kitty);
}
void BM_SpriteBlocks24Bit80x25(benchmark::State &s) {
    blocks(s, sprite, ColorMode::TrueColor, 25, 80);
}
void BM_SpriteSixel(benchmark::State &s) {
    pixels(s, sprite, PixelProtocol::sixel);
}
void BM_SpriteKitty(benchmark::State &s) {
    pixels(s, sprite, PixelProtocol::kitty);
}
BENCHMARK(BM_FullScreenBlocks24Bit80x25);
BENCHMARK(BM_FullScreenBlocks256_80x25);
BENCHMARK(BM_FullScreenBlocks24Bit200x60);
BENCHMARK(BM_FullScreenSixel);
BENCHMARK(BM_FullScreenKitty);
BENCHMARK(BM_SpriteBlocks24Bit80x25);
BENCHMARK(BM_SpriteSixel);
BENCHMARK(BM_SpriteKitty);

#ifdef WINLIB_HAVE_LIBSIXEL
// The peer: libsixel's encoder, given the same 640 x 400 palette picture each frame
// (it has no notion of what changed, so every frame is whole).
int count_bytes(char *, int size, void *priv) {
    *static_cast<size_t *>(priv) += size_t(size);
    return size;
}

void BM_FullScreenLibsixelPeer(benchmark::State &state) {
    pc::PixelFrame f = base_frame();
    sixel_output_t *output = nullptr;
    sixel_dither_t *dither = nullptr;
    size_t bytes = 0;
    sixel_output_new(&output, count_bytes, &bytes, nullptr);
    sixel_dither_new(&dither, 256, nullptr);
    sixel_dither_set_palette(dither, f.rgb.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    std::vector<unsigned char> big(640 * 400);
    long frames = 0;
    for (auto _ : state) {
        full_screen(f, int(++frames));
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                big[size_t(y * 640 + x)] = f.at(x / 2, y / 2);
        sixel_encode(big.data(), 640, 400, 1, dither, output);
    }
    report(state, bytes, frames);
    sixel_dither_unref(dither);
    sixel_output_unref(output);
}
BENCHMARK(BM_FullScreenLibsixelPeer);
#endif

} // namespace

BENCHMARK_MAIN();
