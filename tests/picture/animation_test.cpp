// animation_test.cpp: animated pictures (APNG): the chunks and their checksums,
// each frame decoded again and compared with the picture of its screen, the
// delays, and the show's opening (a fresh paced run and the one in docs/pictures)
// with the title boxes at each of their places, one frame each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <zlib.h>

#include "pc/picture/animation.h"
#include "pc/picture/picture_writer.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;
using pc::picture::Animation;
using pc::picture::Shot;

uint32_t get32(const std::string &s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

struct Chunk {
    std::string type, data;
};

// The chunks of a PNG file; every checksum is checked.
std::vector<Chunk> chunks_of(const std::string &png) {
    std::vector<Chunk> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n = get32(png, at);
        if (at + 12 + n > png.size()) {
            ADD_FAILURE() << "a chunk runs past the end";
            break;
        }
        Chunk c{png.substr(at + 4, 4), png.substr(at + 8, n)};
        const std::string body = c.type + c.data;
        EXPECT_EQ(
            get32(png, at + 8 + n),
            uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))))
            << c.type << " checksum";
        out.push_back(c);
        at += 12 + n;
    }
    return out;
}

void put_chunk(std::string &out, const std::string &type, const std::string &data) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((data.size() >> shift) & 0xFF);
    const std::string body = type + data;
    out += body;
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((crc >> shift) & 0xFF);
}

struct Frame {
    Image image;
    uint32_t delay_ms = 0;
};

// Every frame of an APNG, decoded: its image data put into a PNG of its own.
std::vector<Frame> decode_frames(const std::string &apng, const fs::path &scratch) {
    std::vector<Chunk> chunks = chunks_of(apng);
    std::string ihdr, plte;
    uint32_t declared = 0, next_sequence = 0;
    std::vector<Frame> frames;
    std::vector<std::string> data;
    for (const Chunk &c : chunks) {
        if (c.type == "IHDR") ihdr = c.data;
        if (c.type == "PLTE") plte = c.data;
        if (c.type == "acTL") declared = get32(c.data, 0);
        if (c.type == "fcTL" || c.type == "fdAT") {
            EXPECT_EQ(get32(c.data, 0), next_sequence) << c.type << " out of order";
            ++next_sequence;
        }
        if (c.type == "fcTL") {
            EXPECT_EQ(c.data.substr(4, 8), ihdr.substr(0, 8)) << "a frame is the whole canvas";
            frames.push_back({{}, uint32_t(uint8_t(c.data[20])) << 8 | uint8_t(c.data[21])});
            EXPECT_EQ(uint32_t(uint8_t(c.data[22])) << 8 | uint8_t(c.data[23]), 1000u);
            data.emplace_back();
        }
        if (c.type == "IDAT" && !data.empty()) data.back() += c.data;
        if (c.type == "fdAT" && !data.empty()) data.back() += c.data.substr(4);
    }
    EXPECT_EQ(declared, frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        put_chunk(png, "IHDR", ihdr);
        if (!plte.empty()) put_chunk(png, "PLTE", plte);
        put_chunk(png, "IDAT", data[i]);
        put_chunk(png, "IEND", "");
        const fs::path file = scratch / ("frame-" + std::to_string(i) + ".png");
        write_file(file, png);
        EXPECT_TRUE(decode_png(file, frames[i].image)) << "frame " << i;
        fs::remove(file);
    }
    return frames;
}

// A screen of blanks in attribute 07h with `text` at (row, col) in `attr`.
Shot screen_with(const std::string &text, int row, int col, uint8_t attr) {
    Shot s;
    s.chars.assign(size_t(s.rows * s.cols), ' ');
    s.attrs.assign(size_t(s.rows * s.cols), 0x07);
    for (size_t i = 0; i < text.size(); ++i) {
        s.chars[size_t(row * s.cols + col) + i] = uint8_t(text[i]);
        s.attrs[size_t(row * s.cols + col) + i] = attr;
    }
    return s;
}

Image picture_of(const Shot &s, const fs::path &scratch) {
    std::string png, error;
    EXPECT_TRUE(pc::picture::png_picture(s, 1, png, error)) << error;
    const fs::path file = scratch / "expected.png";
    write_file(file, png);
    Image img;
    EXPECT_TRUE(decode_png(file, img));
    fs::remove(file);
    return img;
}

bool same_image(const Image &a, const Image &b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (size_t i = 0; i < a.px.size(); ++i)
        if (!same(a.px[i], b.px[i])) return false;
    return true;
}

