// font_data.h: the console font files built into the library (gzip-compressed
// PSF, exactly as the font package ships them); the bytes are generated at build time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::picture {

struct EmbeddedFont {
    const char *name;
    const uint8_t *data;
    size_t size;
};

extern const EmbeddedFont kFont8x16;     // the VGA font, code page 437 with a Unicode table
extern const EmbeddedFont kFont865_8x14; // EGA-style 8 x 14, code page 865
extern const EmbeddedFont kFont850_8x14;
extern const EmbeddedFont kFont865_8x8; // CGA-style 8 x 8, code page 865
extern const EmbeddedFont kFont850_8x8;

} // namespace pc::picture
