// picture_file.cpp: choosing the format by extension and writing files whole.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "pc/picture/picture_writer.h"

namespace pc::picture {

Format format_of(const std::string &path) {
    size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory: "shots.d/screen" has no
    // extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return Format::unknown;
    std::string ext = path.substr(dot + 1);
    // Lowers ASCII letters by hand, so the result does not depend on the locale: 'P' (80) becomes
    // 'p' (112).
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (ext == "png") return Format::png;
    if (ext == "html" || ext == "htm") return Format::html;
    if (ext == "svg") return Format::svg;
    return Format::unknown;
}

// A new file beside `path` under a short name of its own (a name as long as a
// directory entry may be still has room for it), open for writing; -1 on failure.
int open_temp_beside(const std::string &path, std::string &temp) {
    // The temporary file must share the target's directory, because rename cannot move a file
    // across file systems.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // The serial keeps counting between calls, so two pictures of one process try different names.
    static unsigned serial = 0;
    for (int tries = 0; tries < 100; ++tries) {
        temp = dir + ".winlib-part-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        // O_EXCL refuses a name that already exists, so no other file is opened or cut short. Just
        // that failure (EEXIST) moves on to the next serial; other errors return -1 with errno
        // left for the caller's message.
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_file_whole(const std::string &path, const std::string &bytes, std::string &error) {
    std::string temp;
    int fd = open_temp_beside(path, temp);
    if (fd < 0) {
        error = "cannot write '" + path + "': " + strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `done`; a call
        // interrupted by a signal is repeated.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == bytes.size();
    // Kept now because close and unlink below may change errno before the message is built.
    int saved = errno;
    // close can report a write error that was held back, so it has to succeed before the rename.
    if (close(fd) != 0) ok = false, saved = errno;
    // rename replaces an existing target in one step; until then the old file stays as it was.
    if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false, saved = errno;
    if (!ok) {
        unlink(temp.c_str());
        error = "cannot write '" + path + "': " + strerror(saved);
    }
    return ok;
}

bool write_picture(const std::string &path, const Shot &s, int scale, std::string &error) {
    std::string bytes;
    // The bytes are complete in memory before a file is touched, so a picture that cannot be drawn
    // leaves the target alone.
    switch (format_of(path)) {
    case Format::png:
        if (!png_picture(s, scale, bytes, error)) return false;
        break;
    case Format::html: {
        size_t slash = path.rfind('/');
        bytes = html_picture(s, slash == std::string::npos ? path : path.substr(slash + 1));
        break;
    }
    case Format::svg: bytes = svg_picture(s); break;
    case Format::unknown: error = "'" + path + "': name a .png, .html or .svg file"; return false;
    }
    return write_file_whole(path, bytes, error);
}

} // namespace pc::picture
