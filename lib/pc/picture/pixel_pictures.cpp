// pixel_pictures.cpp: the HTML and SVG pictures of a graphics screen: its PNG,
// pixel for pixel, inside the page or the drawing as a data address.
#include <string>

#include "pc/picture/picture_writer.h"
#include "pc/term/base64.h"

namespace pc::picture {
namespace {

// The PNG at scale 1 as a data address, or "" when it cannot be made.
std::string png_address(const Shot &s) {
    std::string png, error;
    if (!png_picture(s, 1, png, error)) return "";
    std::string address = "data:image/png;base64,";
    term::append_base64(reinterpret_cast<const uint8_t *>(png.data()), png.size(), address);
    return address;
}

} // namespace

std::string pixel_html(const Shot &s, const std::string &title) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    for (char c : title)
        out += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    out += "</title>\n<style>body{margin:0;background:#000}"
           "img{image-rendering:pixelated}</style></head>\n<body><img width=\"" +
           std::to_string(s.frame.width) + "\" height=\"" + std::to_string(s.frame.height) +
           "\" alt=\"graphics screen\" src=\"" + png_address(s) + "\"></body></html>\n";
    return out;
}

std::string pixel_svg(const Shot &s) {
    const std::string w = std::to_string(s.frame.width), h = std::to_string(s.frame.height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<image width=\"" + w +
           "\" height=\"" + h + "\" style=\"image-rendering:pixelated\" href=\"" + png_address(s) +
           "\"/>\n</svg>\n";
}

} // namespace pc::picture
