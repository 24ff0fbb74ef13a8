// dump_reader_fuzz.cpp: libFuzzer target for the screen dump reader (winlib-shot's
// input): any bytes give either screens whose cells (or a graphics screen's pixels),
// cursor and size hold together, or one message naming a line, in one line of
// printable text.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/headless/pixel_dump.h"
#include "pc/picture/dump_reader.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool one_printable_line(const std::string &s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return !s.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<pc::picture::DumpScreen> screens;
    std::string error;
    const bool ok = pc::picture::read_dump(text, screens, error);
    if (!ok) {
        check(one_printable_line(error));
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    check(!screens.empty());
    int text_attrs = -1; // the text screens have their attributes all or none
    for (const pc::picture::DumpScreen &d : screens) {
        const pc::picture::Shot &s = d.shot;
        if (s.graphics) { // pixels, not cells: every pixel of its size, colours given
            const pc::PixelFrame &f = s.frame;
            check(f.width >= 1 && f.width <= pc::kMaxDumpWidth);
            check(f.height >= 1 && f.height <= pc::kMaxDumpHeight);
            check(f.pixels.size() == size_t(f.width) * size_t(f.height));
            check(d.has_attrs);
            continue;
        }
        check(s.rows >= 1 && s.rows <= pc::picture::kMaxShotRows);
        check(s.cols >= 1 && s.cols <= pc::picture::kMaxShotCols);
        check(s.chars.size() == size_t(s.rows) * size_t(s.cols));
        check(s.attrs.size() == s.chars.size());
        if (text_attrs < 0) text_attrs = d.has_attrs;
        check(int(d.has_attrs) == text_attrs);
        if (!d.has_attrs)
            for (const uint8_t a : s.attrs)
                check(a == 0x07);
    }
    // The same bytes read again give the same screens.
    std::vector<pc::picture::DumpScreen> again;
    check(pc::picture::read_dump(text, again, error) && again.size() == screens.size());
    for (size_t i = 0; i < again.size(); ++i)
        check(again[i].shot.chars == screens[i].shot.chars &&
              again[i].shot.attrs == screens[i].shot.attrs &&
              again[i].shot.frame.pixels == screens[i].shot.frame.pixels &&
              again[i].shot.frame.rgb == screens[i].shot.frame.rgb);
    return 0;
}
