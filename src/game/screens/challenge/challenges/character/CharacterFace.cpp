/*
 * Turns a frame-based face clip into a sprite whose pose, blinking and gaze are driven separately.
 * The constructor records the part positions frame by frame and then takes over the parts of frame
 * 1. After that the owner poses the parts by frame number, while each tick counts down two
 * independent timers, one for blinks and one for new gaze targets, and eases the pupils.
 */
#include "game/screens/challenge/challenges/character/CharacterFace.h"

#include "framework/display/Timeline.h"
#include "framework/util/Randomizer.h"
#include "platform/core/Log.h"

#include <cmath>

namespace game {

CharacterFace::CharacterFace(std::shared_ptr<platform::MovieClip> view) {
    if (!view) {
        // With no frames recorded and no eyes found, posing does nothing and ticks only run the
        // timers.
        platform::Log::write("[CharacterFace] no face clip; the face stays blank");
        return;
    }
    // Posing later is a walk over these records, with no lookups by name.
    const int total = view->totalFrames();
    _frames.reserve(static_cast<std::size_t>(total));
    for (int f = 1; f <= total; ++f) {
        view->gotoAndStop(f);
        FramePose pose{f, {}};
        for (const auto& part : view->children())
            pose.parts.push_back({part, part->x(), part->y(), part->rotation()});
        _frames.push_back(std::move(pose));
    }
    view->gotoAndStop(1);
    // A copy of the list, since moving the parts into this sprite changes the clip's own children
    // while the loop runs.
    const std::vector<std::shared_ptr<platform::DisplayObject>> parts = view->children();
    for (const auto& part : parts)
        addChild(part);
    poseFrame(1);
    // The eyes are looked up among this sprite's children, so they must have been moved here
    // first.
    findEye("eye_left", _leftEyeLine, _leftPupil);
    findEye("eye_right", _rightEyeLine, _rightPupil);
}

CharacterFace::~CharacterFace() = default;

void CharacterFace::findEye(const char* name, std::shared_ptr<framework::Timeline>& line,
                            std::shared_ptr<platform::DisplayObject>& pupil) {
    auto eye = getChildAs<platform::MovieClip>(name);
    if (!eye) {
        platform::Log::write(std::string("[CharacterFace] no \"") + name +
                             "\"; that eye neither blinks nor looks");
        return;
    }
    line = std::make_shared<framework::Timeline>(eye);
    pupil = eye->findByPath("pupil/pupil");
    if (!pupil)
        platform::Log::write(std::string("[CharacterFace] no \"") + name +
                             "/pupil/pupil\"; that eye does not look");
}

void CharacterFace::poseFrame(double value) {
    // NaN and infinity must be turned away before the cast to an index, which is undefined for
    // them.
    if (!std::isfinite(value))
        return;
    // The fraction is cut: 3.9 poses frame 3, stored at index 2, while 0.9 becomes 0 and is
    // ignored.
    const double frame = std::trunc(value);
    if (frame < 1 || frame > static_cast<double>(_frames.size()))
        return;
    for (const auto& pose : _frames[static_cast<std::size_t>(frame) - 1].parts) {
        pose.part->setX(pose.x);
        pose.part->setY(pose.y);
        pose.part->setRotation(pose.rotation);
    }
}

int CharacterFace::nextWait() {
    return static_cast<int>(framework::Randomizer::getRandom(MIN_WAIT_TICKS, MAX_WAIT_TICKS));
}

void CharacterFace::blink() {
    // Both eyes restart on the same tick, so they blink together; an eye that was not found is
    // skipped.
    for (auto* line : {&_leftEyeLine, &_rightEyeLine})
        if (*line) {
            (*line)->gotoAndStop(1);
            (*line)->play();
        }
}

// Covers a fixed share of what remains, so the pupil slows as it nears: from 0 towards 10 it goes
// to 3, 5.1, 6.57.
void CharacterFace::ease(platform::DisplayObject& pupil, const platform::Point& target) {
    pupil.setX(pupil.x() + (target.x - pupil.x()) * PUPIL_EASE);
    pupil.setY(pupil.y() + (target.y - pupil.y()) * PUPIL_EASE);
}

void CharacterFace::tick() {
    // The count must drop below zero, so a wait of 60 fires on the 61st tick.
    if (--_blinkTimer < 0) {
        _blinkTimer = nextWait();
        blink();
    }
    if (--_lookTimer < 0) {
        _lookTimer = nextWait();
        // Without a box the timer still restarts, but the target stays as it was.
        if (pupilRect) {
            const double x = framework::Randomizer::getRandom(pupilRect->left(), pupilRect->right());
            const double y = framework::Randomizer::getRandom(pupilRect->top(), pupilRect->bottom());
            _targetPupilPoint = {x, y};
        }
    }
    if (_leftPupil)
        ease(*_leftPupil, _targetPupilPoint);
    if (_rightPupil)
        ease(*_rightPupil, _targetPupilPoint);
}

} // namespace game
