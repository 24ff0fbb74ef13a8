// showcheck.h: what the show's screens have in common for the checks: where its
// windows are, the generator of the hundred windows, and reading a help topic's
// first line from the help files.
#ifndef DEMO_SHOWCHECK_H
#define DEMO_SHOWCHECK_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "showrun.h"

namespace demo {

// The output window (outer rectangle and interior) at its home position.
constexpr Rect kOutputOuter{5, 5, 16, 56};
constexpr Rect kOutputInterior{6, 6, 15, 55};
// The quick-help popup and the sample form window.
constexpr Rect kPopup{0, 0, 15, 34};
constexpr Rect kForm{10, 10, 20, 53};
// The main window's interior.
constexpr Rect kMainInterior{2, 10, 22, 69};

// One window of the hundred as the show's generator places it.
struct RandomWindow {
    int row, col, atrib, batrib;
    Rect outer() const { return {row, col, row + 8, col + 12}; }
};
std::vector<RandomWindow> hundred_windows(bool mono);

// The first line of a help topic, as the viewer shows it (line ending removed),
// read from the help files of the show directory; empty when not found.
std::string help_first_line(const std::string &key);

// Copies the named files of the show directory into dir.
void copy_from_show(const std::filesystem::path &dir, const std::vector<std::string> &names);

} // namespace demo

#endif
