// picture_support.h: what the picture tests share: files, running winlib-shot,
// decoding PNG files, and a screen of cells written as a dump.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/picture/psf_font.h"
#include "pc/term/colors.h"
#include "read_file.h"

namespace pictest {

void write_file(const std::filesystem::path &p, const std::string &text);

// Runs winlib-shot with the arguments; returns its exit status, its standard error in `err`.
int run_shot(const std::vector<std::string> &args, std::string *err = nullptr);

struct Image {
    int width = 0, height = 0;
    std::vector<pc::term::Rgb> px;
    pc::term::Rgb at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};
// Decodes a PNG file into RGB pixels (any colour type); false when it is no PNG.
bool decode_png(const std::filesystem::path &p, Image &img);

bool same(pc::term::Rgb a, pc::term::Rgb b);

// The test screen: every character and every attribute at least once
// (cell i: character i mod 256, attribute 37 i mod 256).
uint8_t test_char(int i);
uint8_t test_attr(int i);
// The dump of a machine (rows 25 or 50) showing the test screen, written by the
// library, with the cursor at (row, col) in the BIOS shape `cursor_shape`
// (start line x 256 + end line); `bright` turns blinking off.
std::string test_dump(int rows, int cursor_row, int cursor_col, bool bright,
                      pc::Adapter adapter = pc::Adapter::vga, uint16_t cursor_shape = 0x0607);

// The glyphs of code page 437 as the installed font files draw them, in cells of
// `height` (16, 14 or 8) lines.
struct Reference {
    pc::picture::PsfFont font, other;
    int height = 16;
    bool pixel(uint8_t ch, int x, int y) const;
};
// Loads a console font file of FONT_DIR; false when it cannot be read.
bool load(const std::string &name, pc::picture::PsfFont &f);
// Loads the fonts of `height`.
bool load_reference(int height, Reference &ref);

} // namespace pictest
