// dump_reader.h: reading screen dump files (WINLIB_DUMP) back into screens.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "pc/headless/pixel_dump.h"
#include "pc/picture/shot.h"

namespace pc::picture {

// The most a dump file may hold, and the longest line a screen gives (a row of
// the widest screen, each character up to 3 bytes of UTF-8, or its attribute line;
// a graphics screen's row of pixels, each its own run of three bytes).
constexpr size_t kMaxDumpBytes = size_t(256) << 20;
constexpr size_t kMaxDumpLineBytes = std::max(size_t(kMaxShotCols) * 3, size_t(kMaxDumpWidth) * 3);

struct DumpScreen {
    int number = 0;  // as headed in the dump
    std::string why; // key, exit, ...
    Shot shot;
    bool has_attrs = false;    // else every attribute is 07h
    bool height_given = false; // else 16 for 25 rows, 8 for 43 and 50
};

// Every screen of a dump's text. The header line "=== N why key=value ..." is read
// word by word (cursor=, blink=, cursor_shape=, char_height=, mono=, rows=, cols=;
// unknown words are skipped); the geometry comes from the header or from the
// lines (a text mode's 25, 43 or 50 lines of 40 or 80). False with a message naming the line when
// the text is no dump, is cut short or its lines do not make a screen.
bool read_dump(const std::string &text, std::vector<DumpScreen> &screens, std::string &error);

// A file's bytes, read up to kMaxDumpBytes with no line longer than
// kMaxDumpLineBytes, both checked while reading; false with a message otherwise.
bool read_bounded(const std::string &path, std::string &text, std::string &error);

// Reads a dump file; false with a message when it cannot be read or is malformed.
bool read_dump_file(const std::string &path, std::vector<DumpScreen> &screens, std::string &error);

} // namespace pc::picture
