#pragma once

#include "framework/display/BitmapShape.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A clip whose parts only move, turn, scale and fade from frame to frame, baked into one bitmap
// shape per part plus a table of each part's pose on every frame. Replaying it moves bitmaps and
// draws no vectors; a frame already shown is not applied again.
//
// The source's children must be the same, in the same order, on every frame; what each looks like on
// frame 1 is what every frame shows. A frame that places a different number of children is baked
// with the poses it has, and a line is logged.
class TextureClip {
public:
    // One part on one frame: x, y, horizontal and vertical scale, rotation (degrees), opacity.
    using Pose = std::array<double, 6>;
    using FrameTable = std::vector<std::vector<Pose>>;

    // The scale the parts are rasterised at.
    static constexpr double RASTER_SCALE = 1;

    // With a source: bakes it (leaving it on its last frame) and shows frame 1.
    explicit TextureClip(platform::MovieClip* source = nullptr);
    TextureClip(const TextureClip&) = delete;
    TextureClip& operator=(const TextureClip&) = delete;

    // Shows the current frame (rounded, halves up), then moves on by one frame while playing; the
    // call that shows the last frame ends playing.
    void render();

    double currentFrame() const { return _currentFrame; }
    // Clamped to 1 … totalFrames; fractions are kept and rounded by `render`.
    void setCurrentFrame(double frame);
    // Not clamped: a frame outside the clip shows nothing new.
    void gotoFrame(double frame) { _currentFrame = frame; }
    // A label the clip lacks counts as frame 0.
    void gotoLabel(std::string_view label);
    bool playing() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }
    int totalFrames() const { return static_cast<int>(_frames->size()); }
    void setScale(double scale) { view->setScale(scale); }

    // A clip sharing the frame table, with clones of the parts, at frame 1, not playing; nothing
    // moves until its first `render`.
    std::unique_ptr<TextureClip> clone() const;
    // Takes a frame table, labels and part shapes (added to `view` in order).
    void copy(std::shared_ptr<const FrameTable> frames, std::map<std::string, int, std::less<>> labels,
              const std::vector<std::shared_ptr<BitmapShape>>& children);

    const std::vector<std::shared_ptr<BitmapShape>>& parts() const { return _parts; }

    // Holds the part shapes; they take no pointer input.
    const std::shared_ptr<platform::Sprite> view;
    std::map<std::string, int, std::less<>> labels;

private:
    void bake(platform::MovieClip& source);

    std::vector<std::shared_ptr<BitmapShape>> _parts;
    std::shared_ptr<const FrameTable> _frames;
    double _currentFrame = 1;
    int _renderedFrame = 0;
    bool _playing = false;
};

} // namespace framework
