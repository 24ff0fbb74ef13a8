// main.cpp: winhelpc, the help indexer's command line: reads one help source and
// writes <base>.hlp and <base>.ndx, or reports what is wrong with file and line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "compile.h"

namespace {

// Parses the arguments, reads the whole source into memory, lets compile_help build both outputs
// as strings, and prints the diagnostics. The outputs reach disk through write_file only when the
// result has no errors and no check was asked for, so a faulty source leaves earlier files alone.
// parse_count and write_file report failure by returning false, and main turns that into a message
// and an exit status.
constexpr int kExitOk = 0;
constexpr int kExitSourceErrors = 1;
constexpr int kExitUsage = 2;

constexpr const char *kUsage = R"(NAME
       winhelpc - build a help text file and its index from one help source

SYNOPSIS
       winhelpc [-o BASE] [-w WIDTH] [-l LINES] [--crlf] [--check] SOURCE
       winhelpc --help | --version

DESCRIPTION
       winhelpc reads the help source SOURCE and writes the two files the
       library's help viewer reads: BASE.hlp, the help text, and BASE.ndx, the
       index, which gives each topic key with the byte offset of its first line
       in BASE.hlp. A program shows a topic with wn_help("%key%") after
       wn_hlinit(..., "BASE").

       Nothing is written when the source has errors; every error and warning
       is reported on standard error as FILE:LINE: error: MESSAGE.

SOURCE FORMAT
       A topic starts with its key line and ends with a line that begins with
       *END*:

           %terminal%
           Text of the first page, one line per window row.
           .cp
           Text of the second page.
           *END*

       The key line starts and ends with '%' and holds at most 23 characters.
       A line that begins with .cp ends a page; the next page starts with the
       line after it. Between topics, blank lines and lines that begin with '#'
       are ignored; any other text there is an error. Tabs are expanded to
       stops every 8 columns. Lines may end with LF or CR LF.

       Limits checked: 255 topics, 255 pages per topic, LINES lines per page,
       WIDTH characters per line, unique keys (and no key that an earlier key
       begins with, since lookups match the first key that begins with the
       text asked for), an *END* line for every topic.

OPTIONS
       -o BASE, --output BASE
              Write BASE.hlp and BASE.ndx. Default: SOURCE without its
              extension.
       -w WIDTH, --width WIDTH
              Widest line allowed, the help window's interior width.
              Default 78.
       -l LINES, --lines LINES
              Most lines on a page. Default 22: the viewer writes its prompt
              on window row 22.
       --crlf Write the help text with CR LF line ends (the viewer drops
              them). The index always uses LF.
       -n, --check
              Check the source only; write nothing.
       -h, --help
              Show this text.
       --version
              Print winhelpc's version (the version of winlib) and stop.

EXIT STATUS
       0 the files were written (or the check passed), 1 the source has
       errors, 2 bad arguments or a file that cannot be read or written.

EXAMPLE
       winhelpc -o build/show/corvhl demo/winshow/corvhl.src
)";

void short_usage() {
    std::cerr << "usage: winhelpc [-o BASE] [-w WIDTH] [-l LINES] [--crlf] [--check] SOURCE\n"
                 "       winhelpc --help | --version\n";
}

