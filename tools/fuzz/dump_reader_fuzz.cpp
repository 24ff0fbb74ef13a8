// dump_reader_fuzz.cpp: libFuzzer target for the screen dump reader (winlib-shot's
// input): any bytes give either screens whose cells, cursor and size hold together,
// or one message naming a line, in one line of printable text.
#include <cstdint>
#include <string>
#include <vector>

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
    for (const pc::picture::DumpScreen &d : screens) {
        const pc::picture::Shot &s = d.shot;
        check(s.rows >= 1 && s.rows <= pc::picture::kMaxShotRows);
        check(s.cols >= 1 && s.cols <= pc::picture::kMaxShotCols);
        check(s.chars.size() == size_t(s.rows) * size_t(s.cols));
        check(s.attrs.size() == s.chars.size());
        check(d.has_attrs == screens[0].has_attrs);
        if (!d.has_attrs)
            for (const uint8_t a : s.attrs)
                check(a == 0x07);
    }
    // The same bytes read again give the same screens.
    std::vector<pc::picture::DumpScreen> again;
    check(pc::picture::read_dump(text, again, error) && again.size() == screens.size());
    for (size_t i = 0; i < again.size(); ++i)
        check(again[i].shot.chars == screens[i].shot.chars &&
              again[i].shot.attrs == screens[i].shot.attrs);
    return 0;
}
