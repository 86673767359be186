#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

// Plays a clip's frames by elapsed time at the frame rate of the art the clip comes from, instead of
// one frame per display frame. After every frame step it calls the state function, with which a
// subclass loops, leaves or ends the segment of frames it is playing.
//
// A clip with a state function catches up with the time-based target within one tick and the state
// function sees every frame passed; a clip without one advances at most one frame per tick. Stepping
// ends for the tick when the clip stands on its last frame, so a target beyond it cannot hang the
// frame loop.
class AnimatedSprite : public platform::Sprite {
public:
    // Frames per second of a clip that belongs to no art package.
    static constexpr double DEFAULT_FRAME_RATE = 60;

    explicit AnimatedSprite(std::shared_ptr<platform::MovieClip> mc);

    // Puts the clip at (0, 0), adds it as this object's child and reads its labels. Called once.
    virtual void build();
    // One game tick; dt in seconds.
    virtual void tick(double dt);

    const std::shared_ptr<platform::MovieClip>& mc() const { return _mc; }

protected:
    using AnimState = std::function<void()>;

    // Reads every frame label of the clip into `_frameLabels`, shows frame 1 and rewinds the position.
    virtual void findFrameLabels(platform::MovieClip& sourceMC);
    void tickAnimFrames(double dt);

    std::shared_ptr<platform::MovieClip> _mc;
    std::map<std::string, int, std::less<>> _frameLabels;
    AnimState _animState;
    double _animFrame = 1;
    bool _animate = true;

private:
    double frameRate() const;
    void callState();
};

} // namespace game
