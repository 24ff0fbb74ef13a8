// animation.h: an animated PNG (APNG) of the frames a program showed, each frame
// the screen as the PNG pictures draw it, shown until the next one came.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/picture/shot.h"

namespace pc::picture {

// Whether `path` names an animated picture rather than a cast (a .png name).
bool is_animation_path(const std::string &path);

class Animation {
  public:
    // How long the last frame shows before the picture starts again.
    static constexpr uint32_t kLastFrameMs = 3000;
    // At most this many frames are kept (a minute at 60 frames a second).
    static constexpr size_t kMaxFrames = 3600;

    // The screen at `us` on the PC's clock; a screen like the last one, or one
    // of another size than the first, adds nothing.
    void add(const Shot &s, uint64_t us);
    size_t frames() const { return frames_.size(); }
    // The APNG file of the frames; false with a message when libpng fails or
    // there is no frame.
    bool encode(std::string &out, std::string &error) const;

  private:
    struct Frame {
        Shot shot;
        uint64_t us;
    };
    std::vector<Frame> frames_;
};

} // namespace pc::picture
