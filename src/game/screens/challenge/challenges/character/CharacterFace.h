#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <vector>

namespace framework {
class Timeline;
}

namespace game {

// Takes over a face clip: records the pose of every part on every frame, moves the parts into itself
// so that the owner can pose the face by frame number, and on its own ticks blinks both eyes at random
// intervals and lets the pupils wander within `pupilRect`.
class CharacterFace : public platform::Sprite {
public:
    static constexpr int FIRST_BLINK_TICKS = 60;
    static constexpr int FIRST_LOOK_TICKS = 30;
    // Later waits are drawn from this range and cut to whole ticks (10 to 89).
    static constexpr double MIN_WAIT_TICKS = 10;
    static constexpr double MAX_WAIT_TICKS = 90;
    // Share of the distance to the target that the pupils cover each tick.
    static constexpr double PUPIL_EASE = 0.3;

    struct PartPose {
        std::shared_ptr<platform::DisplayObject> part;
        double x = 0, y = 0, rotation = 0;
    };
    struct FramePose {
        int frame = 1;
        std::vector<PartPose> parts;
    };

    explicit CharacterFace(std::shared_ptr<platform::MovieClip> view);
    ~CharacterFace() override;
    CharacterFace(const CharacterFace&) = delete;
    CharacterFace& operator=(const CharacterFace&) = delete;

    // One tick of blinking and looking.
    void tick();
    // Poses every part as on frame int(value) of the face clip, counting from 1. Scale, alpha and
    // visibility stay. A frame the clip never had poses nothing.
    void poseFrame(double value);

    // The box the pupils wander in, in the units of the outer "pupil" clips; the owner sets it before
    // the first tick (until then the pupils stay where they head).
    std::optional<platform::Rectangle> pupilRect;

    const std::vector<FramePose>& frames() const { return _frames; }
    const std::shared_ptr<framework::Timeline>& leftEyeLine() const { return _leftEyeLine; }
    const std::shared_ptr<framework::Timeline>& rightEyeLine() const { return _rightEyeLine; }
    const std::shared_ptr<platform::DisplayObject>& leftPupil() const { return _leftPupil; }
    const std::shared_ptr<platform::DisplayObject>& rightPupil() const { return _rightPupil; }
    int blinkTimer() const { return _blinkTimer; }
    int lookTimer() const { return _lookTimer; }
    const platform::Point& targetPupilPoint() const { return _targetPupilPoint; }

private:
    static int nextWait();
    void findEye(const char* name, std::shared_ptr<framework::Timeline>& line,
                 std::shared_ptr<platform::DisplayObject>& pupil);
    void blink();
    static void ease(platform::DisplayObject& pupil, const platform::Point& target);

    std::vector<FramePose> _frames;
    std::shared_ptr<framework::Timeline> _leftEyeLine;
    std::shared_ptr<framework::Timeline> _rightEyeLine;
    std::shared_ptr<platform::DisplayObject> _leftPupil;
    std::shared_ptr<platform::DisplayObject> _rightPupil;
    int _blinkTimer = FIRST_BLINK_TICKS;
    int _lookTimer = FIRST_LOOK_TICKS;
    platform::Point _targetPupilPoint;
};

} // namespace game
