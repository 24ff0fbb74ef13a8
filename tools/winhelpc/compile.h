// compile.h: the help compiler: one help source text in, the help text file and
// the index file out, with the format's limits checked line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winhelpc {

struct Options {
    int width = 78;      // widest line the help window shows
    int page_lines = 22; // most lines on one page (the prompt takes the row below)
    bool crlf = false;   // end help text lines with CR LF instead of LF
};

struct Diagnostic {
    std::string file;
    int line = 0; // 1-based; 0 when the message is about the whole file
    bool error = true;
    std::string message;
};

struct Result {
    std::string hlp;               // the help text file
    std::string ndx;               // the index file
    std::vector<Diagnostic> diags; // in source order
    int topics = 0;
    bool ok() const; // no errors (warnings allowed)
};

// Compiles one help source. `file` names the source in diagnostics.
Result compile_help(std::string_view source, const std::string &file, const Options &opt);

// "file:line: error: message", as printed on standard error.
std::string format_diagnostic(const Diagnostic &d);

} // namespace winhelpc
