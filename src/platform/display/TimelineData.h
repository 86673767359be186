#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

struct FrameLabel {
    std::string name;
    int frame; // from 1
};

// A sound that starts when its clip enters the frame. `path` is ready to open.
struct FrameSound {
    std::string path;
    int loops = 0;
};

// One child on one frame. Placements with the same `instanceKey` on consecutive frames are one object
// across those frames; a key that reappears after a gap is a new object.
struct FramePlacement {
    int instanceKey = 0;
    int depth = 0; // lower is drawn first
    std::string name;
    std::function<std::shared_ptr<DisplayObject>()> create;
    Matrix matrix;
    double alpha = 1;
    ColorTransform colorTransform;
    bool visible = true;
    int maskKey = 0; // instanceKey of the placement that masks this one (0 = none)
};

struct TimelineFrame {
    std::vector<FramePlacement> placements; // in depth order
    std::optional<FrameSound> sound;
};

// The timeline of a clip symbol, shared by all its instances. Art packages fill it; tests build it by hand.
struct TimelineData {
    std::vector<TimelineFrame> frames; // frames[0] is frame 1
    std::vector<FrameLabel> labels;    // in frame order; several may share a frame
    double frameRate = 60;             // the frame rate of the package the clip comes from

    int totalFrames() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
};

} // namespace platform
