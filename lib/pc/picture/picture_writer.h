// picture_writer.h: pictures of a screen: PNG drawn with the VGA character
// generator and palette, HTML (monospace cells, palette classes, Unicode glyphs)
// and SVG (positioned text over coloured cells), and writing one to a file whole.
#pragma once

#include <string>

#include "pc/picture/shot.h"

namespace pc::picture {

enum class Format { png, html, svg, unknown };

// The format a file name's extension names (.png, .html or .htm, .svg; any case).
Format format_of(const std::string &path);

constexpr int kMaxScale = 8;
// Pixels of a cell in the HTML and SVG pictures.
constexpr int kTextCellWidth = 10, kTextCellHeight = 20;

// The PNG file of a screen, each pixel `scale` x `scale`; false with a message
// when the fonts or libpng fail.
bool png_picture(const Shot &s, int scale, std::string &out, std::string &error);
std::string html_picture(const Shot &s, const std::string &title);
std::string svg_picture(const Shot &s);
// Those two of a graphics screen: its PNG inside (pixel_pictures.cpp).
std::string pixel_html(const Shot &s, const std::string &title);
std::string pixel_svg(const Shot &s);

// Writes the picture in the format of `path`'s extension; the file appears whole
// or not at all (written beside it under a temporary name, then renamed).
bool write_picture(const std::string &path, const Shot &s, int scale, std::string &error);

// Writes `bytes` to `path` whole or not at all.
bool write_file_whole(const std::string &path, const std::string &bytes, std::string &error);

} // namespace pc::picture
