// cast_recorder.cpp: writing cast files, and rendering headless frames into them.
#include "pc/record/cast_recorder.h"
#include "pc/term/term_profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "pc/cp437.h"
#include "pc/env_vars.h"
#include "pc/picture/picture_writer.h"

namespace pc::record {
namespace {

// Records what the program shows in the file named by WINLIB_RECORD: a name with an animation
// extension gathers pictures that are encoded at the end, while other names get a cast written
// event by event. HeadlessCast picks one of the two at start and sends each frame there; for a
// cast it renders the screen to terminal bytes, which output() wraps as a timed JSON line and
// write_all() appends. A parent and its child programs can share one cast, so the file size after
// the last write shows whether the renderers' idea of the terminal still holds.
constexpr int kMaxRows = 64, kMaxCols = 160;

std::string program_name() {
    std::string name = program_invocation_short_name ? program_invocation_short_name : "";
    return name.empty() ? "winlib" : name;
}

} // namespace

std::string json_string(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        char32_t cp;
        size_t n = c >= 0x80 ? decode_utf8(bytes.data() + i, bytes.size() - i, cp) : 1;
        if (c >= 0x80 && n > 0) { // well-formed UTF-8 goes as it is
            out.append(bytes.data() + i, n);
            i += n;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\', out += char(c);
        } else if (c < 0x20 || c >= 0x7F) { // controls, and stray bytes as their code
            out += "\\u00", out += kHex[c >> 4], out += kHex[c & 15];
        } else {
            out += char(c);
        }
        ++i;
    }
    return out + "\"";
}

// The parameters come as rows, then columns, but the width is the columns; a null `term` is
// written as an empty string.
std::string cast_header(int rows, int cols, const char *term, const std::string &title) {
    return "{\"version\": 2, \"width\": " + std::to_string(cols) +
           ", \"height\": " + std::to_string(rows) +
           ", \"env\": {\"TERM\": " + json_string(term ? term : "") +
           "}, \"title\": " + json_string(title) + "}\n";
}

std::string record_path() {
    return env::path(kRecordVariable, PATH_MAX - 1);
}

// This and CastFile::from_env test the name in opposite ways, so at most one of them takes it. A
// child of an animated recording gets null from both.
std::unique_ptr<AnimationFile> AnimationFile::from_env(bool child) {
    std::string name = record_path();
    if (child || name.empty() || !picture::is_animation_path(name)) return nullptr;
    return std::unique_ptr<AnimationFile>(new AnimationFile(std::move(name)));
}

void AnimationFile::frame(Machine &m) {
    frames_.add(picture::shot_of(m), m.now_us());
}

void AnimationFile::finish() {
    if (finished_) return;
    // Set before the work, so a second call neither writes the file again nor repeats the message,
    // even after a failure.
    finished_ = true;
    std::string bytes, error;
    if (!frames_.encode(bytes, error) || !picture::write_file_whole(path_, bytes, error))
        fprintf(stderr, "winlib: cannot write the recording '%s' (%s): %s\n", path_.c_str(),
                kRecordVariable, error.c_str());
}

std::unique_ptr<CastFile> CastFile::from_env(bool child, int rows, int cols, const char *term) {
    const std::string name = record_path();
    if (name.empty() || picture::is_animation_path(name)) return nullptr;
    const char *path = name.c_str();
    // Opened without waiting: a FIFO that no program reads refuses at once instead
    // of holding the program for ever; the writes that follow block as usual.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | (child ? 0 : O_TRUNC);
    // Only the first program truncates; a child must keep the events already there. O_APPEND puts
    // the writes of either at the current end of the file.
    int fd = open(path, flags, 0644);
    if (fd < 0) {
        const char *why = errno == ENXIO ? "it is a FIFO that no program reads" : strerror(errno);
        fprintf(stderr, "winlib: cannot write the recording '%s' (%s): %s\n", path, kRecordVariable,
                why);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::unique_ptr<CastFile> f(new CastFile(fd, name));
    struct stat st {};
    // The size decides who writes the header: a child finds its parent's bytes and adds none,
    // which keeps a single header at the top.
    if (fstat(fd, &st) == 0 && st.st_size == 0)
        f->write_all(cast_header(rows, cols, term, program_name()));
    return f;
}

CastFile::~CastFile() {
    close(fd_);
}

// Goes on after partial writes and interrupted calls. After the first failure later calls return
// at once, and end_ keeps the size from the last complete write.
void CastFile::write_all(const std::string &text) {
    if (failed_) return;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Said once; the program goes on without its recording.
            const char *why = n < 0 ? strerror(errno) : "nothing was written";
            fprintf(stderr, "winlib: cannot write the recording '%s' (%s): %s\n", path_.c_str(),
                    kRecordVariable, why);
            failed_ = true;
            return;
        }
        done += size_t(n);
    }
    // The size is read back, not added up, because other programs' bytes may lie before the ones
    // just appended.
    struct stat st {};
    if (fstat(fd_, &st) == 0) end_ = st.st_size;
}

