// sixel_test.cpp: graphics screens as sixel and kitty images: the renderer's
// stream decoded again (sixel by libsixel) gives the PC's picture pixel for pixel
// at the renderer's scale, a change sends only its band of cell rows, and an
// unchanged screen sends nothing.
#include <gtest/gtest.h>

#include <sixel.h>
#include <zlib.h>

#include <cstring>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "pc/term/pixels_sixel.h"
#include "pc/video_graphics.h"
#include "pc_fixture.h"

namespace {

using pc::term::PixelProtocol;
using pc::term::PixelRenderer;

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB a pixel
};

// The first sixel image in `stream`, decoded by libsixel.
bool decode_sixel(const std::string &stream, Decoded &d) {
    const size_t at = stream.find("\x1bP");
    if (at == std::string::npos) return false;
    std::string image = stream.substr(at);
    sixel_allocator_t *alloc = nullptr;
    if (SIXEL_FAILED(sixel_allocator_new(&alloc, nullptr, nullptr, nullptr, nullptr))) return false;
    unsigned char *pixels = nullptr, *palette = nullptr;
    int ncolors = 0;
    SIXELSTATUS st =
        sixel_decode_raw(reinterpret_cast<unsigned char *>(image.data()), int(image.size()),
                         &pixels, &d.width, &d.height, &palette, &ncolors, alloc);
    const bool ok = SIXEL_SUCCEEDED(st);
    if (ok) {
        d.rgb.resize(size_t(d.width) * size_t(d.height));
        for (size_t i = 0; i < d.rgb.size(); ++i) {
            const unsigned char *p = palette + 3 * pixels[i];
            d.rgb[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    sixel_allocator_free(alloc, pixels);
    sixel_allocator_free(alloc, palette);
    sixel_allocator_unref(alloc);
    return ok;
}

// Close enough: sixel registers are percentages.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0}) {
        const int x = int((a >> shift) & 0xFF), y = int((b >> shift) & 0xFF);
        if (x - y > 3 || y - x > 3) return false;
    }
    return true;
}

uint32_t frame_rgb(const pc::PixelFrame &f, int x, int y) {
    const size_t i = size_t(f.at(x, y)) * 3;
    return uint32_t(f.rgb[i]) << 16 | uint32_t(f.rgb[i + 1]) << 8 | f.rgb[i + 2];
}

// Pixels of the decoded image (rows y0 on of the picture at `scale`) not matching.
int mismatches(const Decoded &d, const pc::PixelFrame &f, int scale, int y0) {
    int wrong = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (!near(d.rgb[size_t(y) * size_t(d.width) + size_t(x)],
                      frame_rgb(f, x / scale, (y0 + y) / scale)))
                ++wrong;
    return wrong;
}

class SixelScreens : public PcTest {
  protected:
    // Mode 13h with a pattern of many colours written straight into A000h.
    pc::PixelFrame draw() {
        REGS r{};
        r.x.ax = 0x0013;
        int86(0x10, &r, &r);
        auto *v = static_cast<uint8_t *>(MK_FP(0xA000, 0));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                v[y * 320 + x] = uint8_t((x / 10) ^ (y / 5));
        return frame();
    }
    pc::PixelFrame frame() {
        pc::PixelFrame f;
        EXPECT_TRUE(pc::video::graphics_frame(pc::test::machine(), f));
        return f;
    }
};

TEST_F(SixelScreens, TheStreamDecodesToThePicture) {
    const pc::PixelFrame f = draw();
    PixelRenderer r(PixelProtocol::sixel);
    r.resize(26, 80, 416, 640); // 8 x 16 pixel cells: twice the picture fits above the last row
    std::string out;
    r.frame(f, out);
    EXPECT_EQ(r.scale(), 2);
    Decoded d;
    ASSERT_TRUE(decode_sixel(out, d));
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 400);
    EXPECT_EQ(mismatches(d, f, 2, 0), 0);
    // Nothing new: nothing sent.
    std::string again;
    r.frame(f, again);
    EXPECT_EQ(again, "");
}

TEST_F(SixelScreens, AChangeSendsItsBandOfCellRows) {
    pc::PixelFrame f = draw();
    PixelRenderer r(PixelProtocol::sixel);
    r.resize(26, 80, 416, 640);
    std::string first;
    r.frame(f, first);
    auto *v = static_cast<uint8_t *>(MK_FP(0xA000, 0));
    for (int x = 0; x < 40; ++x)
        v[101 * 320 + x] = 200; // picture row 101: scaled rows 202-203, cell row 12
    f = frame();
    std::string change;
    r.frame(f, change);
    EXPECT_NE(change.find("\x1b[13;1H\x1bP"), std::string::npos) << "placed at cell row 12";
    Decoded d;
    ASSERT_TRUE(decode_sixel(change, d));
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.height, 12); // from the cell row's top (192) to the change's end (204)
    EXPECT_EQ(mismatches(d, f, 2, 192), 0);
    EXPECT_LT(change.size() * 10, first.size());
}

