// script_file.cpp: reading a key script file with its checks (what it is, how big).
#include "pc/headless/script_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {
namespace {

// Reads a whole script into memory under a size limit and reports failure as a code plus a phrase
// for the message. The kind and size of the file are checked on the open descriptor, so they
// describe the very file that is read.
constexpr size_t kReadChunk = 65536;

// Whole mebibytes are shortened: 1048576 gives "1 MiB", 1000 gives "1000 bytes".
std::string limit_text(size_t limit) {
    if (limit % (size_t(1) << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " bytes";
}

// Appends what `fd` holds up to one byte past `limit`; false on a read error.
bool read_up_to(int fd, size_t limit, std::string &text) {
    char buf[kReadChunk];
    // The extra byte tells a full text from an oversized one: with a limit of 10, a size of 10
    // fits and 11 does not.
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

ScriptFileError read_script_file(const char *path, size_t limit, std::string &text,
                                 std::string &detail) {
    text.clear();
    detail.clear();
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        detail = std::string("cannot be opened: ") + strerror(errno);
        return ScriptFileError::cannot_open;
    }
    ScriptFileError result = ScriptFileError::none;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    // Any file, device or pipe is read: /dev/null is the empty script, and an
    // endless device (/dev/zero) meets the size limit.
    if (ok && S_ISDIR(st.st_mode)) {
        result = ScriptFileError::not_a_file, detail = "is a folder";
    } else if (ok && S_ISREG(st.st_mode) && size_t(st.st_size) > limit) {
        result = ScriptFileError::too_large;
    } else if (!ok || !read_up_to(fd, limit, text)) {
        result = ScriptFileError::read_failed;
        detail = std::string("cannot be read: ") + strerror(errno);
    } else if (text.size() > limit) {
        result = ScriptFileError::too_large;
    }
    if (result == ScriptFileError::too_large) detail = "is larger than " + limit_text(limit);
    close(fd);
    if (result != ScriptFileError::none) text.clear();
    return result;
}

} // namespace pc
