// dos_source.cpp: DOS source files rewritten for today's compilers, in copies.
#include "dos_source.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <sstream>
#include <sys/stat.h>

namespace winlib_cc {
namespace {

// Reads a source whole, lets plain_text settle its line ends, and sends it line by line through
// rewrite_line into a numbered copy. A quoted include calls back into rewrite, so one call on a
// source walks the headers it can find depth first and points each such include at the header's
// copy. The map of copies, the file counter, the notes and the C flag are shared by that recursion
// and by later calls on the same Rewriter. One input line gives one output line, so the single
// #line at the top stays right to the end of the file.
constexpr char kCtrlZ = 0x1A;
constexpr size_t kMaxSource = 64u << 20; // no DOS source is this large

bool is_file(const std::string &path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_dir(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `dir` named `part` in any letter case (the exact name first).
std::string find_entry(const std::string &dir, const std::string &part) {
    const std::string exact = dir + "/" + part;
    struct stat st;
    // The exact spelling wins where a folder holds both FILE.H and file.h. Without it, the first
    // match in the folder's own order is taken.
    if (stat(exact.c_str(), &st) == 0) return exact;
    DIR *d = opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    const std::string want = lower(part);
    while (dirent *e = readdir(d)) {
        if (lower(e->d_name) == want) {
            found = dir + "/" + e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

std::vector<std::string> split_path(const std::string &name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        // Both separators split, and empty parts are dropped: "SUB\\FILE.H" and "SUB/FILE.H" both
        // give SUB and FILE.H. A leading separator leaves no trace in the result, so find_include
        // looks for it in the name itself.
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string dirname_of(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "src/a.c" gives "src", "/a.c" gives "/" and a bare "a.c" gives ".", so the result can be
    // searched as a folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path as a C string literal's body, for #line.
std::string quoted(const std::string &path) {
    std::string s;
    for (char c : path) {
        // In a #line string a lone backslash would start an escape sequence and a quote would end
        // the name.
        if (c == '\\' || c == '"') s += '\\';
        s += c;
    }
    return s;
}

bool read_file(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // The size is tested after reading, so `text` is filled even when the answer is false. 64u <<
    // 20 is 67108864 bytes, and a file of just that size still passes.
    return text.size() <= kMaxSource;
}

bool is_word_char(char c) {
    // The cast matters: isalnum is undefined for negative values, which bytes above 127 have where
    // char is signed.
    return std::isalnum((unsigned char)c) || c == '_';
}

size_t skip_blanks(const std::string &s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return i;
}

// The word that starts at i (empty when none does).
std::string word_at(const std::string &s, size_t i) {
    size_t j = i;
    while (j < s.size() && is_word_char(s[j]))
        ++j;
    return s.substr(i, j - i);
}

// A far pointer to int, unsigned or long cells: 32 bits here (64 for long),
// where a DOS program meant 16 (32 for long). `short int far *` is fine.
bool far_pointer_to_wide_cells(const std::string &line, std::string &type) {
    std::string previous;
    for (size_t i = 0; i < line.size();) {
        if (!is_word_char(line[i]) || (i > 0 && is_word_char(line[i - 1]))) {
            ++i;
            continue;
        }
        const std::string w = word_at(line, i);
        size_t j = skip_blanks(line, i + w.size());
        const std::string next = word_at(line, j);
        // In "int far *p" the word int is at 0, far at 4 and the star at 8, so type becomes "int".
        // In "unsigned int far *p" the word after unsigned is int, so the match comes one word
        // later, again with "int".
        if ((w == "int" || w == "unsigned" || w == "long") && previous != "short" &&
            previous != "char" && j > i + w.size() &&
            (next == "far" || next == "_far" || next == "__far" || next == "huge")) {
            size_t k = skip_blanks(line, j + next.size());
            if (k < line.size() && line[k] == '*') {
                type = w;
                return true;
            }
        }
        previous = w;
        i += w.size();
    }
    return false;
}

// An include directive: its text up to the name, the opening delimiter, the
// name, and the text after the closing one.
struct Include {
    std::string lead;
    char open = 0;
    std::string name, rest;
};

// Splits the line so that lead + open + name + closing delimiter + rest gives it back, which keeps
// indentation and trailing comments. Blanks around the '#' are accepted. An include whose name is
// a macro has no delimiter, gives false and is treated as an ordinary line.
bool parse_include(const std::string &line, Include &inc) {
    size_t i = skip_blanks(line, 0);
    if (i >= line.size() || line[i] != '#') return false;
    i = skip_blanks(line, i + 1);
    if (line.compare(i, 7, "include") != 0) return false;
    i = skip_blanks(line, i + 7);
    if (i >= line.size() || (line[i] != '"' && line[i] != '<')) return false;
    const char close = line[i] == '"' ? '"' : '>';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos) return false;
    inc.lead = line.substr(0, i);
    inc.open = line[i];
    inc.name = line.substr(i + 1, end - i - 1);
    inc.rest = line.substr(end + 1);
    return true;
}

// `void main(` at the start of a line becomes `int main(`.
std::string int_main(const std::string &line) {
    size_t i = skip_blanks(line, 0);
    if (word_at(line, i) != "void") return line;
    size_t j = skip_blanks(line, i + 4);
    // word_at takes the whole word, so "void mainloop(" gives "mainloop" and is left alone.
    if (j == i + 4 || word_at(line, j) != "main") return line;
    size_t k = skip_blanks(line, j + 4);
    if (k >= line.size() || line[k] != '(') return line;
    // Only the four letters of void are replaced; the spacing and the rest of the line stay as
    // they were.
    return line.substr(0, i) + "int" + line.substr(i + 4);
}

// `name(...)` and `(*name)(...)` become `name()` and `(*name)()`.
std::string empty_variadic_lists(const std::string &line) {
    // Used for C only: in C++ an empty list means no parameters, and `catch (...)` has to keep its
    // dots. The dots must come first after the parenthesis, so `int f(char *s, ...)` is not
    // touched.
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '(') {
            size_t j = skip_blanks(line, i + 1);
            if (line.compare(j, 3, "...") == 0) {
                size_t k = skip_blanks(line, j + 3);
                // Looks back in what has been written so far for the last character that is not
                // blank. A word character is the end of a name, a ')' the end of `(*name)`; after
                // anything else the dots stay.
                size_t b = out.find_last_not_of(" \t");
                bool after_name = b != std::string::npos && (is_word_char(out[b]) || out[b] == ')');
                if (k < line.size() && line[k] == ')' && after_name) {
                    out += "()";
                    // k is the closing parenthesis, and the loop's own increment steps past it.
                    i = k;
                    continue;
                }
            }
        }
        out += line[i];
    }
    return out;
}

} // namespace

std::string lower(std::string s) {
    for (char &c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

std::string basename_of(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string plain_text(std::string text) {
    size_t z = text.find(kCtrlZ);
    if (z != std::string::npos) {
        // A Ctrl-Z ends the text only when nothing but Ctrl-Z, CR and LF follows the first one;
        // otherwise all of them stay. "a\r\n", Ctrl-Z, "\r\n" is cut to "a\r\n" and comes out as
        // "a\n".
        bool only_end = true;
        for (size_t i = z; i < text.size(); ++i)
            if (text[i] != kCtrlZ && text[i] != '\r' && text[i] != '\n') only_end = false;
        if (only_end) text.resize(z);
    }
    std::string out;
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    // A CR left as the last character has no LF to go with it and becomes the line end itself.
    // Empty text comes out as a single line feed.
    if (!out.empty() && out.back() == '\r') out.back() = '\n';
    if (out.empty() || out.back() != '\n') out += '\n';
    return out;
}

std::string find_include(const std::string &name, const std::vector<std::string> &folders) {
    const std::vector<std::string> parts = split_path(name);
    if (parts.empty()) return {};
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    // An absolute name has one root, the empty string, and the folders are not tried.
    std::vector<std::string> roots = absolute ? std::vector<std::string>{""} : folders;
    for (const std::string &root : roots) {
        std::string path = root;
        bool ok = true;
        for (size_t i = 0; ok && i < parts.size(); ++i) {
            // Dot parts are appended as written, with no search by letter case. "..\\INC\\A.H"
            // from "src" goes to "src/.." and looks for INC there.
            if (parts[i] == "." || parts[i] == "..") {
                path += "/" + parts[i];
                continue;
            }
            path = find_entry(path.empty() && absolute ? "" : path, parts[i]);
            // Every part but the last must be a folder; the last is tested as a regular file after
            // the loop. A miss moves on to the next root.
            ok = !path.empty() && (i + 1 == parts.size() || is_dir(path));
        }
        if (ok && is_file(path)) return path;
    }
    return {};
}

std::string Rewriter::rewrite_line(const std::string &line, const std::string &dir,
                                   std::string &error) {
    Include inc;
    if (parse_include(line, inc)) {
        if (inc.open == '"') {
            // The including file's own folder comes first, as compilers do for quoted names, and
            // then the -I folders in order.
            std::vector<std::string> folders{dir};
            folders.insert(folders.end(), include_dirs_.begin(), include_dirs_.end());
            const std::string found = find_include(inc.name, folders);
            if (found.empty()) return line; // the compiler says it is missing
            const std::string copy = rewrite(found, error, c_);
            if (copy.empty()) return line;
            return inc.lead + "\"" + quoted(copy) + "\"" + inc.rest;
        }
        // Angle names are only respelled, neither looked up nor copied, so the compiler finds
        // these headers by its own search path.
        std::string dos = inc.name;
        bool changed = false;
        for (char &c : dos) {
            if (c == '\\') c = '/', changed = true;
            if (std::isupper((unsigned char)c))
                c = char(std::tolower((unsigned char)c)), changed = true;
        }
        return changed ? inc.lead + "<" + dos + ">" + inc.rest : line;
    }
    std::string out = int_main(line);
    // `f(...)`, the C++ form of an interrupt routine's parameters, is not C before
    // C23: the empty list means the same there.
    if (c_) out = empty_variadic_lists(out);
    return out;
}

std::string Rewriter::rewrite(const std::string &path, std::string &error, bool c) {
    c_ = c;
    char real[PATH_MAX];
    // The canonical path lets two spellings of one header share a copy. When realpath fails the
    // path serves as its own key.
    const std::string key = realpath(path.c_str(), real) ? std::string(real) : path;
    if (auto it = copies_.find(key); it != copies_.end()) return it->second;
    std::string text;
    if (!read_file(path, text)) {
        error = path + ": cannot be read";
        return {};
    }
    // The running number keeps files of the same name from different folders apart, such as
    // 0_defs.h and 3_defs.h.
    const std::string copy = out_dir_ + "/" + std::to_string(next_++) + "_" + basename_of(path);
    // With a cycle, the inner call returns the name of a copy that is not written yet; it exists
    // once the outermost call has returned, so compile only after that.
    copies_[key] = copy; // before its includes, so that a cycle ends here
    const std::string dir = dirname_of(path);
    std::istringstream lines(plain_text(std::move(text)));
    std::string out = "#line 1 \"" + quoted(path) + "\"\n";
    std::string line, type;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (far_pointer_to_wide_cells(line, type))
            notes_.push_back({path, number,
                              "a far pointer to '" + type + "' cells: " + type +
                                  " is wider here than on DOS; use unsigned short for a "
                                  "screen cell (unsigned char for a byte)"});
        out += rewrite_line(line, dir, error);
        out += '\n';
    }
    std::ofstream o(copy, std::ios::binary);
    o << out;
    // The flush pushes buffered data out, so a failed write shows here; a stream that never opened
    // fails the same test.
    if (!o.flush()) {
        error = copy + ": cannot be written";
        return {};
    }
    return copy;
}

} // namespace winlib_cc
