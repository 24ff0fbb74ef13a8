// winlib-cc: a compiler driver for DOS sources. It compiles C (.C) and C++ (.CPP)
// files of the DOS compilers as they are, through copies that today's compilers
// read (see dos_source.h), with the DOS runtime's headers on the include path,
// the warnings that are noise for such code off, and links them with winlib-dos.
// Every option it does not know goes to the compiler unchanged.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "dos_source.h"
#include "winlib/winlib_version.h"

namespace {

// Sorts the arguments into sources, compiler options and link arguments, gets winlib-dos's flags
// from pkg-config, then rewrites and compiles the sources one after another and links the objects.
// parse fills one Options, which main only reads afterwards. A single Rewriter serves all sources,
// and its copies share a temporary folder with the objects; the folder's owner is a local of main,
// so a return from main removes it. A child that fails while compiling or linking gives the driver
// its exit status.
const char *const kUsage =
    "usage: winlib-cc [options] FILE... [-o OUT]\n"
    "       winlib-cc --help | --version\n"
    "Compiles and links DOS C (.c) and C++ (.cpp) sources, in any letter case, with\n"
    "winlib-dos. Other options go to the compiler: WINLIB_CC_CC or CC for C,\n"
    "WINLIB_CC_CXX or CXX for C++ (cc and c++ when unset).\n";

// Warnings that old DOS code sets off by the hundred and that mean no fault here.
const std::vector<std::string> kQuiet = {
    "-Wno-implicit-int",    "-Wno-implicit-function-declaration",
    "-Wno-return-type",     "-Wno-main",
    "-Wno-int-conversion",  "-Wno-incompatible-pointer-types",
    "-Wno-pointer-sign",    "-Wno-unused-result",
    "-Wno-format-security", "-Wno-deprecated-declarations",
    "-Wno-multichar",       "-Wno-char-subscripts",
    "-Wno-parentheses",     "-Wno-format"};
// Added for C++ sources on top of kQuiet. -fpermissive turns some errors of the compiler into
// warnings.
const std::vector<std::string> kQuietCxx = {"-fpermissive", "-Wno-write-strings", "-Wno-deprecated",
                                            "-Wno-narrowing"};

enum class Lang { c, cxx };

// The language chosen here decides the compiler, the -x option, the list of quieted warnings and
// how the source is rewritten.
struct Source {
    std::string path;
    Lang lang;
};

// Order is kept within each list but not between them. The folders in include_dirs also stand in
// `pass` as -I options: the Rewriter searches the one, the compiler the other.
struct Options {
    std::vector<Source> sources;
    std::vector<std::string> pass; // options for the compiler, in order
    std::vector<std::string> link; // objects, libraries and options for the link only
    std::vector<std::string> include_dirs;
    std::string out;
    bool compile_only = false; // -c, -S or -E: no link
    bool preprocess = false;   // -E: to standard output unless -o
    bool query = false;        // no input, a question for the compiler (-dumpversion)
};

std::string extension(const std::string &path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension. "DEMO.CPP"
    // gives "cpp".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return winlib_cc::lower(path.substr(dot + 1));
}

// Sets lang only when it returns true. Letter case does not count, so DEMO.C is C here, although
// gcc by itself reads .C as C++.
bool source_language(const std::string &path, Lang &lang) {
    const std::string ext = extension(path);
    if (ext == "c")
        lang = Lang::c;
    else if (ext == "cpp" || ext == "cxx" || ext == "cc")
        lang = Lang::cxx;
    else
        return false;
    return true;
}

// Options by which a build system asks the compiler about itself.
bool asks_the_compiler(const std::vector<std::string> &pass) {
    for (const std::string &a : pass)
        if (a.rfind("-dump", 0) == 0 || a.rfind("-print", 0) == 0 || a == "-v" || a == "-###")
            return true;
    return false;
}

// Options that take the next argument as their value.
bool takes_value(const std::string &a) {
    // Without this list the value in "-include pre.c" would be taken for a source and the one in
    // "-D NAME" for an object. Joined forms such as -DNAME do not match and go to the compiler as
    // one argument.
    static const char *const names[] = {"-D",       "-U",      "-L",  "-l",  "-x",  "-include",
                                        "-isystem", "-iquote", "-MF", "-MT", "-MQ", "-Xlinker"};
    for (const char *n : names)
        if (a == n) return true;
    return false;
}

// False means that main should stop with `status`: 0 after help or version, 2 after a bad command
// line. The order of the tests below matters, since the later ones are broader.
bool parse(int argc, char **argv, Options &o, int &status) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            fputs(kUsage, stdout);
            status = 0;
            return false;
        }
        if (a == "--version") {
            printf("winlib-cc (winlib) %s\n", WINLIB_VERSION_STRING);
            status = 0;
            return false;
        }
        if (a == "-o") {
            if (i + 1 >= argc) {
                fputs("winlib-cc: -o needs a file name\n", stderr);
                status = 2;
                return false;
            }
            o.out = argv[++i];
        } else if (a == "-c" || a == "-S" || a == "-E") {
            o.compile_only = true;
            o.preprocess = o.preprocess || a == "-E";
            o.pass.push_back(a);
        } else if (a.rfind("-I", 0) == 0) {
            // Both spellings end up joined: "-I inc" and "-Iinc" each add "inc" to include_dirs
            // and "-Iinc" to pass.
            std::string dir = a.size() > 2 ? a.substr(2) : (i + 1 < argc ? argv[++i] : "");
            o.include_dirs.push_back(dir);
            o.pass.push_back("-I" + dir);
        } else if ((a == "-Xlinker" || a == "-L" || a == "-l") && i + 1 < argc) {
            // Kept away from the compile steps, and option and value stay next to each other.
            o.link.push_back(a);
            o.link.push_back(argv[++i]);
        } else if (takes_value(a) && i + 1 < argc) {
            o.pass.push_back(a);
            o.pass.push_back(argv[++i]);
        } else if (Lang lang; a[0] != '-' && source_language(a, lang)) {
            o.sources.push_back({a, lang});
        } else if (a[0] != '-' || a.rfind("-l", 0) == 0 || a.rfind("-L", 0) == 0 ||
                   a.rfind("-Wl,", 0) == 0 || a == "-static" || a == "-rdynamic") {
            // A name without a source extension is taken for an object or library, so "main.o" and
            // "-lm" both land here in the order given.
            o.link.push_back(a);
        } else {
            o.pass.push_back(a);
        }
    }
    bool has_objects = false;
    for (const std::string &a : o.link)
        has_objects = has_objects || a[0] != '-';
    // "winlib-cc main.o -o demo" has nothing to compile; main's loop then runs zero times and the
    // link follows.
    if (o.sources.empty() && has_objects && !o.compile_only) return true; // a link alone
    // Asked only when there are no sources, so -v beside a source is just an option passed along.
    if (o.sources.empty() && asks_the_compiler(o.pass)) {
        o.query = true; // -dumpversion, -print-file-name=... : the compiler answers
        return true;
    }
    if (o.sources.empty()) {
        fputs("winlib-cc: no source files\n", stderr);
        fputs(kUsage, stderr);
        status = 2;
        return false;
    }
    // One name cannot hold several outputs. Without these options -o names the linked program, and
    // many sources are fine.
    if (o.compile_only && !o.out.empty() && o.sources.size() > 1) {
        fputs("winlib-cc: -o with -c, -S or -E takes one source file\n", stderr);
        status = 2;
        return false;
    }
    return true;
}

