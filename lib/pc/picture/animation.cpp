// animation.cpp: APNG files: each frame drawn by libpng as a PNG of its own, its
// image data then carried over as the animation's frame (IDAT for the first,
// fdAT after), with the frame controls and chunk checksums of the APNG format.
#include "pc/picture/animation.h"

#include <algorithm>
#include <zlib.h>

#include "pc/picture/picture_writer.h"

namespace pc::picture {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kSignatureBytes = 8;
constexpr uint16_t kDelayUnitsPerSecond = 1000; // frame delays in milliseconds

void put32(std::string &s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        s += char((v >> shift) & 0xFF);
}
void put16(std::string &s, uint16_t v) {
    s += char(v >> 8);
    s += char(v & 0xFF);
}
uint32_t get32(const std::string &s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

void put_chunk(std::string &out, const char *type, const std::string &data) {
    put32(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))));
}

// The chunks of a PNG that libpng wrote: the header, the palette and the image data.
struct Parts {
    std::string ihdr, plte, idat;
};
bool split(const std::string &png, Parts &p) {
    if (png.compare(0, kSignatureBytes, kSignature, kSignatureBytes) != 0) return false;
    for (size_t at = kSignatureBytes; at + 12 <= png.size();) {
        const uint32_t n = get32(png, at);
        if (at + 12 + n > png.size()) return false;
        const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, n);
        if (type == "IHDR") p.ihdr = data;
        if (type == "PLTE") p.plte = data;
        if (type == "IDAT") p.idat += data;
        at += 12 + n;
    }
    return p.ihdr.size() == 13 && !p.idat.empty();
}

bool same_screen(const Shot &a, const Shot &b) {
    return a.rows == b.rows && a.cols == b.cols && a.chars == b.chars && a.attrs == b.attrs &&
           a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col &&
           a.cursor_start == b.cursor_start && a.cursor_end == b.cursor_end && a.blink == b.blink &&
           a.mono == b.mono && a.char_height == b.char_height;
}

// The frame control: the whole canvas, replaced (not blended) by the frame.
std::string frame_control(uint32_t sequence, const std::string &ihdr, uint32_t delay_ms) {
    std::string c;
    put32(c, sequence);
    c += ihdr.substr(0, 8); // width and height
    put32(c, 0);            // x offset
    put32(c, 0);            // y offset
    put16(c, uint16_t(std::clamp<uint32_t>(delay_ms, 1, 0xFFFF)));
    put16(c, kDelayUnitsPerSecond);
    c += char(0); // dispose: none
    c += char(0); // blend: source
    return c;
}

} // namespace

bool is_animation_path(const std::string &path) {
    return format_of(path) == Format::png;
}

void Animation::add(const Shot &s, uint64_t us) {
    if (!frames_.empty() && same_screen(frames_.back().shot, s)) return;
    if (!frames_.empty() &&
        (s.rows != frames_.front().shot.rows || s.cols != frames_.front().shot.cols ||
         s.char_height != frames_.front().shot.char_height))
        return;
    if (frames_.size() >= kMaxFrames) return;
    frames_.push_back({s, us});
}

bool Animation::encode(std::string &out, std::string &error) const {
    if (frames_.empty()) {
        error = "no frame to write";
        return false;
    }
    std::string body;
    std::string ihdr, plte;
    uint32_t sequence = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        std::string png;
        Parts p;
        if (!png_picture(frames_[i].shot, 1, png, error)) return false;
        if (!split(png, p)) {
            error = "libpng wrote a picture this cannot read";
            return false;
        }
        if (i == 0) ihdr = p.ihdr, plte = p.plte;
        const uint32_t delay_ms = i + 1 < frames_.size()
                                      ? uint32_t((frames_[i + 1].us - frames_[i].us + 500) / 1000)
                                      : kLastFrameMs;
        put_chunk(body, "fcTL", frame_control(sequence++, ihdr, delay_ms));
        if (i == 0) {
            put_chunk(body, "IDAT", p.idat);
        } else {
            std::string data;
            put32(data, sequence++);
            put_chunk(body, "fdAT", data + p.idat);
        }
    }
    out.assign(kSignature, kSignatureBytes);
    put_chunk(out, "IHDR", ihdr);
    std::string actl;
    put32(actl, uint32_t(frames_.size()));
    put32(actl, 0); // played for ever
    put_chunk(out, "acTL", actl);
    if (!plte.empty()) put_chunk(out, "PLTE", plte);
    out += body;
    put_chunk(out, "IEND", "");
    return true;
}

} // namespace pc::picture
