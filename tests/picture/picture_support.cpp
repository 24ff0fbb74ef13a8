// picture_support.cpp: files, the tool, PNG decoding and the test screen.
#include "picture_support.h"

#include <cstdio>
#include <fstream>
#include <png.h>
#include <sstream>
#include <sys/wait.h>

#include "pc/cp437.h"
#include "winlib/pc.h"
#include "pc/host/pctest.h"

namespace pictest {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a tool started next reads it. A failed write is not reported.
void write_file(const fs::path &p, const std::string &text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Goes through the shell with each argument in single quotes: spaces pass unchanged, but an
// argument must not itself hold a single quote.
int run_shot(const std::vector<std::string> &args, std::string *err) {
    std::string cmd = std::string("'") + SHOT_TOOL + "'";
    for (const std::string &a : args)
        cmd += " '" + a + "'";
    // The process id in the name keeps test processes running side by side out of each other's
    // messages.
    fs::path errfile = fs::temp_directory_path() / ("shot-err-" + std::to_string(getpid()));
    cmd += " 2>'" + errfile.string() + "'";
    int rc = std::system(cmd.c_str());
    if (err) *err = read_file(errfile);
    fs::remove(errfile);
    // -1 stands for a tool that did not exit by itself, such as one killed by a signal, so it
    // cannot pass for an exit status.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool decode_png(const fs::path &p, Image &img) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, p.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: three bytes a pixel,
    // so 320 x 200 takes 192000.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) return false;
    img.width = int(image.width), img.height = int(image.height);
    img.px.resize(size_t(img.width) * size_t(img.height));
    for (size_t i = 0; i < img.px.size(); ++i)
        img.px[i] = {buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]};
    return true;
}

bool same(pc::term::Rgb a, pc::term::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

uint8_t test_char(int i) {
    return uint8_t(i & 0xFF);
}
uint8_t test_attr(int i) {
    // 37 is odd, so 256 cells in a row go through all 256 attributes without a repeat; cell 7 gets
    // 259 mod 256 = 3.
    return uint8_t((i * 37) & 0xFF);
}

// Resets the process's test machine at both ends, so whatever a caller had set up there is lost.
std::string test_dump(int rows, int cursor_row, int cursor_col, bool bright, pc::Adapter adapter,
                      uint16_t cursor_shape) {
    fs::path dump = fs::temp_directory_path() / ("shot-dump-" + std::to_string(getpid()));
    fs::remove(dump);
    pc::test::Options options;
    options.dump_path = dump.string();
    options.dump_attrs = true;
    options.adapter = adapter;
    pc::test::reset(options);
    REGS r{};
    if (rows > 25) { // the 8 x 8 font: 43 rows on an EGA, 50 on a VGA
        r.x.ax = 0x1112;
        r.h.bl = 0;
        int86(0x10, &r, &r);
    }
    if (bright) {
        // BL = 0 makes attribute bit 7 a bright background instead of blinking.
        r.x.ax = 0x1003;
        r.h.bl = 0;
        int86(0x10, &r, &r);
    }
    // Character in the low byte, attribute in the high one: cell 1 is 0x2501.
    for (int i = 0; i < rows * 80; ++i)
        pc::test::set_cell(0, i / 80, i % 80, uint16_t(test_char(i) | test_attr(i) << 8));
    r.h.ah = 0x01, r.x.cx = cursor_shape;
    int86(0x10, &r, &r);
    r.h.ah = 0x02, r.h.bh = 0, r.h.dh = uint8_t(cursor_row), r.h.dl = uint8_t(cursor_col);
    int86(0x10, &r, &r);
    pc::test::dump_now("key");
    std::string text = pc::test::dump_text();
    pc::test::reset(); // no exit screen into the dump
    fs::remove(dump);
    return text;
}

bool Reference::pixel(uint8_t ch, int x, int y) const {
    if (height == 16) {
        // Character 0 is looked up as a space; one the font lacks counts as unlit.
        auto it = font.glyph_of.find(ch ? pc::kCp437[ch] : U' ');
        return it != font.glyph_of.end() && font.pixel(it->second, x, y);
    }
    // The 8 x 14 and 8 x 8 fonts are laid out in code page 865; three places differ from 437.
    if (ch == 0x9B) return other.pixel(0xBD, x, y);
    // The yen sign, which code page 850 has at BE.
    if (ch == 0x9D) return other.pixel(0xBE, x, y);
    if (ch == 0xAF) return other.pixel(0xAF, x, y);
    return font.pixel(ch, x, y);
}

bool load(const std::string &name, pc::picture::PsfFont &f) {
    std::string bytes = read_file(fs::path(FONT_DIR) / name), error;
    return pc::picture::read_psf(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), f,
                                 error);
}

bool load_reference(int height, Reference &ref) {
    // pixel() picks its lookup by this height; at 16 it never touches `other`, which stays empty.
    ref.height = height;
    const std::string size = std::to_string(height);
    return height == 16 ? load("default8x16.psf.gz", ref.font)
                        : load("cp865-8x" + size + ".psf.gz", ref.font) &&
                              load("cp850-8x" + size + ".psf.gz", ref.other);
}

} // namespace pictest
