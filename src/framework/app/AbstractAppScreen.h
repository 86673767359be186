#pragma once

#include "platform/core/Value.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class Stage;
}

namespace framework {

class AssetPackage;

// The base of every screen and overlay: owns the screen's asset package, loads it when asked, and
// offers the hooks through which the application base builds, opens, ticks, pauses, closes and
// disposes it. "complete" goes out when the package has loaded, "open" from `open`, "close" from
// `close` (before it returns).
class AbstractAppScreen : public platform::Sprite {
public:
    explicit AbstractAppScreen(std::shared_ptr<AssetPackage> assets = nullptr);
    ~AbstractAppScreen() override;

    virtual void load();
    virtual void init(const platform::Value& params);
    virtual void tick(double deltaTime);
    virtual void open();
    virtual void close();
    virtual void setPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }
    virtual void onAppActive(platform::Event& event);
    virtual void onAppInactive(platform::Event& event);
    virtual void resize(int w, int h);
    // Disposes the package, then `onDispose`. Once only.
    void dispose();
    bool isDisposed() const { return _disposed; }

    // Runs this screen on its own as the root of a build made of it alone: sets the stage up,
    // computes the settings, adds the screen to the stage (which loads it), and once loaded follows
    // the stage's size, inits, opens and ticks it every frame.
    static void startStandalone(const std::shared_ptr<AbstractAppScreen>& screen, platform::Stage& stage);

protected:
    virtual void onAddedToStage(platform::Event& event);
    virtual void onRemovedFromStage(platform::Event& event);
    virtual void onDispose() {}

    std::shared_ptr<AssetPackage> assets;
    bool _paused = false;

private:
    void onPackageComplete(platform::Event& event);
    void startStandaloneRun();
    void onStandaloneFrame(platform::Event& event);
    void onStandaloneResize(platform::Event& event);

    bool _standalone = false;
    // The stage a standalone screen listens to (it may have left it since).
    std::weak_ptr<platform::EventDispatcher> _stage;
    bool _disposed = false;
    double _lastFrameMs = 0;
};

} // namespace framework
