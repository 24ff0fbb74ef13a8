// main.cpp: winlib-shot, pictures of dumped screens:
//   winlib-shot [--screen N | --last] [--scale K] [--font FILE] DUMP OUT
// reads a screen dump (WINLIB_DUMP, best with WINLIB_DUMP_ATTRS=1) and writes the
// chosen screen, or every screen as OUT-1, OUT-2 ..., as PNG, HTML or SVG by OUT's extension.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/picture/dump_reader.h"
#include "pc/picture/picture_writer.h"
#include "pc/picture/vga_font.h"
#include "winlib/winlib_version.h"

namespace {

using namespace pc::picture;

// Status 2 means the command line was refused; status 1 means reading the dump, finding the chosen
// screen or writing a picture failed.
constexpr int kUsageStatus = 2, kFailStatus = 1;
constexpr const char *kUsage =
    "usage: winlib-shot [--screen N | --last] [--scale K] [--font FILE] DUMP OUT\n"
    "       winlib-shot --help | --version\n"
    "  DUMP  a screen dump (WINLIB_DUMP with WINLIB_DUMP_ATTRS=1)\n"
    "  OUT   the picture: .png, .html or .svg; without --screen or --last every\n"
    "        screen is written, numbered before the extension (shot-1.png, ...)\n"
    "  --screen N  only screen N (1 is the first)   --last  only the last screen\n"
    "  --scale K   PNG pixels K x K (1 to 8, default 1)\n"
    "  --font FILE the PSF console font of the PNG pictures (else WINLIB_FONT, else\n"
    "              the system's console fonts of the package console-data)\n";

// The command line after parse has checked it: scale lies in 1 to kMaxScale, and dump and out come
// from exactly two file arguments.
struct Options {
    // --screen and --last share this field, so the later one on the command line wins.
    int screen = 0; // 0 all, -1 the last
    int scale = 1;
    std::string dump, out, font;
};

// Ends the process, so callers need no error path after it; a null problem prints the usage text
// alone.
[[noreturn]] void usage(const char *problem) {
    if (problem) fprintf(stderr, "winlib-shot: %s\n", problem);
    fputs(kUsage, stderr);
    exit(kUsageStatus);
}

int number(const char *s, int lo, int hi, const char *what) {
    char *end = nullptr;
    long v = strtol(s, &end, 10);
    // *end rejects trailing characters such as "12x", and *s rejects an empty argument, where end
    // also stops at the terminator. A value too large for long comes back from strtol as LONG_MAX
    // or LONG_MIN, which the range test refuses.
    if (!*s || *end || v < lo || v > hi)
        usage((std::string(what) + " wants a number from " + std::to_string(lo) + " to " +
               std::to_string(hi))
                  .c_str());
    return int(v);
}

Options parse(int argc, char **argv) {
    Options o;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            fputs(kUsage, stdout);
            exit(0);
        } else if (a == "--version") {
            printf("winlib-shot %s\n", WINLIB_VERSION_STRING);
            exit(0);
        } else if (a == "--last") {
            o.screen = -1;
        } else if (a == "--font" && i + 1 < argc) {
            o.font = argv[++i];
            if (o.font.empty()) usage("--font wants a file name");
        } else if ((a == "--screen" || a == "--scale") && i + 1 < argc) {
            if (a == "--screen")
                o.screen = number(argv[++i], 1, 1 << 30, "--screen");
            else
                o.scale = number(argv[++i], 1, kMaxScale, "--scale");
        } else if (a.size() > 1 && a[0] == '-') {
            usage(("unknown option " + a).c_str());
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) usage(nullptr);
    o.dump = files[0], o.out = files[1];
    // Refusing an unknown format here stops a bad OUT before the dump is read.
    if (format_of(o.out) == Format::unknown)
        usage(("'" + o.out + "': name a .png, .html or .svg file").c_str());
    return o;
}

// OUT with "-n" before its extension.
std::string numbered(const std::string &out, int n) {
    // The last dot counts: "shot.v2.png" with n = 3 becomes "shot.v2-3.png".
    size_t dot = out.rfind('.');
    return out.substr(0, dot) + "-" + std::to_string(n) + out.substr(dot);
}

} // namespace

int main(int argc, char **argv) {
    Options o = parse(argc, argv);
    if (!o.font.empty()) set_picture_font(o.font);
    std::vector<DumpScreen> screens;
    std::string error;
    if (!read_dump_file(o.dump, screens, error)) {
        fprintf(stderr, "winlib-shot: %s\n", error.c_str());
        return kFailStatus;
    }
    // The cast keeps the comparison signed; against an unsigned size, -1 for --last would turn
    // into a huge number and be refused.
    if (o.screen > int(screens.size())) {
        fprintf(stderr, "winlib-shot: %s has %zu screens, not %d\n", o.dump.c_str(), screens.size(),
                o.screen);
        return kFailStatus;
    }
    // The jobs point into screens, which must not grow or shrink from here on.
    std::vector<std::pair<std::string, const DumpScreen *>> jobs;
    if (o.screen != 0) {
        // A single chosen screen goes to OUT unnumbered; --screen 3 picks index 2.
        jobs.emplace_back(o.out,
                          &screens[o.screen < 0 ? screens.size() - 1 : size_t(o.screen - 1)]);
    } else {
        // Numbers start at 1 to match --screen, and a dump with one screen still gets "-1".
        for (size_t i = 0; i < screens.size(); ++i)
            jobs.emplace_back(numbered(o.out, int(i + 1)), &screens[i]);
    }
    for (auto &[path, d] : jobs) {
        // The first failure ends the run; pictures written before it stay on disk.
        if (!write_picture(path, d->shot, o.scale, error)) {
            fprintf(stderr, "winlib-shot: %s\n", error.c_str());
            return kFailStatus;
        }
    }
    return 0;
}
