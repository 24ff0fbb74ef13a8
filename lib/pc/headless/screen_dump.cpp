// screen_dump.cpp: formatting screen dumps and appending them to the dump file, every
// write checked.
#include "pc/headless/screen_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/cp437.h"
#include "pc/headless/dump_state.h"
#include "pc/headless/pixel_dump.h"

namespace pc {
namespace {
constexpr int kUsualRows = 25, kUsualCols = 80;
}

std::string format_screen(const ScreenView &v, bool attrs) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 0; r < v.rows; ++r) {
        for (int c = 0; c < v.cols; ++c)
            append_cp437_utf8(out, v.cells[(r * v.cols + c) * 2]);
        out += '\n';
    }
    if (attrs) {
        out += "--- attributes\n";
        for (int r = 0; r < v.rows; ++r) {
            for (int c = 0; c < v.cols; ++c) {
                uint8_t a = v.cells[(r * v.cols + c) * 2 + 1];
                out += kHex[a >> 4];
                out += kHex[a & 15];
            }
            out += '\n';
        }
    }
    return out;
}

namespace {

// The header words for pictures of the screen, each only where it differs from a
// colour screen's defaults: blink=0 (bright backgrounds), cursor_shape=start,end
// (other than 6,7), char_height=N (other than 16 for 25 rows, 8 for more), mono=1.
std::string look_words(const Machine &m, const ScreenView &v) {
    std::string w;
    if (!v.blink) w += " blink=0";
    if (v.cursor_start != 6 || v.cursor_end != 7)
        w += " cursor_shape=" + std::to_string(v.cursor_start) + "," + std::to_string(v.cursor_end);
    int height = m.bda_word(PC_BDA_CHAR_HEIGHT);
    if (height != (v.rows > 25 ? 8 : 16)) w += " char_height=" + std::to_string(height);
    if (v.mono) w += " mono=1";
    return w;
}

// This process's descriptor of the dump file, opened once: a FIFO's reader then
// sees one stream, and a child program opens the file again for itself.
struct DumpFile {
    std::string path;
    int fd = -1;
};
DumpFile g_dump;

void close_dump_file() {
    if (g_dump.fd >= 0) close(g_dump.fd);
    g_dump.fd = -1;
    g_dump.path.clear();
}

bool write_all(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A dump that cannot be written ends the run: the screens it should hold are
// lost. Inside the exit handlers exit cannot be called again.
[[noreturn]] void dump_failed(DumpState &s, const std::string &why, bool exiting) {
    std::string path = s.path;
    s.path[0] = 0; // neither this program's exit nor a parent tries again
    close_dump_file();
    fflush(stdout);
    fprintf(stderr, "winlib: cannot write the screen dump '%s': %s (WINLIB_DUMP)\n", path.c_str(),
            why.c_str());
    fflush(stderr);
    if (exiting) _exit(kDumpErrorStatus);
    exit(kDumpErrorStatus);
}

// /dev/stdout or /dev/stderr naming a file opens that file anew, at its start:
// the dump would overwrite what the program prints. Such a dump shares the
// program's own descriptor instead, so both go to the one stream.
int share_standard_stream(int fd, const struct stat &st) {
    if (!S_ISREG(st.st_mode)) return fd;
    for (int standard : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat s {};
        if (fstat(standard, &s) != 0 || s.st_dev != st.st_dev || s.st_ino != st.st_ino) continue;
        int shared = fcntl(standard, F_DUPFD_CLOEXEC, 0);
        if (shared < 0) return fd;
        close(fd);
        return shared;
    }
    return fd;
}

// Whether `path` still names the file open as `fd` (it may have been removed or
// replaced since: the next screen then goes to the file the name has now).
bool still_named(int fd, const char *path) {
    struct stat by_name {
    }, open_file{};
    return stat(path, &by_name) == 0 && fstat(fd, &open_file) == 0 &&
           by_name.st_dev == open_file.st_dev && by_name.st_ino == open_file.st_ino;
}

void append_dump(Machine &m, const char *why, bool exiting) {
    DumpState &s = m.dump_state();
    if (!s.path[0]) return;
    if (g_dump.fd < 0 || g_dump.path != s.path || !still_named(g_dump.fd, s.path)) {
        std::string error;
        if (!open_dump_file(s.path, error)) dump_failed(s, error, exiting);
    }
    ScreenView v = m.screen();
    if (PixelFrame f; v.graphics && video::graphics_frame(m, f)) { // pixels, not cells
        const std::string text = "=== " + std::to_string(++s.count) + " " + why +
                                 " cursor=" + std::to_string(v.cursor_row) + "," +
                                 std::to_string(v.cursor_col) + pixel_header_words(f) + "\n" +
                                 format_pixels(f);
        if (!write_all(g_dump.fd, text)) dump_failed(s, strerror(errno), exiting);
        return;
    }
    // The geometry is said when it is not the PC's usual 80 x 25.
    const std::string size = v.rows == kUsualRows && v.cols == kUsualCols
                                 ? ""
                                 : " size=" + std::to_string(v.cols) + "x" + std::to_string(v.rows);
    std::string text = "=== " + std::to_string(++s.count) + " " + why +
                       " cursor=" + std::to_string(v.cursor_row) + "," +
                       std::to_string(v.cursor_col) + size + (s.attrs ? look_words(m, v) : "") +
                       "\n" + format_screen(v, s.attrs);
    if (!write_all(g_dump.fd, text)) dump_failed(s, strerror(errno), exiting);
}

} // namespace

bool open_dump_file(const char *path, std::string &error) {
    close_dump_file();
    // Without a reader a FIFO refuses a non-blocking open instead of waiting for ever.
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno == ENXIO ? "it is a FIFO that no program reads" : strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISBLK(st.st_mode) || S_ISDIR(st.st_mode)) {
        close(fd);
        error = "it is not a file, a pipe or a terminal";
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK); // a slow reader makes writes wait
    fd = share_standard_stream(fd, st);
    g_dump.fd = fd;
    g_dump.path = path;
    return true;
}

void write_dump(Machine &m, const char *why) {
    append_dump(m, why, false);
}

void write_exit_dump(Machine &m) {
    DumpState &s = m.dump_state();
    append_dump(m, "exit", true);
    if (g_dump.fd >= 0 && close(g_dump.fd) != 0) {
        g_dump.fd = -1;
        dump_failed(s, strerror(errno), true);
    }
    g_dump.fd = -1;
    g_dump.path.clear();
}

} // namespace pc
