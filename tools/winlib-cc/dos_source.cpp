// dos_source.cpp: DOS source files rewritten for today's compilers, in copies.
#include "dos_source.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace winlib_cc {
namespace {

constexpr char kCtrlZ = 0x1A;
constexpr size_t kMaxSource = 64u << 20; // no DOS source is this large

bool is_file(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_dir(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string lower(std::string s) {
    for (char &c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

// The entry of `dir` named `part` in any letter case (the exact name first).
std::string find_entry(const std::string &dir, const std::string &part) {
    const std::string exact = dir + "/" + part;
    struct stat st;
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
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string basename_of(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path as a C string literal's body, for #line.
std::string quoted(const std::string &path) {
    std::string s;
    for (char c : path) {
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
    return text.size() <= kMaxSource;
}

// A far pointer to int, unsigned or long cells: 32 bits here (64 for long),
// where a DOS program meant 16 (32 for long).
bool far_pointer_to_wide_cells(const std::string &line, std::string &type) {
    static const std::regex far_ptr(R"(\b(int|unsigned|long)\s+(far|_far|__far|huge)\s*\*)");
    for (std::sregex_iterator it(line.begin(), line.end(), far_ptr), end; it != end; ++it) {
        std::string before = line.substr(0, size_t(it->position()));
        while (!before.empty() && std::isspace((unsigned char)before.back()))
            before.pop_back();
        if (before.size() >= 5 && before.compare(before.size() - 5, 5, "short") == 0) continue;
        if (before.size() >= 4 && before.compare(before.size() - 4, 4, "char") == 0) continue;
        type = (*it)[1];
        return true;
    }
    return false;
}

} // namespace

std::string plain_text(std::string text) {
    size_t z = text.find(kCtrlZ);
    if (z != std::string::npos) {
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
    if (!out.empty() && out.back() == '\r') out.back() = '\n';
    if (out.empty() || out.back() != '\n') out += '\n';
    return out;
}

std::string find_include(const std::string &name, const std::vector<std::string> &folders) {
    const std::vector<std::string> parts = split_path(name);
    if (parts.empty()) return {};
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::vector<std::string> roots = absolute ? std::vector<std::string>{""} : folders;
    for (const std::string &root : roots) {
        std::string path = root;
        bool ok = true;
        for (size_t i = 0; ok && i < parts.size(); ++i) {
            if (parts[i] == "." || parts[i] == "..") {
                path += "/" + parts[i];
                continue;
            }
            path = find_entry(path.empty() && absolute ? "" : path, parts[i]);
            ok = !path.empty() && (i + 1 == parts.size() || is_dir(path));
        }
        if (ok && is_file(path)) return path;
    }
    return {};
}

std::string Rewriter::rewrite_line(const std::string &line, const std::string &dir,
                                   std::string &error) {
    static const std::regex include(R"(^(\s*#\s*include\s*)([<"])([^">]*)([>"])(.*)$)");
    static const std::regex void_main(R"(^(\s*)void(\s+)main(\s*\())");
    std::smatch m;
    if (std::regex_match(line, m, include)) {
        const std::string name = m[3];
        if (m[2] == "\"") {
            std::vector<std::string> folders{dir};
            folders.insert(folders.end(), include_dirs_.begin(), include_dirs_.end());
            const std::string found = find_include(name, folders);
            if (found.empty()) return line; // the compiler says it is missing
            const std::string copy = rewrite(found, error, c_);
            if (copy.empty()) return line;
            return std::string(m[1]) + "\"" + quoted(copy) + "\"" + std::string(m[5]);
        }
        std::string dos = name;
        bool changed = false;
        for (char &c : dos) {
            if (c == '\\') c = '/', changed = true;
            if (std::isupper((unsigned char)c))
                c = char(std::tolower((unsigned char)c)), changed = true;
        }
        return changed ? std::string(m[1]) + "<" + dos + ">" + std::string(m[5]) : line;
    }
    std::string out = std::regex_replace(line, void_main, "$1int$2main$3",
                                         std::regex_constants::format_first_only);
    if (c_) {
        // `f(...)`, the C++ form of an interrupt routine's parameters, is not C
        // before C23: the empty list means the same there.
        static const std::regex variadic_only(R"(([A-Za-z_]\w*|\))(\s*)\(\s*\.\.\.\s*\))");
        out = std::regex_replace(out, variadic_only, "$1$2()");
    }
    return out;
}

std::string Rewriter::rewrite(const std::string &path, std::string &error, bool c) {
    c_ = c;
    char real[PATH_MAX];
    const std::string key = realpath(path.c_str(), real) ? std::string(real) : path;
    if (auto it = copies_.find(key); it != copies_.end()) return it->second;
    std::string text;
    if (!read_file(path, text)) {
        error = path + ": cannot be read";
        return {};
    }
    const std::string copy = out_dir_ + "/" + std::to_string(next_++) + "_" + basename_of(path);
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
    if (!o.flush()) {
        error = copy + ": cannot be written";
        return {};
    }
    return copy;
}

} // namespace winlib_cc
