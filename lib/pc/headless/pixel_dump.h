// pixel_dump.h: a graphics screen in a screen dump: the header's words, then the
// palette (16 lines of 16 "rrggbb" colours) and the pixels (one line a row, each a
// list of runs "II" or "II*N": palette index II in hex, N pixels of it).
#ifndef WINLIB_PC_PIXEL_DUMP_H
#define WINLIB_PC_PIXEL_DUMP_H

#include <string>
#include <vector>

#include "pc/video_graphics.h"

namespace pc {

constexpr const char *kPaletteHeader = "--- palette";
constexpr const char *kPixelsHeader = "--- pixels";
constexpr int kMaxDumpWidth = 1024, kMaxDumpHeight = 768;

// " pixels=<w>x<h> mode=0x<mode>": the words a graphics screen's header adds.
std::string pixel_header_words(const PixelFrame &f);
// The palette and pixel blocks, each line ended by a line feed.
std::string format_pixels(const PixelFrame &f);
// Reads the two blocks from lines[at] on into `f` (its width and height already
// set from the header); `at` ends past them. False with `error`, `at` on the bad line.
bool parse_pixels(const std::vector<std::string> &lines, size_t &at, PixelFrame &f,
                  std::string &error);

} // namespace pc

#endif