TEST(Animation, EachFrameDecodesToThePictureOfItsScreen) {
    demo::TempDir dir;
    const std::vector<Shot> shots = {screen_with("one", 0, 0, 0x1F),
                                     screen_with("two", 5, 10, 0x4E),
                                     screen_with("three", 24, 75, 0x70)};
    Animation a;
    a.add(shots[0], 1000000);
    a.add(shots[0], 1200000); // the same screen again: no new frame
    a.add(shots[1], 1500000);
    a.add(shots[2], 1516667);
    ASSERT_EQ(a.frames(), 3u);
    std::string apng, error;
    ASSERT_TRUE(a.encode(apng, error)) << error;
    std::vector<Frame> frames = decode_frames(apng, dir.path());
    ASSERT_EQ(frames.size(), 3u);
    const uint32_t delays[] = {500, 17, Animation::kLastFrameMs};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(same_image(frames[i].image, picture_of(shots[i], dir.path()))) << "frame " << i;
        EXPECT_EQ(frames[i].delay_ms, delays[i]) << "frame " << i;
    }
    // A viewer without animations shows the first frame.
    write_file(dir.path() / "plain.png", apng);
    Image plain;
    ASSERT_TRUE(decode_png(dir.path() / "plain.png", plain));
    EXPECT_TRUE(same_image(plain, frames[0].image));
}

TEST(Animation, AScreenOfAnotherSizeOrNoFrameAtAllAddsNothing) {
    Animation a;
    std::string apng, error;
    EXPECT_FALSE(a.encode(apng, error));
    EXPECT_EQ(error, "no frame to write");
    a.add(screen_with("x", 0, 0, 0x07), 0);
    Shot tall = screen_with("y", 0, 0, 0x07);
    tall.rows = 50;
    tall.chars.resize(50 * 80, ' ');
    tall.attrs.resize(50 * 80, 0x07);
    a.add(tall, 1000);
    EXPECT_EQ(a.frames(), 1u);
}

// Where the title boxes stand in a frame of the opening: the second box by its blue
// inside, else the first by its grey; (-1, -1) when neither shows.
std::pair<int, int> box_place(const Image &img, bool &second) {
    const pc::term::Rgb blue{0x00, 0x00, 0xAA}, grey{0xAA, 0xAA, 0xAA};
    for (const pc::term::Rgb &want : {blue, grey})
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (same(img.at(x, y), want)) {
                    second = same(want, blue);
                    return {y, x};
                }
    return {-1, -1};
}

// The title boxes slide in, each move a frame of its own shown for a moment.
void expect_opening(const std::string &apng, const fs::path &scratch) {
    std::vector<Frame> frames = decode_frames(apng, scratch);
    ASSERT_GT(frames.size(), 17u);
    std::vector<std::pair<int, int>> first, second;
    for (const Frame &f : frames) {
        bool is_second = false;
        auto p = box_place(f.image, is_second);
        if (!second.empty() && !is_second) break; // the second box closed: the opening is over
        if (p.first < 0) continue;
        auto &list = is_second ? second : first;
        if (list.empty() || list.back() != p) list.push_back(p);
    }
    ASSERT_GE(first.size(), 10u);
    ASSERT_GE(second.size(), 7u);
    // A row is 16 pixels, a column 8: the first box moves one row and two columns
    // at a time, the second one row and six columns.
    for (size_t i = first.size() - 9; i < first.size(); ++i)
        EXPECT_EQ(std::make_pair(first[i].first - first[i - 1].first,
                                 first[i].second - first[i - 1].second),
                  std::make_pair(16, 16))
            << "first box, place " << i;
    for (size_t i = second.size() - 6; i < second.size(); ++i)
        EXPECT_EQ(std::make_pair(second[i].first - second[i - 1].first,
                                 second[i].second - second[i - 1].second),
                  std::make_pair(16, 48))
            << "second box, place " << i;
}

TEST(Animation, TheOpeningOfAPacedShow) {
    demo::TempDir dir;
    const fs::path apng = dir.path() / "opening.png";
    setenv("WINLIB_SPEED", "pc", 1);
    setenv("WINLIB_TIME", "09:30", 1);
    setenv("WINLIB_RECORD", apng.c_str(), 1);
    demo::RunOptions o;
    o.keys = "Space !C-c"; // past the note, then Ctrl-C in the pause after it
    demo::RunResult r = demo::run_headless(demo::show_program("winshow"), o);
    unsetenv("WINLIB_SPEED");
    unsetenv("WINLIB_TIME");
    unsetenv("WINLIB_RECORD");
    ASSERT_EQ(r.status, 0) << r.err;
    expect_opening(read_file(apng), dir.path());
}

TEST(Animation, TheOpeningInTheDocumentation) {
    demo::TempDir dir;
    const std::string apng = read_file(fs::path(DOCS_PICTURES) / "winshow-opening.png");
    ASSERT_FALSE(apng.empty()) << "make pictures writes docs/pictures/winshow-opening.png";
    expect_opening(apng, dir.path());
}

} // namespace
