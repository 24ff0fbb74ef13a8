// cast_recorder.h: recordings of what a program shows (WINLIB_RECORD), as
// asciinema v2 casts: the terminal bytes with their times. A terminal run records
// what its renderer sends; a headless run renders each of its frames for an
// 80 x 25 xterm-256color on the virtual clock. Programs started with system()
// append to their parent's recording.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "pc/machine.h"
#include "pc/picture/animation.h"
#include "pc/term/pixels_blocks.h"
#include "pc/term/render.h"

namespace pc::record {

constexpr const char *kRecordVariable = "WINLIB_RECORD";
constexpr int kHeadlessRows = 25, kHeadlessCols = 80;
constexpr const char *kHeadlessTerm = "xterm-256color";

// WINLIB_RECORD's file name, empty when unset; a name longer than a path can be
// is a configuration error.
std::string record_path();

// The recording file. The first program writes the header (a child program of a
// recording one appends to the same file).
class CastFile {
  public:
    // Null when WINLIB_RECORD is unset, or (with a message) when the file cannot be written.
    static std::unique_ptr<CastFile> from_env(bool child, int rows, int cols, const char *term);
    ~CastFile();
    CastFile(const CastFile &) = delete;
    CastFile &operator=(const CastFile &) = delete;

    // One output event at `us` microseconds of the PC's clock.
    void output(uint64_t us, std::string_view bytes);
    // Whether another program wrote to the recording since this one last did
    // (then what the terminal shows is no longer what this program's renderer thinks).
    bool written_by_others() const;

  private:
    CastFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void write_all(const std::string &text);
    int fd_;
    std::string path_;
    bool failed_ = false; // a write failed (said once); nothing more is written
    long long end_ = -1;  // file size after this program's last write
};

// The JSON string (quotes included) of terminal bytes.
std::string json_string(std::string_view bytes);
// The header line of a cast.
std::string cast_header(int rows, int cols, const char *term, const std::string &title);

// An animated picture of the frames (WINLIB_RECORD naming a .png file), written
// whole when the program ends. A program started with system() by one that
// records this way records nothing itself.
class AnimationFile {
  public:
    // Null when WINLIB_RECORD names no .png file, or in a child program.
    static std::unique_ptr<AnimationFile> from_env(bool child);
    void frame(Machine &m);
    // Writes the file (a message when it cannot be written).
    void finish();

  private:
    explicit AnimationFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
    picture::Animation frames_;
    bool finished_ = false;
};

// The headless recording: each frame rendered as a terminal would be sent it,
// or drawn into an animated picture.
class HeadlessCast {
  public:
    static std::unique_ptr<HeadlessCast> from_env(Machine &m);
    // The screen as it is now, at the PC's clock.
    void frame(Machine &m);
    // The program ends: an animated picture is written now.
    void finish();

  private:
    explicit HeadlessCast(std::unique_ptr<CastFile> f);
    std::unique_ptr<CastFile> file_;
    std::unique_ptr<AnimationFile> animation_;
    term::Renderer renderer_;
    term::BlockRenderer blocks_; // graphics screens, as half blocks
    bool graphics_ = false;      // the last frame was a graphics screen
    PixelFrame pixels_;
    std::string out_;
};

} // namespace pc::record
