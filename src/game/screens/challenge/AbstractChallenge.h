#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class AssetPackage;
}

namespace game {

class AmbientSound;

// The base of every mini-game: owns its asset package, its optional looping ambience and the shared
// challenge interface art the host hands over, and moves the challenge manager through the states of
// a run. A mini-game overrides the hooks it needs and calls the base where it must:
//   init → (assets loaded) → build → open → startChallenge → tick … → pass/fail → close → dispose.
class AbstractChallenge : public platform::Sprite {
public:
    static constexpr double AMBIENCE_PAUSED_LEVEL = 0.25;

    AbstractChallenge();
    ~AbstractChallenge() override;

    // Starts loading the package; the host calls it once.
    virtual void init();
    virtual void open();
    virtual void startChallenge();
    virtual void close();
    virtual void dispose();
    virtual void setPaused(bool paused);
    bool paused() const { return _paused; }
    virtual void tick(double deltaTime);
    // Advances the ambience's fade; called every frame, paused or not.
    virtual void backgroundTick(double deltaTime);

    // Shown by the host: only then does it tick.
    bool active = false;
    // The root clip of the shared challenge interface art.
    std::shared_ptr<platform::MovieClip> uiLib;
    // Play resumes after a pause only behind the countdown.
    bool needsCountDown = true;

protected:
    virtual void onAssetsLoaded(platform::Event& event);
    virtual void build();
    virtual void stopChallenge();
    virtual void pass();
    virtual void fail();
    virtual void onTimerComplete(platform::Event& event);

    std::shared_ptr<AmbientSound> ambience;
    std::shared_ptr<framework::AssetPackage> assets;
    bool _paused = false;

private:
    bool _disposed = false;
};

} // namespace game