// Runs argv and gives its exit status (127 when it cannot be started). With
// `output`, its standard output is collected there.
int run(const std::vector<std::string> &args, std::string *output = nullptr) {
    std::vector<char *> argv;
    // The pointers refer to the strings in args, which live until the call returns. execvp wants
    // non-const pointers but does not change the text.
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int pipefd[2] = {-1, -1};
    if (output && pipe(pipefd) != 0) return 127;
    // Sends out text still in the buffer, so that it comes before anything the child prints.
    fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        if (output) {
            // The pipe takes the place of the child's standard output. Both original ends are then
            // closed, or the started program would inherit them.
            dup2(pipefd[1], 1);
            close(pipefd[0]);
            close(pipefd[1]);
        }
        execvp(argv[0], argv.data());
        fprintf(stderr, "winlib-cc: cannot run %s: %s\n", argv[0], strerror(errno));
        // Reached only when execvp fails. _exit leaves the exit handlers and stdio buffers
        // inherited from the parent alone, and 127 is the shell's status for a command not found.
        _exit(127);
    }
    if (output) {
        // The parent has to give up its write end, or read would never see the end of the output.
        close(pipefd[1]);
        char buf[4096];
        ssize_t n;
        // Reads to the end before waiting: a child that fills the pipe would block while the
        // parent waited for it.
        while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
            output->append(buf, size_t(n));
        close(pipefd[0]);
    }
    int st = 0;
    // A signal may interrupt the wait; only that case is tried again.
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    // The shell's convention for a child ended by a signal: signal 11 gives 139.
    return 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
}

