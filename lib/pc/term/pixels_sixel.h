// pixels_sixel.h: graphics screens as pixels on terminals that take them: sixel
// images (DEC's six-row bands, the palette as colour registers) and kitty's
// graphics protocol (24-bit rows, compressed, base64, in chunks), each frame only the band of
// cell rows that changed, scaled by a whole number to fill the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/term/term_profile.h"
#include "pc/video_graphics.h"

namespace pc::term {

// The sixel image of rows [y0, y1) of `f` drawn `scale` times larger (y counted
// in the scaled picture), whole width: DCS q ... ST.
std::string sixel_image(const PixelFrame &f, int scale, int y0, int y1);
// The same rows as one kitty graphics command (transmit and show, 24-bit RGB).
std::string kitty_image(const PixelFrame &f, int scale, int y0, int y1);

class PixelRenderer {
  public:
    explicit PixelRenderer(PixelProtocol protocol = PixelProtocol::sixel, TermCaps caps = {})
        : protocol_(protocol), caps_(caps) {}
    // The terminal's cells and, when it tells, its pixels (0: unknown).
    void resize(int rows, int cols, int pixel_height, int pixel_width);
    void invalidate();
    // Appends the bytes that show `f`: the cell rows whose pixels changed since
    // the last frame (everything after a resize or invalidate); nothing when none did.
    void frame(const PixelFrame &f, std::string &out);
    int scale() const { return scale_; }

  private:
    PixelProtocol protocol_;
    TermCaps caps_;
    int rows_ = 25, cols_ = 80, ypix_ = 0, xpix_ = 0;
    int scale_ = 1;
    bool full_ = true;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> shown_; // the colour of each pixel shown
};

} // namespace pc::term
