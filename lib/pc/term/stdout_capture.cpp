// stdout_capture.cpp: the pipe behind standard output, its drain thread and
// the kept-output file (a memfd named in WINLIB_TERM_KEPT for child programs).
#include "pc/term/stdout_capture.h"

#include "pc/env_vars.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pc::term {

namespace {
constexpr const char *kKeptVariable = "WINLIB_TERM_KEPT";
}

bool StdoutCapture::start() {
    if (long fd = -1; env::parse_int(getenv(kKeptVariable), 0, 1 << 20, fd)) kept_fd_ = int(fd);
    if (kept_fd_ <= 2 || fcntl(kept_fd_, F_GETFD) < 0) {
        kept_fd_ = memfd_create("winlib-stdout", 0); // inherited by child programs
        if (kept_fd_ < 0) return false;
        char name[16];
        std::snprintf(name, sizeof name, "%d", kept_fd_);
        setenv(kKeptVariable, name, 1);
    }
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return false;
    wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    fflush(stdout);
    saved_fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    original_fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_fd_ < 0 || dup2(p[1], STDOUT_FILENO) < 0) {
        close(p[0]), close(p[1]);
        return false;
    }
    close(p[1]);
    read_fd_ = p[0];
    fcntl(read_fd_, F_SETFL, O_NONBLOCK);
    stop_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The thread takes no signals: resizes, stops and ends must reach the
    // program's own thread (and interrupt its waits).
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    thread_ = std::thread([this] { drain(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return true;
}

void StdoutCapture::drain() {
    char buf[4096];
    bool stopping = false;
    for (;;) {
        ssize_t n = read(read_fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // Nothing more now: after stop() that is the end (a background
            // process may hold the pipe open forever), else wait for more.
            if (stopping) break;
            pollfd fds[2] = {{read_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
            if (fds[1].revents) stopping = true;
            continue;
        }
        if (n <= 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(kept_fd_, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += w;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.append(buf, size_t(n));
            has_output_.store(true, std::memory_order_release);
        }
        uint64_t one = 1;
        (void)!write(wake_fd_, &one, sizeof one);
    }
}

void StdoutCapture::stop() {
    if (saved_fd_ < 0) return;
    fflush(stdout);
    dup2(saved_fd_, STDOUT_FILENO);
    close(saved_fd_);
    saved_fd_ = -1;
    uint64_t one = 1;
    (void)!write(stop_fd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    close(stop_fd_);
    close(read_fd_);
    read_fd_ = -1;
}

std::string StdoutCapture::take() {
    uint64_t count;
    (void)!read(wake_fd_, &count, sizeof count);
    std::lock_guard<std::mutex> lock(mutex_);
    std::string s;
    s.swap(pending_);
    has_output_.store(false, std::memory_order_release);
    return s;
}

} // namespace pc::term
