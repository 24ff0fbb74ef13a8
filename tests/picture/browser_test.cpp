// browser_test.cpp: the HTML and SVG pictures as a real browser shows them: headless
// Chromium's screenshot has each sampled cell's background colour at its centre.
// Skipped where Chromium is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "pc/host/pctest.h"
#include "picture_support.h"
#include "showrun.h"

namespace {

using namespace pictest;
namespace fs = std::filesystem;

constexpr int kCellW = 10, kCellH = 20; // the text pictures' cell in CSS pixels
constexpr int kTolerance = 2;           // colour management may move a channel slightly

std::string find_chromium() {
    for (const char *name : {"chromium", "chromium-browser"}) {
        std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin";
        for (size_t at = 0; at <= path.size();) {
            size_t end = path.find(':', at);
            if (end == std::string::npos) end = path.size();
            fs::path p = fs::path(path.substr(at, end - at)) / name;
            if (access(p.c_str(), X_OK) == 0) return p;
            at = end + 1;
        }
    }
    return "";
}

// Cell (r, c): a blank in attribute 16 x ((r + c) mod 8) + 15, the cursor out of sight.
std::string blank_screen_dump(const fs::path &dir) {
    pc::test::Options o;
    o.dump_path = (dir / "dump").string();
    o.dump_attrs = true;
    pc::test::reset(o);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            pc::test::set_cell(0, r, c, uint16_t(' ' | (16 * ((r + c) % 8) + 15) << 8));
    REGS regs{};
    regs.h.ah = 0x01, regs.x.cx = 0x2000; // no cursor
    int86(0x10, &regs, &regs);
    pc::test::dump_now("key");
    pc::test::reset(); // no exit screen into the dump
    return o.dump_path;
}

bool close_to(pc::term::Rgb a, pc::term::Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

int screenshot(const std::string &chromium, const fs::path &page, const fs::path &png,
               const fs::path &profile) {
    // The browser's own socket goes into its temporary folder, whose path must be
    // short for a socket (a deep TMPDIR is not): a short one of its own, removed after.
    char short_tmp[] = "/tmp/wlcr-XXXXXX";
    if (!mkdtemp(short_tmp)) return -1;
    std::string cmd = std::string("TMPDIR='") + short_tmp + "' timeout 120 '" + chromium +
                      "' --headless --disable-gpu --disable-quic --no-first-run"
                      " --disable-background-networking --disable-component-update"
                      " --disable-sync --hide-scrollbars --force-device-scale-factor=1"
                      " --window-size=800,500 --user-data-dir='" +
                      profile.string() + "' --screenshot='" + png.string() + "'";
    if (geteuid() == 0) cmd += " --no-sandbox"; // root cannot use the browser's sandbox
    cmd += " 'file://" + page.string() + "' >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    std::error_code ec;
    fs::remove_all(short_tmp, ec);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class Browser : public ::testing::TestWithParam<const char *> {};

TEST_P(Browser, ShowsEachCellInItsBackgroundColour) {
    std::string chromium = find_chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
    demo::TempDir dir;
    std::string dump = blank_screen_dump(dir.path());
    fs::path page = dir.path() / (std::string("screen.") + GetParam());
    ASSERT_EQ(run_shot({"--last", dump, page}), 0);
    fs::path shot = dir.path() / "shot.png";
    ASSERT_EQ(screenshot(chromium, page, shot, dir.path() / "profile"), 0);
    Image img;
    ASSERT_TRUE(decode_png(shot, img));
    ASSERT_GE(img.width, 80 * kCellW);
    ASSERT_GE(img.height, 25 * kCellH);
    const int cells[][2] = {{0, 0}, {0, 1}, {3, 4}, {12, 40}, {24, 79}, {24, 0}, {7, 70}, {20, 13}};
    for (auto [r, c] : cells) {
        pc::term::Rgb want = pc::term::kVgaPalette[(r + c) % 8];
        pc::term::Rgb got = img.at(c * kCellW + kCellW / 2, r * kCellH + kCellH / 2);
        EXPECT_TRUE(close_to(got, want))
            << GetParam() << " cell " << r << "," << c << ": got " << int(got.r) << ","
            << int(got.g) << "," << int(got.b) << " want " << int(want.r) << "," << int(want.g)
            << "," << int(want.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Browser, ::testing::Values("html", "svg"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
