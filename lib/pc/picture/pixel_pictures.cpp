// pixel_pictures.cpp: the HTML and SVG pictures of a graphics screen: its PNG,
// pixel for pixel, inside the page or the drawing as a data address.
#include <string>

#include "pc/picture/picture_writer.h"

namespace pc::picture {
namespace {

std::string base64(const std::string &bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? uint8_t(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The PNG at scale 1 as a data address, or "" when it cannot be made.
std::string png_address(const Shot &s) {
    std::string png, error;
    if (!png_picture(s, 1, png, error)) return "";
    return "data:image/png;base64," + base64(png);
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
