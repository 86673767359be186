#pragma once

#include "framework/util/Range.h"
#include "framework/util/RangeConverter.h"
#include "game/screens/challenge/challenges/character/CharacterArm.h"
#include "game/screens/challenge/challenges/character/CharacterSegment.h"
#include "game/screens/challenge/challenges/character/SquishyCharacterSegment.h"
#include "platform/display/Point.h"

#include <memory>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace game {

// One sawyer of the saw game, posed from the saw handle he holds: the torso leans and the upper arms
// swing with the handle's x, the forearms reach from the elbows to the hands on the handle, the head
// rides on the torso, the thighs reach from the hips to the shins, the figure squats deeper as the cut
// deepens and breathes faster and deeper as his heart rate rises. It draws nothing: it only places,
// turns, stretches and scales the figure's child clips. The offsets are measured once, from the art.
class SawGuy {
public:
    static constexpr double REST_BREATH_SPEED = 0.05;
    static constexpr platform::Point REST_BREATH_DEPTH{0.02, 0.04};
    // Heart rates above this count as this.
    static constexpr int MAX_HEART_RATE = 350;
    // The heart rates at which the breath's depth and speed begin to grow.
    static constexpr double DEPTH_HEART_RATE = 250;
    static constexpr double SPEED_HEART_RATE = 90;
    // The torso's standing height in the figure's units, whatever the art's.
    static constexpr double STAND_Y = 75;
    // Share of the way to the squat's depth covered per call.
    static constexpr double SQUAT_EASE = 0.2;
    // The shadow reaches this far past the shins on both sides together.
    static constexpr double SHADOW_MARGIN = 10;
    // The head turns by this share of the torso's lean from upright.
    static constexpr double HEAD_TURN_SHARE = 1.0 / 8;

    // The angle ranges are in degrees; the handle range is the handle's swing that maps onto them.
    SawGuy(std::shared_ptr<platform::MovieClip> view, framework::Range handleRange,
           framework::Range torsoRange, framework::Range armRange);
    SawGuy(const SawGuy&) = delete;
    SawGuy& operator=(const SawGuy&) = delete;

    // Poses the figure for a handle at `p`, in the figure's own units.
    void move(const platform::Point& p);
    // One easing step towards a squat of depth `v`.
    void squat(double v);
    void setHeartRate(int h);

    const std::shared_ptr<platform::MovieClip> view;
    double breathSpeed = REST_BREATH_SPEED;
    platform::Point breathDepth = REST_BREATH_DEPTH;

    const CharacterSegment& torso() const { return _torso; }
    const CharacterArm& frontArm() const { return _frontArm; }
    const CharacterArm& backArm() const { return _backArm; }
    const SquishyCharacterSegment& frontThigh() const { return _frontThigh; }
    const SquishyCharacterSegment& backThigh() const { return _backThigh; }
    platform::Point frontWrist() const { return _frontWrist; }
    platform::Point backWrist() const { return _backWrist; }

private:
    static void reach(SquishyCharacterSegment& thigh, const platform::DisplayObject& shin);

    // The ranges first: the converters hold them by reference.
    framework::Range _handleRange;
    framework::Range _torsoRange;
    framework::Range _armRange;
    framework::RangeConverter _handleTorsoConvert;
    framework::RangeConverter _handleArmConvert;

    CharacterSegment _torso;
    CharacterArm _frontArm;
    CharacterArm _backArm;
    SquishyCharacterSegment _frontThigh;
    SquishyCharacterSegment _backThigh;
    std::shared_ptr<platform::DisplayObject> _handle;
    std::shared_ptr<platform::DisplayObject> _handFront;
    std::shared_ptr<platform::DisplayObject> _handBack;
    std::shared_ptr<platform::DisplayObject> _shinFront;
    std::shared_ptr<platform::DisplayObject> _shinBack;
    std::shared_ptr<platform::DisplayObject> _head;
    std::shared_ptr<platform::DisplayObject> _shadow;

    double _breathPhase = 0;
    platform::Point _frontWrist;
    platform::Point _backWrist;
    double _shinFrontStart = 0;
    double _shinBackStart = 0;
    platform::Point _neck;
    platform::Point _frontShoulder;
    platform::Point _backShoulder;
    platform::Point _frontHip;
    platform::Point _backHip;
};

} // namespace game