TEST_F(SixelScreens, KittyImagesCarryTheRgbRows) {
    const pc::PixelFrame f = draw();
    PixelRenderer r(PixelProtocol::kitty);
    r.resize(25, 80, 0, 0); // pixels unknown: the 320-wide mode doubled
    std::string out;
    r.frame(f, out);
    EXPECT_EQ(r.scale(), 2);
    EXPECT_NE(out.find("\x1b_Ga=T,f=24,o=z,q=2,C=1,s=640,v=400,m="), std::string::npos);
    // The chunks' base64 put together and inflated is 640 x 400 RGB of the picture.
    std::string data;
    for (size_t at = out.find("\x1b_G"); at != std::string::npos; at = out.find("\x1b_G", at + 1)) {
        const size_t semi = out.find(';', at), end = out.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        ASSERT_LE(end - semi - 1, 4096u);
        data += out.substr(semi + 1, end - semi - 1);
    }
    auto digit = [](char c) {
        return c >= 'A' && c <= 'Z'   ? c - 'A'
               : c >= 'a' && c <= 'z' ? c - 'a' + 26
               : c >= '0' && c <= '9' ? c - '0' + 52
               : c == '+'             ? 62
                                      : 63;
    };
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 3 < data.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            if (data[i + size_t(k)] == '=') ++pad;
            v = v << 6 | uint32_t(data[i + size_t(k)] == '=' ? 0 : digit(data[i + size_t(k)]));
        }
        for (int k = 0; k < 3 - pad; ++k)
            bytes.push_back(uint8_t(v >> (16 - 8 * k)));
    }
    std::vector<uint8_t> rgb(size_t(640) * 400 * 3 + 1);
    uLongf n = uLongf(rgb.size());
    ASSERT_EQ(uncompress(rgb.data(), &n, bytes.data(), uLong(bytes.size())), Z_OK);
    ASSERT_EQ(n, size_t(640) * 400 * 3);
    bytes.swap(rgb);
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t *p = &bytes[(size_t(y) * 640 + size_t(x)) * 3];
            if ((uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) != frame_rgb(f, x / 2, y / 2))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace

// ---- A sixel terminal: the program on a pseudo-terminal that answers as one ----

namespace {

// What mode13_program draws: its palette entry i and pixel (x, y)'s entry.
uint32_t program_colour(int x, int y) {
    const int i = (x / 8 + y * 7) & 0xFF;
    auto eight = [](int v) { return uint32_t(v * 255 / 63); };
    return eight(i & 63) << 16 | eight(i >> 2) << 8 | eight(63 - (i & 63));
}

// Reads from `fd` into `got` until `until` appears after `from` (or 10 s pass).
bool read_until(int fd, std::string &got, const std::string &until, size_t from = 0) {
    for (int i = 0; i < 1000; ++i) {
        if (got.find(until, from) != std::string::npos) return true;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        got.append(buf, size_t(n));
    }
    return got.find(until, from) != std::string::npos;
}

TEST(SixelTerminal, AProgramOnATerminalThatSaysSixelIsDrawnInPixels) {
    winsize ws{};
    ws.ws_row = 26, ws.ws_col = 80, ws.ws_xpixel = 640, ws.ws_ypixel = 416;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("WINLIB_DISPLAY", "terminal", 1);
        unsetenv("WINLIB_GRAPHICS");
        unsetenv("TMUX");
        unsetenv("WINLIB_PC_SHM");
        execl(MODE13_PROGRAM, MODE13_PROGRAM, static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string got;
    // The program asks at its first graphics screen; the terminal answers that it
    // takes sixel (4 among its attributes) and not kitty's protocol (no answer).
    ASSERT_TRUE(read_until(master, got, "\x1b[c")) << "no device attributes query";
    const std::string answer = "\x1b[?62;4;22c";
    ASSERT_EQ(write(master, answer.data(), answer.size()), ssize_t(answer.size()));
    const size_t asked = got.size();
    ASSERT_TRUE(read_until(master, got, "\x1bP", asked)) << "no sixel image";
    const size_t dcs = got.find("\x1bP", asked);
    ASSERT_TRUE(read_until(master, got, "\x1b\\", dcs));
    const std::string stream = got.substr(dcs, got.find("\x1b\\", dcs) + 2 - dcs);
    ASSERT_EQ(write(master, "\r", 1), 1);
    int status = 0;
    std::string rest;
    read_until(master, rest, "\x1b[?1049l"); // the terminal given back
    waitpid(pid, &status, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got.find("\xE2\x96\x80", asked), std::string::npos) << "no half blocks";
    Decoded d;
    ASSERT_TRUE(decode_sixel(stream, d));
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 400);
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            if (!near(d.rgb[size_t(y) * 640 + size_t(x)], program_colour(x / 2, y / 2))) ++wrong;
    EXPECT_EQ(wrong, 0);
}

} // namespace

namespace {

// The scale: as large as fits above the terminal's last cell row, so that an
// image never reaches the bottom and scrolls the terminal.
TEST(SixelScale, AsLargeAsFitsAboveTheLastRow) {
    struct Case {
        int rows, ypix, xpix, width, height, scale;
    };
    const Case cases[] = {
        {26, 416, 640, 320, 200, 2},   {25, 400, 640, 320, 200, 1}, {50, 1000, 1920, 320, 200, 4},
        {50, 1000, 1920, 640, 480, 2}, {24, 384, 640, 640, 480, 1}, {25, 0, 0, 320, 200, 2},
        {25, 0, 0, 640, 350, 1},
    };
    for (const Case &c : cases) {
        pc::PixelFrame f;
        f.width = c.width, f.height = c.height;
        f.pixels.assign(size_t(c.width) * size_t(c.height), 0);
        PixelRenderer r(PixelProtocol::sixel);
        r.resize(c.rows, 80, c.ypix, c.xpix);
        std::string out;
        r.frame(f, out);
        EXPECT_EQ(r.scale(), c.scale)
            << c.rows << " rows of " << c.ypix << " pixels, " << c.width << "x" << c.height;
    }
}

} // namespace
