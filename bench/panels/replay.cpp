// replay.cpp: a libvterm terminal of 80 x 25 cells replaying recorded output; each
// of its cells is compared with the PC cell it should show (glyph and colours).
#include "replay.h"

#include <algorithm>
#include <cstdio>
#include <vterm.h>

#include "pc/cp437.h"
#include "pc/term/colors.h"

namespace bench {

namespace {

using pc::term::kVgaPalette;

// The colour a terminal cell must have for PC colour `pc` under `colors`.
bool color_is(const VTermColor &c, int pc, Colors colors) {
    // The two indexed modes accept only a palette index, so an RGB colour that looks the same
    // fails; TrueColor drops out of the switch to the exact RGB comparison. In the 16-colour mode
    // the intensity bit adds 8: PC colour 12 must be index ansi_from_pc(4) + 8.
    switch (colors) {
    case Colors::Terminal16:
        return VTERM_COLOR_IS_INDEXED(&c) &&
               c.indexed.idx == pc::term::ansi_from_pc(pc & 7) + (pc & 8);
    case Colors::Palette256:
        return VTERM_COLOR_IS_INDEXED(&c) &&
               c.indexed.idx == pc::term::nearest_256(kVgaPalette[pc & 15]);
    case Colors::TrueColor: break;
    }
    const auto &v = kVgaPalette[pc & 15];
    return VTERM_COLOR_IS_RGB(&c) && c.rgb.red == v.r && c.rgb.green == v.g && c.rgb.blue == v.b;
}

// Codes that draw nothing on the PC screen; a terminal shows each as a space.
bool blank(uint8_t ch) {
    return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// "" when the terminal shows `cell` at (r, c), else what differs.
std::string compare(VTermScreen *screen, int r, int c, uint16_t cell, Colors colors) {
    VTermScreenCell got{};
    vterm_screen_get_cell(screen, VTermPos{r, c}, &got);
    // The low byte is the character, the high byte the attribute: 1FC9h is character C9h in colour
    // 15 on colour 1.
    uint8_t ch = uint8_t(cell), a = uint8_t(cell >> 8);
    // A cell that was erased or never written holds no character and counts as a space.
    uint32_t glyph = got.chars[0] ? got.chars[0] : ' ';
    // Reverse or bold would change the look while the stored colours still matched, so no such
    // attribute may be set. Attribute bit 7 is left out of the background.
    bool ok = got.chars[1] == 0 && !got.attrs.reverse && !got.attrs.bold && !got.attrs.underline &&
              !got.attrs.blink && color_is(got.bg, (a >> 4) & 7, colors);
    // The foreground of a blank cell cannot be seen and is not compared, so a side may paint
    // blanks in whatever text colour is current or erase them.
    if (blank(ch))
        ok = ok && glyph == ' ';
    else
        ok = ok && glyph == uint32_t(pc::kCp437[ch]) && color_is(got.fg, a & 15, colors);
    if (ok) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "row %d col %d: expected char %02X attr %02X, the terminal shows U+%04X "
                  "fg %s%d bg %s%d",
                  r, c, ch, a, glyph, VTERM_COLOR_IS_RGB(&got.fg) ? "rgb" : "#",
                  VTERM_COLOR_IS_RGB(&got.fg) ? got.fg.rgb.red : got.fg.indexed.idx,
                  VTERM_COLOR_IS_RGB(&got.bg) ? "rgb" : "#",
                  VTERM_COLOR_IS_RGB(&got.bg) ? got.bg.rgb.red : got.bg.indexed.idx);
    return buf;
}

} // namespace

// Feeds one terminal the output slice by slice and compares the whole screen after each slice.
// Pictures and ends are paired by index, up to the shorter of the two.
ReplayResult replay(const std::string &bytes, const std::vector<size_t> &ends,
                    const std::vector<Picture> &pictures, Colors colors) {
    ReplayResult res;
    VTerm *vt = vterm_new(kRows, kCols);
    vterm_set_utf8(vt, 1);
    VTermScreen *screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    size_t at = 0;
    for (size_t k = 0; k < pictures.size() && k < ends.size(); ++k) {
        size_t end = std::min(ends[k], bytes.size());
        // Only the new bytes go in, as the terminal keeps its state between slices. A step without
        // output writes nothing, yet its picture is still checked.
        if (end > at) vterm_input_write(vt, bytes.data() + at, end - at);
        at = std::max(at, end);
        ++res.pictures;
        std::string diff;
        for (int r = 0; r < kRows && diff.empty(); ++r)
            for (int c = 0; c < kCols && diff.empty(); ++c)
                diff = compare(screen, r, c, pictures[k][size_t(r * kCols + c)], colors);
        // Only the first mismatch is described, but later pictures are still compared, so shown is
        // a full tally.
        if (diff.empty())
            ++res.shown;
        else if (res.mismatch.empty())
            res.mismatch = "picture " + std::to_string(k) + ": " + diff;
    }
    vterm_free(vt);
    return res;
}

} // namespace bench