// Splits at white space alone, and quotes have no special meaning. "ccache gcc" gives two words,
// and the line feed that ends pkg-config's output disappears.
std::vector<std::string> words(const std::string &s) {
    std::vector<std::string> w;
    std::string cur;
    for (char c : s) {
        if (isspace((unsigned char)c)) {
            if (!cur.empty()) w.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) w.push_back(cur);
    return w;
}

// The compiler for a language: winlib-cc's own variable, then CC/CXX unless
// they name winlib-cc itself (CC=winlib-cc make), then cc/c++.
std::vector<std::string> compiler(Lang lang) {
    const char *own = getenv(lang == Lang::c ? "WINLIB_CC_CC" : "WINLIB_CC_CXX");
    // An empty variable counts as unset. A CC that contains "winlib-cc" anywhere, with or without
    // a folder, is passed over, because the driver would otherwise start itself again and again.
    const char *usual = getenv(lang == Lang::c ? "CC" : "CXX");
    std::string chosen = lang == Lang::c ? "cc" : "c++";
    if (own && *own)
        chosen = own;
    else if (usual && *usual && std::string(usual).find("winlib-cc") == std::string::npos)
        chosen = usual;
    return words(chosen);
}

std::string self_dir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

bool exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// winlib-dos's flags through pkg-config, from the library folder beside this
// program's (bin/../LIBDIR/pkgconfig) first, then PKG_CONFIG_PATH.
bool dos_flags(const char *what, std::string &flags) {
    std::string path = self_dir() + "/../" WINLIB_CC_LIBDIR "/pkgconfig";
    if (const char *p = getenv("PKG_CONFIG_PATH"); p && *p) path += std::string(":") + p;
    // Set in this process so that pkg-config inherits it. A second call puts the same folder in
    // front once more, which does not change the search order.
    setenv("PKG_CONFIG_PATH", path.c_str(), 1);
    std::string libdir;
    if (run({"pkg-config", "--variable=libdir", "winlib"}, &libdir) != 0) {
        fputs("winlib-cc: pkg-config finds no winlib-dos (is pkg-config installed, and "
              "winlib-dos beside this program or on PKG_CONFIG_PATH?)\n",
              stderr);
        return false;
    }
    std::vector<std::string> args{"pkg-config", what, "winlib-dos"};
    if (std::string(what) == "--libs") {
        auto w = words(libdir);
        // With no shared library in libdir, --static goes in before `what`, so that pkg-config
        // also lists the private libraries a static link needs.
        if (w.empty() || !exists(w[0] + "/libwinlib.so")) args.insert(args.begin() + 1, "--static");
    }
    return run(args, &flags) == 0;
}

// Owns the temporary folder. An empty path means there is none yet and nothing is removed. Only
// plain files are unlinked, and rmdir needs an empty folder, so whatever is put there must not
// make subfolders.
struct TempDir {
    std::string path;
    ~TempDir() {
        if (path.empty()) return;
        // The copies and the objects, then the folder.
        if (DIR *d = opendir(path.c_str())) {
            while (dirent *e = readdir(d))
                if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
                    unlink((path + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(path.c_str());
    }
};

// Names the output as compilers do when -o is absent, in the current folder: "src/DEMO.C" gives
// "DEMO.o", or "DEMO.s" with -S.
std::string object_name(const std::string &source, const std::vector<std::string> &pass) {
    std::string base = winlib_cc::basename_of(source);
    base = base.substr(0, base.rfind('.'));
    for (const std::string &p : pass)
        if (p == "-S") return base + ".s";
    return base + ".o";
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    int status = 0;
    if (!parse(argc, argv, o, status)) return status;
    // Answered before pkg-config is called, so such questions work without winlib-dos being found.
    if (o.query) {
        std::vector<std::string> cmd = compiler(Lang::c);
        cmd.insert(cmd.end(), o.pass.begin(), o.pass.end());
        return run(cmd);
    }
    std::string cflags, libs;
    if (!dos_flags("--cflags", cflags)) return 2;
    // Without a link the libraries are not needed, so -c, -S and -E skip this question.
    if (!o.compile_only && !dos_flags("--libs", libs)) return 2;

    TempDir tmp;
    const char *t = getenv("TMPDIR");
    std::string templ = std::string(t && *t ? t : "/tmp") + "/winlib-cc.XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer that ends
    // in a zero.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) {
        fprintf(stderr, "winlib-cc: cannot make a temporary folder: %s\n", strerror(errno));
        return 2;
    }
    tmp.path = buf.data();

    // Kept outside the loop so that sources share the copies of their headers and the copies'
    // numbers do not collide.
    winlib_cc::Rewriter rewriter(tmp.path, o.include_dirs);
    std::vector<std::string> objects;
    // The notes of all sources gather in one list, and this is the index of the first one not
    // printed. If the first source leaves 3 notes, the second starts printing at index 3.
    size_t noted = 0;
    for (size_t i = 0; i < o.sources.size(); ++i) {
        const Source &s = o.sources[i];
        std::string error;
        const std::string copy = rewriter.rewrite(s.path, error, s.lang == Lang::c);
        if (copy.empty()) {
            fprintf(stderr, "winlib-cc: %s\n", error.c_str());
            return 1;
        }
        std::vector<std::string> cmd = compiler(s.lang);
        // The language is stated outright because the copy keeps the DOS name, and the compiler
        // might judge "0_DEMO.C" differently.
        cmd.push_back("-x");
        cmd.push_back(s.lang == Lang::c ? "c" : "c++");
        // The copy lies in the temporary folder, so the original's folder has to be named for
        // quoted includes that were left as written.
        cmd.push_back("-iquote");
        cmd.push_back(s.path.find('/') == std::string::npos ? "."
                                                            : s.path.substr(0, s.path.rfind('/')));
        for (const std::string &w : words(cflags))
            cmd.push_back(w);
        cmd.insert(cmd.end(), kQuiet.begin(), kQuiet.end());
        if (s.lang == Lang::cxx) cmd.insert(cmd.end(), kQuietCxx.begin(), kQuietCxx.end());
        // The user's options follow the quiet lists because the later one wins: -Wparentheses
        // turns on again what -Wno-parentheses turned off.
        cmd.insert(cmd.end(), o.pass.begin(), o.pass.end());
        cmd.push_back(copy);
        std::string object;
        if (o.compile_only) {
            // With -E and no -o the name stays empty, no -o is added, and the result goes to
            // standard output.
            object = !o.out.empty() ? o.out : (o.preprocess ? "" : object_name(s.path, o.pass));
        } else {
            // The index names the object, so a/x.c and b/x.c become 0.o and 1.o and do not
            // overwrite each other.
            object = tmp.path + "/" + std::to_string(i) + ".o";
            cmd.push_back("-c");
            objects.push_back(object);
        }
        if (!object.empty()) {
            cmd.push_back("-o");
            cmd.push_back(object);
        }
        // Printed before the compiler runs, so the notes on a source come ahead of the compiler's
        // own messages about it.
        for (; noted < rewriter.notes().size(); ++noted) {
            const winlib_cc::Note &n = rewriter.notes()[noted];
            fprintf(stderr, "%s:%d: warning: %s\n", n.file.c_str(), n.line, n.text.c_str());
        }
        if (int rc = run(cmd); rc != 0) return rc;
    }
    if (o.compile_only) return 0;
    // The C++ compiler links even when all sources are C, which brings in the C++ runtime library.
    std::vector<std::string> link = compiler(Lang::cxx);
    link.insert(link.end(), objects.begin(), objects.end());
    link.insert(link.end(), o.pass.begin(), o.pass.end());
    link.insert(link.end(), o.link.begin(), o.link.end());
    // The winlib libraries come last because a linker takes from a static library only what
    // earlier inputs still need.
    for (const std::string &w : words(libs))
        link.push_back(w);
    link.push_back("-o");
    link.push_back(o.out.empty() ? "a.out" : o.out);
    return run(link);
}