void CastFile::output(uint64_t us, std::string_view bytes) {
    if (bytes.empty()) return;
    char time[32];
    // The microseconds are padded to six digits, or 1050000 would read as 1.50000 instead of
    // 1.050000. The largest 64-bit time needs 29 characters and the final null, which fits.
    snprintf(time, sizeof time, "[%llu.%06llu, \"o\", ", (unsigned long long)(us / 1000000),
             (unsigned long long)(us % 1000000));
    write_all(time + json_string(bytes) + "]\n");
}

// Until this program has completed a write, end_ is -1 and the answer is false, even when a
// parent's events are already in the file.
bool CastFile::written_by_others() const {
    struct stat st {};
    return end_ >= 0 && fstat(fd_, &st) == 0 && st.st_size != end_;
}

namespace {
// A headless run records for this terminal, whatever TERM says; without
// repeats, as recordings were made before (a player replays them with
// autowrap on, which the live terminal has off).
const term::TermProfile &headless_profile() {
    // Built once; both renderers and the colour mode of each frame come from this same profile.
    static const term::TermProfile profile = [] {
        term::TermEnv env;
        env.term = kHeadlessTerm;
        term::TermProfile p = term::profile_for(env);
        p.caps.rep = false;
        return p;
    }();
    return profile;
}
} // namespace

// `f` may be null only if the caller then sets animation_, since frame() uses file_ whenever there
// is no animation.
HeadlessCast::HeadlessCast(std::unique_ptr<CastFile> f)
    : file_(std::move(f)), renderer_(headless_profile().caps), blocks_(headless_profile().caps) {
    renderer_.resize(kHeadlessRows, kHeadlessCols);
    blocks_.resize(kHeadlessRows, kHeadlessCols);
}

std::unique_ptr<HeadlessCast> HeadlessCast::from_env(Machine &m) {
    if (auto a = AnimationFile::from_env(m.is_child())) {
        std::unique_ptr<HeadlessCast> c(new HeadlessCast(nullptr));
        c->animation_ = std::move(a);
        return c;
    }
    auto f = CastFile::from_env(m.is_child(), kHeadlessRows, kHeadlessCols, kHeadlessTerm);
    if (!f) return nullptr;
    return std::unique_ptr<HeadlessCast>(new HeadlessCast(std::move(f)));
}

// A cast needs nothing here, as its events were written when their frames came.
void HeadlessCast::finish() {
    if (animation_) animation_->finish();
}

void HeadlessCast::frame(Machine &m) {
    if (animation_) {
        animation_->frame(m);
        return;
    }
    // Another program's output has changed the terminal, so neither renderer may build on what it
    // last drew.
    if (file_->written_by_others()) renderer_.invalidate(), blocks_.invalidate();
    ScreenView v = m.screen();
    out_.clear();
    if (v.graphics && video::graphics_frame(m, pixels_)) {
        graphics_ = true;
        blocks_.frame(pixels_, headless_profile().colors, out_);
        file_->output(m.now_us(), out_);
        return;
    }
    // blocks_ is reset too, because the text drawn from here on overwrites its picture before the
    // next graphics screen.
    if (graphics_) renderer_.invalidate(), blocks_.invalidate(); // text again: all of it
    graphics_ = false;
    int rows = std::min(std::max(v.rows, 1), kMaxRows),
        cols = std::min(std::max(v.cols, 1), kMaxCols);
    // With video off the cells stay zero (character 0, attribute 00h) and the cursor is hidden, so
    // the recording goes blank as the screen does.
    std::vector<uint16_t> cells(size_t(rows) * size_t(cols), 0);
    if (v.video_enabled) std::memcpy(cells.data(), v.cells, cells.size() * 2);
    term::Picture p;
    p.rows = rows, p.cols = cols;
    p.cells = cells.data();
    p.cursor_row = v.cursor_row, p.cursor_col = v.cursor_col;
    p.cursor = v.video_enabled ? term::cursor_shape(v.cursor_start, v.cursor_end)
                               : term::CursorShape::Hidden;
    p.border = v.border;
    // When the PC does not blink, bit 7 of an attribute means a bright background, hence the
    // negation.
    term::Look look{headless_profile().colors, !v.blink, v.mono};
    renderer_.frame(p, look, out_);
    // output() drops empty text, so a frame for which the renderer sends nothing leaves no event.
    file_->output(m.now_us(), out_);
}

} // namespace pc::record
