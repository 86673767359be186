#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace platform {
class MovieClip;
}
namespace framework {
class Tickline;
}

namespace game {

// Pans the cornmeal scene between the cob and the bowl by playing the scene clip's own frames
// towards the label of the mode, one frame per 1/60 s of game time whatever the frame rate.
// "complete" comes on the step that arrives.
class GrindCornScenePan : public platform::EventDispatcher {
public:
    static constexpr double FRAME_TIME = 1.0 / 60;
    // Frame times come from a millisecond clock; this much short of a whole step still counts as one.
    static constexpr double FRAME_TOLERANCE = 1e-9;
    static constexpr const char* BLUR_NAME = "blur";

    // Holds the scene on its "shearing" frame.
    explicit GrindCornScenePan(std::shared_ptr<platform::MovieClip> scene);
    ~GrindCornScenePan() override;

    void tick(double deltaTime);
    const std::string& mode() const { return _mode; }
    // "shearing" or "grinding" turns the scene towards that label; any other mode is only kept.
    void setMode(const std::string& mode);
    // Halts the pan where it stands; no "complete" until a new mode is set.
    void stop();

    const std::shared_ptr<platform::MovieClip> scene;
    const std::unique_ptr<framework::Tickline> timeline;
    double fixedTime = 0;

private:
    void onArrived(platform::Event& event);

    std::string _mode;
};

} // namespace game
