/*
 * Builds timeline clips in memory, so that tests need no art package. The caller describes parts,
 * each with a factory and a pose function, and the clip builder asks for the pose on every frame
 * and writes it down as a placement. The small factories below supply the parts, either nested
 * clips or plain rectangles.
 */
#pragma once

#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TimelineData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// Hand-built clips for the rig and scenery tests: parts that stay on every frame under one name,
// posed frame by frame, as the art packages place them.
namespace clip_test {

// The rotation is in degrees and is turned into radians when the placement is written.
struct Pose {
    double x = 0, y = 0, rotation = 0;
};

// The factory has no default and must be given. Without a pose function the part stays unturned at
// the origin. Frames are passed to it counting from 1.
struct Part {
    std::string name;
    std::function<std::shared_ptr<platform::DisplayObject>()> create;
    std::function<Pose(int frame)> pose = [](int) { return Pose{}; };
};

inline std::shared_ptr<platform::MovieClip> clip(int frames, std::vector<Part> parts = {}, double fps = 60,
                                                 std::vector<platform::FrameLabel> labels = {},
                                                 std::string name = "clip") {
    auto timeline = std::make_shared<platform::TimelineData>();
    timeline->frameRate = fps;
    timeline->labels = std::move(labels);
    // The frame count must not be negative, as the cast would turn it into a huge size.
    timeline->frames.resize(static_cast<std::size_t>(frames));
    for (int f = 1; f <= frames; ++f) {
        auto& placements = timeline->frames[static_cast<std::size_t>(f - 1)].placements;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Pose p = parts[i].pose(f);
            platform::FramePlacement placement;
            // The key depends only on the part's position in the list, so it is the same on each
            // frame and marks one lasting instance. The first part gets key 1 at depth 0, the
            // second key 2 at depth 1, and later parts lie above earlier ones.
            placement.instanceKey = static_cast<int>(i) + 1;
            placement.depth = static_cast<int>(i);
            placement.name = parts[i].name;
            placement.create = parts[i].create;
            // The scale stays 1; a rotation of 90 becomes about 1.571 radians.
            placement.matrix = platform::Matrix::box(1, 1, p.rotation * std::numbers::pi / 180, p.x, p.y);
            placements.push_back(std::move(placement));
        }
    }
    auto mc = std::make_shared<platform::MovieClip>(timeline);
    mc->setName(std::move(name));
    return mc;
}

// A factory of new clips, for parts that are clips themselves.
inline std::function<std::shared_ptr<platform::DisplayObject>()>
clipFactory(std::function<std::shared_ptr<platform::MovieClip>()> make) {
    return [make = std::move(make)]() -> std::shared_ptr<platform::DisplayObject> { return make(); };
}

// A sprite holding one filled rectangle.
inline std::shared_ptr<platform::Sprite> box(double x, double y, double w, double h,
                                             std::uint32_t color = 0x884422) {
    // The offset goes into the drawing, and the sprite's own position stays at 0, 0.
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The rectangle starts at the origin, so a part's pose places its top left corner and turns it
// about that corner.
inline std::function<std::shared_ptr<platform::DisplayObject>()> boxFactory(double w, double h) {
    return [w, h]() -> std::shared_ptr<platform::DisplayObject> { return box(0, 0, w, h); };
}

} // namespace clip_test
