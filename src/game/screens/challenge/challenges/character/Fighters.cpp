/*
 * Runs a fight scene shown by one clip that gives way to a pass or a fail clip. While the fight
 * lasts, the owner sets a position that picks the frame, poses both faces and swings a tail. The
 * first result swaps the shown clip, carries the same two face objects over to it and calls back.
 * Ticks keep the faces alive and then step the chosen ending to its last frame, after which
 * "complete" is sent.
 */
#include "game/screens/challenge/challenges/character/Fighters.h"

#include "framework/display/Timeline.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Left, top, width and height: these pupils range over x from −5 to 4 and y from −4 to 5.
const platform::Rectangle WRESTLER_PUPIL_RECT{-5, -4, 9, 9};
const platform::Rectangle BEAR_PUPIL_RECT{-8, -6, 16, 14};

// Missing art is logged once and stands in as an empty clip, so the fight still runs and ends.
std::shared_ptr<platform::MovieClip> orEmpty(std::shared_ptr<platform::MovieClip> clip, const char* what) {
    if (clip)
        return clip;
    platform::Log::write(std::string("[Fighters] no ") + what + " clip; an empty one stands in");
    return std::make_shared<platform::MovieClip>();
}

// Null when the path leads nowhere or to something that is not a movie clip.
std::shared_ptr<platform::MovieClip> clipAt(const platform::MovieClip& root, std::string_view path) {
    return std::dynamic_pointer_cast<platform::MovieClip>(root.findByPath(path));
}

// Frame count of a face clip, or 1 when the clip lacks it.
double framesOf(const std::shared_ptr<platform::MovieClip>& clip) {
    return clip ? clip->totalFrames() : 1;
}

// Empties the holder first so that its own face art does not show along with the live face. A
// missing holder or face changes nothing.
void putFaceIn(const std::shared_ptr<platform::MovieClip>& holder,
               const std::shared_ptr<CharacterFace>& face) {
    if (!holder || !face)
        return;
    holder->removeChildren();
    holder->addChild(face);
}

} // namespace

Fighters::Fighters(std::shared_ptr<platform::MovieClip> fighters,
                   std::shared_ptr<platform::MovieClip> passAnimation,
                   std::shared_ptr<platform::MovieClip> failAnimation, GameOverCallback gameOverCB)
    : _fighters(orEmpty(std::move(fighters), "fight")),
      _passAnimation(orEmpty(std::move(passAnimation), "pass")),
      _failAnimation(orEmpty(std::move(failAnimation), "fail")), _view(_fighters),
      _gameOverCB(std::move(gameOverCB)) {
    // Both endings stay hidden until a result picks one.
    _passAnimation->setVisible(false);
    _failAnimation->setVisible(false);
    _timeline = std::make_shared<framework::Timeline>(_fighters);
    _passLine = std::make_shared<framework::Timeline>(_passAnimation);
    _failLine = std::make_shared<framework::Timeline>(_failAnimation);
    _totalFrames = _fighters->totalFrames();

    if (auto face = wrestlerFaceClip()) {
        _wrestlerFace = std::make_shared<CharacterFace>(face);
        _wrestlerFace->pupilRect = WRESTLER_PUPIL_RECT;
        face->addChild(_wrestlerFace);
    } else {
        platform::Log::write("[Fighters] no \"head_velloc/face\" in the fight clip");
    }
    // Starts from the head's real position, so the first step measures movement and not the
    // distance from 0.
    if (auto h = head())
        _lastHeadX = h->x();

    if (auto bear = bearFaceClip()) {
        _bearFace = std::make_shared<CharacterFace>(bear);
        _bearFace->pupilRect = BEAR_PUPIL_RECT;
        putFaceIn(bear, _bearFace);
    } else {
        platform::Log::write("[Fighters] no \"head_bear\" in the fight clip");
    }
}

Fighters::~Fighters() = default;

// Searches the clip shown now, so the result changes once an ending has replaced the fight.
std::shared_ptr<platform::MovieClip> Fighters::wrestlerFaceClip() const {
    return clipAt(*_view, "head_velloc/face");
}

