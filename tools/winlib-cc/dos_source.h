// dos_source.h: DOS source files as the DOS compilers read them, turned into files
// today's compilers read: CR-LF line ends and a trailing Ctrl-Z dropped,
// `#include "SUB\FILE.H"` found with backslashes and any letter case, `void main`
// given its int, and a #line at the top so that diagnostics name the original
// file and line. Nothing on disk is changed: the copies go to a folder of the
// caller's.
#ifndef WINLIB_TOOLS_DOS_SOURCE_H
#define WINLIB_TOOLS_DOS_SOURCE_H

#include <map>
#include <string>
#include <vector>

namespace winlib_cc {

// `s` with its letters in lower case.
std::string lower(std::string s);
// The last part of `path`, after its last slash.
std::string basename_of(const std::string &path);

// The text of a DOS source file without its CRs before line feeds and without a
// Ctrl-Z (and what follows it) at the end; it ends with a line feed.
std::string plain_text(std::string text);

// `name` as written in an include directive (backslashes or slashes, any case)
// found in one of `folders`, in order; empty when there is none.
std::string find_include(const std::string &name, const std::vector<std::string> &folders);

// A note about a line of the original source (a far pointer to int cells).
struct Note {
    std::string file;
    int line;
    std::string text;
};

// Rewrites source files and the headers they include by quotes into copies in
// `out_dir`, each copy once. Angle includes with DOS spellings (<CONIO.H>,
// <sys\stat.h>) become the lower-case, slash forms.
class Rewriter {
  public:
    Rewriter(std::string out_dir, std::vector<std::string> include_dirs)
        : out_dir_(std::move(out_dir)), include_dirs_(std::move(include_dirs)) {}
    // The path of the rewritten copy of `path`, a C file (and its headers) when
    // `c` (empty, with `error` set, when the file cannot be read or written).
    std::string rewrite(const std::string &path, std::string &error, bool c);
    const std::vector<Note> &notes() const { return notes_; }

  private:
    std::string rewrite_line(const std::string &line, const std::string &dir, std::string &error);
    std::string out_dir_;
    std::vector<std::string> include_dirs_;
    std::map<std::string, std::string> copies_; // original (canonical) -> copy
    std::vector<Note> notes_;
    int next_ = 0;
    bool c_ = false;
};

} // namespace winlib_cc

#endif
