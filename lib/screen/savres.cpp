/* savres.cpp: moving a rectangle of cells between a display page and a near buffer,
 * straight in video memory or cell by cell through the BIOS; single-cell access. */
#include <algorithm>
#include <cstddef>

#include "winlib/pc.h"
#include "screen/screenhw.h"

using namespace wns;

namespace {
constexpr int CELL = 2; // bytes: character, then attribute

// BIOS path: one cell at a time, the cursor of the page put back afterwards.
void bios_rect(int page, int top, int left, int cols, int rows, ptrdiff_t stride, uint8_t *buf,
               bool save) {
    int16_t crow, ccol;
    wns_getcur(page, &crow, &ccol);
    for (int r = 0; r < rows; ++r) {
        uint8_t *cell = buf + r * stride;
        for (int c = 0; c < cols; ++c, cell += CELL) {
            if (save) {
                const int v = wns_rdcell(page, top + r, left + c);
                cell[0] = static_cast<uint8_t>(v);
                cell[1] = static_cast<uint8_t>(v >> 8);
            } else {
                wns_wrcell(page, cell[0] | cell[1] << 8, top + r, left + c);
            }
        }
    }
    wns_cursor(page, crow, ccol);
}

// Direct path: one move per row, snow-free on class 0; each row is kept inside
// the adapter's video memory.
void direct_rect(int page, int top, int left, int cols, int rows, ptrdiff_t stride, uint8_t *buf,
                 bool save) {
    const uint16_t seg = static_cast<uint16_t>(wns_vidseg());
    const long limit = video_bytes();
    const long len = static_cast<long>(cols) * CELL;
    long off = static_cast<long>(page) * page_bytes() + static_cast<long>(top) * scr_rowlen +
               static_cast<long>(left) * CELL;
    for (int r = 0; r < rows; ++r, off += scr_rowlen, buf += stride) {
        const long lo = std::max(off, 0L), hi = std::min(off + len, limit);
        if (lo >= hi) continue;
        void *screen = MK_FP(seg, lo);
        uint8_t *near = buf + (lo - off);
        const void *src = save ? screen : near;
        void *dst = save ? static_cast<void *>(near) : screen;
        if (vid_class == VID_CGA)
            wns_snowmove(src, dst, static_cast<unsigned>(hi - lo));
        else
            wns_farmove(src, dst, static_cast<unsigned>(hi - lo));
    }
}
} // namespace

extern "C" void wns_savres(int page, int top, int left, int ncols, int bottom, void *buf,
                           int save) {
    read_data_seg();
    if (page < 0 || page > MAX_PAGE || top < 0 || top >= scr_rows || left < 0 || left >= scr_cols)
        wns_hdlerr("wns_savres");
    // The buffer keeps the caller's layout; only the part on the screen is moved.
    const ptrdiff_t stride = static_cast<ptrdiff_t>(std::max(ncols, 0)) * CELL;
    const int cols = std::clamp(ncols, 0, scr_cols - left);
    const int rows = std::max(std::min<int>(bottom, scr_rows - 1) - top + 1, 0);
    guard_hide();
    auto cells = static_cast<uint8_t *>(buf);
    if (direct_video == 0)
        bios_rect(page, top, left, cols, rows, stride, cells, save != 0);
    else
        direct_rect(page, top, left, cols, rows, stride, cells, save != 0);
    guard_show();
}

extern "C" int wns_getcell(int row, int col) {
    uint8_t cell[CELL] = {0, 0};
    wns_savres(0, row, col, 1, row, cell, 1);
    return cell[0] | cell[1] << 8;
}

extern "C" void wns_putcell(int cell, int row, int col) {
    uint8_t bytes[CELL] = {static_cast<uint8_t>(cell), static_cast<uint8_t>(cell >> 8)};
    wns_savres(0, row, col, 1, row, bytes, 0);
}
