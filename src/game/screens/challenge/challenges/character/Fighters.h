#pragma once

#include "game/screens/challenge/challenges/character/CharacterFace.h"
#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

#include <functional>
#include <memory>

namespace framework {
class Timeline;
}

namespace game {

// Two wrestling characters, a wrestler and a bear, in one fight clip. The position scrubs the clip,
// poses both faces at the same fraction of their own frame counts, and swings the tail on the
// wrestler's head with the head's motion. `pass` or `fail` swaps in an ending, which plays one frame
// per tick and then sends "complete" once.
class Fighters : public platform::EventDispatcher {
public:
    // The largest head step, either way, that the tail follows.
    static constexpr double MAX_HEAD_STEP = 6;
    // Degrees of tail swing per unit of head step, and per degree of head rotation.
    static constexpr double TAIL_PER_STEP = -2;
    static constexpr double TAIL_PER_HEAD_ROTATION = -0.5;
    // Share of the distance to its target that the tail covers per position change.
    static constexpr double TAIL_EASE = 0.2;
    // Beyond this frame of the pass animation both hands show their second frame.
    static constexpr int HANDS_CHANGE_FRAME = 65;
    static constexpr int HANDS_FRAME = 2;

    using GameOverCallback = std::function<void(bool passed)>;

    Fighters(std::shared_ptr<platform::MovieClip> fighters,
             std::shared_ptr<platform::MovieClip> passAnimation,
             std::shared_ptr<platform::MovieClip> failAnimation, GameOverCallback gameOverCB);
    ~Fighters() override;

    // The fight's position, from 0 up to but not including `totalFrames`.
    void setPosition(double p);
    // Once per game tick.
    void tick();
    // End the fight; only the first call of either counts.
    void pass();
    void fail();

    // The clip now shown: the fight clip, then the ending.
    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    int totalFrames() const { return _totalFrames; }
    bool passing() const { return _passing; }
    bool failing() const { return _failing; }
    const std::shared_ptr<CharacterFace>& wrestlerFace() const { return _wrestlerFace; }
    const std::shared_ptr<CharacterFace>& bearFace() const { return _bearFace; }

private:
    void end(bool passed);
    // Plays one frame of an ending; false once it stands on its last frame.
    static bool stepEnding(framework::Timeline& line);
    std::shared_ptr<platform::MovieClip> wrestlerFaceClip() const;
    std::shared_ptr<platform::MovieClip> bearFaceClip() const;
    std::shared_ptr<platform::DisplayObject> head() const;

    std::shared_ptr<platform::MovieClip> _fighters;
    std::shared_ptr<platform::MovieClip> _passAnimation;
    std::shared_ptr<platform::MovieClip> _failAnimation;
    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::Timeline> _timeline;
    std::shared_ptr<framework::Timeline> _passLine;
    std::shared_ptr<framework::Timeline> _failLine;
    std::shared_ptr<CharacterFace> _wrestlerFace;
    std::shared_ptr<CharacterFace> _bearFace;
    GameOverCallback _gameOverCB;
    int _totalFrames = 1;
    double _lastHeadX = 0;
    double _targetTailRot = 0;
    bool _passing = false;
    bool _failing = false;
    bool _ended = false;
};

} // namespace game
