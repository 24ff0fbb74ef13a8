// script_file.cpp: reading a key script file with its checks (what it is, how big).
#include "script_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {
namespace {

constexpr size_t kReadChunk = 65536;

std::string limit_text(size_t limit) {
    if (limit % (size_t(1) << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

// Appends what `fd` holds up to one byte past `limit`; false on a read error.
bool read_up_to(int fd, size_t limit, std::string &text) {
    char buf[kReadChunk];
    while (text.size() <= limit) {
        size_t want = std::min(sizeof buf, limit + 1 - text.size());
        ssize_t n = read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text.append(buf, size_t(n));
    }
    return true;
}

} // namespace

bool read_script_file(const char *path, size_t limit, std::string &text, std::string &error) {
    text.clear();
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read";
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        error = "is not a file or a pipe";
    } else if (ok && S_ISREG(st.st_mode) && size_t(st.st_size) > limit) {
        error = "is larger than " + limit_text(limit);
    } else if (!ok || !read_up_to(fd, limit, text)) {
        error = std::string("cannot be read: ") + strerror(errno);
    } else if (text.size() > limit) {
        error = "is larger than " + limit_text(limit);
    } else {
        error.clear();
    }
    close(fd);
    if (!error.empty()) text.clear();
    return error.empty();
}

} // namespace pc