std::shared_ptr<platform::MovieClip> Fighters::bearFaceClip() const {
    return clipAt(*_view, "head_bear");
}

std::shared_ptr<platform::DisplayObject> Fighters::head() const {
    return _view->getChildByName("head_velloc");
}

void Fighters::setPosition(double p) {
    if (!std::isfinite(p))
        return;
    // Positions count from 0 and frames from 1: in a clip of 100 frames, 24.7 shows frame 25, and
    // 100 or more stays on frame 100.
    const double frame = std::clamp(std::trunc(p) + 1, 1.0, static_cast<double>(_totalFrames));
    _timeline->gotoAndStop(static_cast<int>(frame));

    // The faces follow at the same fraction of their own frame counts, read from the clip shown now.
    const double share = p / _totalFrames;
    // At position 50 of 100, a face of 20 frames gets 0.5 × 20 + 1 = frame 11. At position 100 the
    // sum is 21, which `poseFrame` ignores, so the face keeps its last pose.
    if (_wrestlerFace)
        _wrestlerFace->poseFrame(std::trunc(share * framesOf(wrestlerFaceClip())) + 1);
    if (_bearFace)
        _bearFace->poseFrame(std::trunc(share * framesOf(bearFaceClip())) + 1);

    auto h = head();
    if (!h)
        return;
    // Previous minus current, so a head moving right gives a negative step. The limit keeps a jump
    // in position from throwing the tail far out.
    const double dx = std::clamp(_lastHeadX - h->x(), -MAX_HEAD_STEP, MAX_HEAD_STEP);
    _lastHeadX = h->x();
    _targetTailRot = TAIL_PER_STEP * dx + TAIL_PER_HEAD_ROTATION * h->rotation();
    if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(h.get()))
        if (auto tail = holder->getChildByName("tail"))
            tail->setRotation(tail->rotation() + (_targetTailRot - tail->rotation()) * TAIL_EASE);
}

void Fighters::pass() {
    end(true);
}

void Fighters::fail() {
    end(false);
}

void Fighters::end(bool passed) {
    // Only the first result counts; later calls neither swap the clip nor call back again.
    if (_ended)
        return;
    _ended = true;
    _view->setVisible(false);
    // Must change before the faces are moved, because the two lookups below search `_view` for
    // their new holders.
    _view = passed ? _passAnimation : _failAnimation;
    putFaceIn(wrestlerFaceClip(), _wrestlerFace);
    putFaceIn(bearFaceClip(), _bearFace);
    _view->setVisible(true);
    (passed ? _passing : _failing) = true;
    // Called last, when the ending is already showing and its flag is set.
    if (_gameOverCB)
        _gameOverCB(passed);
}

// Moves on one frame, or returns false if already on the last. A clip of 3 frames starting at 1
// steps on two ticks and reports its end on the third, so the last frame is shown before
// "complete".
bool Fighters::stepEnding(framework::Timeline& line) {
    if (line.currentFrame() >= line.totalFrames())
        return false;
    line.nextFrame();
    return true;
}

// The faces go on blinking and looking during the endings and after them.
void Fighters::tick() {
    if (_wrestlerFace)
        _wrestlerFace->tick();
    if (_bearFace)
        _bearFace->tick();
    if (_passing) {
        // Sets the hands again on each tick between the change frame and the last frame, both
        // excluded, so they hold one pose while the ending moves on.
        if (_passLine->currentFrame() > HANDS_CHANGE_FRAME &&
            _passLine->currentFrame() < _passLine->totalFrames())
            for (const char* hand : {"hand_front", "hand_back"})
                if (auto clip = _passAnimation->getChildAs<platform::MovieClip>(hand))
                    clip->gotoAndStop(HANDS_FRAME);
        if (!stepEnding(*_passLine)) {
            // Cleared before the event goes out, so each ending completes once and listeners run
            // with the flag already down.
            _passing = false;
            dispatchEvent(platform::Event::COMPLETE);
        }
    } else if (_failing) {
        if (!stepEnding(*_failLine)) {
            _failing = false;
            dispatchEvent(platform::Event::COMPLETE);
        }
    }
}

} // namespace game
