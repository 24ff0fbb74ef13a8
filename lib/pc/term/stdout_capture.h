// stdout_capture.h: standard output while the terminal is taken: caught in a
// pipe, kept for the normal screen, and handed to the PC to show by teletype.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace pc::term {

class StdoutCapture {
  public:
    ~StdoutCapture() { stop(); }
    // Points standard output at a pipe drained by a thread (so a program that
    // prints much never blocks). What is caught is appended to a kept-output
    // file shared with child programs (created here unless inherited).
    bool start();
    // Flushes stdio and puts standard output back where it was; idempotent.
    void stop();
    // Bytes caught since the last call.
    std::string take();
    // Whether take() has something (no system call).
    bool has_output() const { return has_output_.load(std::memory_order_acquire); }
    // Descriptor of the kept output (for the replay after the terminal is given back).
    int kept_fd() const { return kept_fd_; }
    // Where standard output went before (open for the process's life).
    int original_fd() const { return original_fd_; }
    // Wakes a poll() when output arrives (readable until take()).
    int wake_fd() const { return wake_fd_; }

  private:
    void drain();

    int saved_fd_ = -1, original_fd_ = -1, read_fd_ = -1, kept_fd_ = -1, wake_fd_ = -1,
        stop_fd_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::string pending_;
    std::atomic<bool> has_output_{false};
};

} // namespace pc::term