// Takes the whole of `text` as one decimal number in lo..hi. On failure *out keeps its old value,
// so the caller's default survives.
bool parse_count(const char *text, int lo, int hi, int *out) {
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so a value left from an earlier call
    // would look like a failure here.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // end == text means no digits at all, and a character left at *end means trailing text: "78x"
    // stops at the x and is refused. The range is checked while v is still a long, so the cast to
    // int cannot lose anything.
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

std::string default_base(const std::string &source) {
    const size_t slash = source.find_last_of('/');
    const size_t dot = source.find_last_of('.');
    // The dot must belong to the file name and not be its first character after a slash.
    // "demo/a.src" has its slash at 4 and its dot at 6, giving "demo/a"; "demo.d/a" has its dot
    // before the slash and stays whole, as does "demo/.src".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return source.substr(0, dot);
    return source;
}

// Writes through a temporary file, so a failed write leaves no half file behind.
bool write_file(const std::string &path, const std::string &data) {
    // The temporary file sits beside the target, which keeps both on one file system, as rename
    // needs.
    const std::string tmp = path + ".tmp";
    {
        // The inner block ends the stream's life before the rename, so its buffer has been handed
        // over and the file closed by then. Binary mode keeps the line ends as the compiler made
        // them, which the byte offsets in the index depend on.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(data.data(), static_cast<std::streamsize>(data.size()))) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    winhelpc::Options opt;
    std::string source, base;
    bool check_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option. It captures i by reference and moves it
        // on, so the loop does not see the value again as an argument of its own.
        auto value = [&](const char *what) -> const char * {
            if (i + 1 >= argc) {
                std::cerr << "winhelpc: " << arg << " needs " << what << "\n";
                return nullptr;
            }
            return argv[++i];
        };
        // Help and version end the run at once: arguments before them have been checked, later
        // ones are not looked at.
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return kExitOk;
        } else if (arg == "--version") {
            std::cout << "winhelpc " << WINHELPC_VERSION << "\n";
            return kExitOk;
        } else if (arg == "-o" || arg == "--output") {
            const char *v = value("a base name");
            if (!v) return kExitUsage;
            base = v;
        } else if (arg == "-w" || arg == "--width") {
            const char *v = value("a number");
            // The null test comes first, so parse_count is never handed a missing value.
            if (!v || !parse_count(v, 1, 32000, &opt.width)) {
                std::cerr << "winhelpc: the width must be a number from 1 to 32000\n";
                return kExitUsage;
            }
        } else if (arg == "-l" || arg == "--lines") {
            const char *v = value("a number");
            if (!v || !parse_count(v, 1, 32000, &opt.page_lines)) {
                std::cerr << "winhelpc: the page length must be a number from 1 to 32000\n";
                return kExitUsage;
            }
        } else if (arg == "--crlf") {
            opt.crlf = true;
        } else if (arg == "-n" || arg == "--check") {
            // A lone "-" fails the size test below and is taken as a source file name, not as
            // standard input.
            check_only = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "winhelpc: unknown option " << arg << "\n";
            short_usage();
            return kExitUsage;
        } else if (source.empty()) {
            source = arg;
        } else {
            std::cerr << "winhelpc: one source file only (" << source << ", " << arg << ")\n";
            short_usage();
            return kExitUsage;
        }
    }
    if (source.empty()) {
        short_usage();
        return kExitUsage;
    }
    // Done after the loop because -o may follow the source. An empty BASE counts as none given.
    if (base.empty()) base = default_base(source);

    // Binary mode passes CR LF line ends and other bytes on to compile_help untouched.
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "winhelpc: cannot read " << source << ": " << std::strerror(errno) << "\n";
        return kExitUsage;
    }
    std::ostringstream text;
    // An empty source inserts nothing and sets the fail bit of `text`, but str() still gives the
    // empty string, so compile_help gets to judge it.
    text << in.rdbuf();

    const winhelpc::Result r = winhelpc::compile_help(text.str(), source, opt);
    // Printed before the error test, so warnings show up on a successful run too.
    for (const auto &d : r.diags)
        std::cerr << winhelpc::format_diagnostic(d) << "\n";
    if (!r.ok()) {
        std::cerr << "winhelpc: " << source << ": nothing written\n";
        return kExitSourceErrors;
    }
    // Tested after the errors, so a check gives the same messages and the same status 1 for a bad
    // source as a real run.
    if (check_only) return kExitOk;
    // The pairs hold pointers into r, which avoids copying the two texts; r has to outlive the
    // loop.
    for (const auto &[path, data] : {std::pair{base + ".hlp", &r.hlp}, {base + ".ndx", &r.ndx}}) {
        if (!write_file(path, *data)) {
            std::cerr << "winhelpc: cannot write " << path << ": " << std::strerror(errno) << "\n";
            return kExitUsage;
        }
    }
    return kExitOk;
}
