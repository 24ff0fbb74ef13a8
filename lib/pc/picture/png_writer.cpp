// png_writer.cpp: the screen as the adapter shows it, pixel by pixel, in a
// palette PNG: the 16 text colours, or a graphics mode's own palette.
#include <csetjmp>
#include <png.h>

#include "pc/picture/picture_writer.h"
#include "pc/picture/vga_font.h"

namespace pc::picture {
namespace {

constexpr int kCellWidth = 8;

// The palette index of every pixel, at scale 1.
std::vector<uint8_t> draw(const Shot &s, const GlyphSet &g) {
    int width = s.cols * kCellWidth, height = s.rows * g.height;
    // One byte per pixel, row after row without padding: 80 x 25 cells of 8 x 16 make 640 x 400,
    // or 256000 bytes.
    std::vector<uint8_t> px(size_t(width) * size_t(height));
    int cfirst = 0, clast = -1;
    bool cursor = cursor_lines(s, g.height, cfirst, clast);
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            // The look depends on the attribute alone, so it is worked out once per cell and not
            // per pixel.
            CellLook l = cell_look(s, s.attr(r, c));
            bool here = cursor && r == s.cursor_row && c == s.cursor_col;
            for (int y = 0; y < g.height; ++y) {
                // Underline and cursor lines fill the cell's whole width with the foreground
                // colour, over the glyph. A colour cursor of 6 to 7 in a 16-line cell comes back
                // from cursor_lines as 14 to 15, the bottom two lines.
                bool line =
                    (l.underline && y == g.height - 1) || (here && y >= cfirst && y <= clast);
                uint8_t *row = &px[size_t(r * g.height + y) * size_t(width) + size_t(c * 8)];
                for (int x = 0; x < kCellWidth; ++x)
                    row[x] = uint8_t(line || g.pixel(s.ch(r, c), x, y) ? l.fg_index : l.bg_index);
            }
        }
    }
    return px;
}

// libpng's write callback: the io pointer is the output string that encode registers, and each
// block is appended to it.
void to_string(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(data), n);
}

bool encode(const std::vector<uint8_t> &px, int width, int height, int scale,
            const std::vector<png_color> &palette, std::string &out, std::string &error) {
    // With no error handlers given, libpng uses its own, which jump back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng cannot start";
        return false;
    }
    // Built before setjmp, so a jump back from libpng does not skip its destructor.
    std::vector<uint8_t> line(size_t(width) * size_t(scale));
    // An error in the libpng calls below lands here with a nonzero value; `out` may then hold part
    // of a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to write the picture";
        return false;
    }
    png_set_write_fn(png, &out, to_string, nullptr);
    png_set_IHDR(png, info, png_uint_32(width * scale), png_uint_32(height * scale), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    // Enlarges by repetition: at scale 3, output columns 0 to 2 take pixel 0 and 3 to 5 take pixel
    // 1, and the finished line is written three times.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * scale; ++x)
            line[size_t(x)] = px[size_t(y) * size_t(width) + size_t(x / scale)];
        for (int k = 0; k < scale; ++k)
            png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool png_picture(const Shot &s, int scale, std::string &out, std::string &error) {
    if (scale < 1 || scale > kMaxScale) {
        error = "the scale must be 1 to " + std::to_string(kMaxScale);
        return false;
    }
    out.clear();
    std::vector<png_color> palette;
    if (s.graphics) { // the pixels as they are, in the mode's palette
        const PixelFrame &f = s.frame;
        // The frame's palette is a flat run of red, green, blue bytes, so entry i starts at byte 3
        // * i and the pixel values index it unchanged.
        for (size_t i = 0; i < f.rgb.size(); i += 3)
            palette.push_back({f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]});
        return encode(f.pixels, f.width, f.height, scale, palette, out, error);
    }
    const GlyphSet *g = vga_glyphs(s.char_height, error);
    if (!g) return false;
    // The order must stay that of kVgaPalette, since draw stores the indexes that cell_look gives
    // into that same table.
    for (const term::Rgb &c : term::kVgaPalette)
        palette.push_back({c.r, c.g, c.b});
    return encode(draw(s, *g), s.cols * kCellWidth, s.rows * g->height, scale, palette, out, error);
}

} // namespace pc::picture
