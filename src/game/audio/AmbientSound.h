#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>

namespace framework {
class AudioSWF;
}

namespace game {

// A looping ambience or music package with straight fades over 40 frames, one step per tick of its
// owner. Silent at construction; "complete" when a fade reaches its target.
class AmbientSound : public platform::EventDispatcher {
public:
    static constexpr int FADE_FRAMES = 40;

    AmbientSound(std::string id, std::shared_ptr<framework::AudioSWF> sound, double trim = 1);

    void play();
    void stop();
    // Starts a fade from the loop's current level toward `value` (nothing when they are equal).
    void setVolume(double value);
    // Advances the fade by one frame; called once a frame, paused or not.
    void tick();

    const std::string& id() const { return _id; }
    const std::shared_ptr<framework::AudioSWF>& sound() const { return _sound; }
    bool fading() const { return _fade.has_value(); }

private:
    std::string _id;
    std::shared_ptr<framework::AudioSWF> _sound;
    std::optional<framework::BasicTween> _fade;
};

} // namespace game
