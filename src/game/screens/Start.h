#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "game/screens/ScreenArt.h"

#include <memory>

namespace platform {
class MovieClip;
class MouseEvent;
class Timer;
class TimerEvent;
} // namespace platform
namespace framework {
class AbstractBuildable;
class BuildList;
class Timeline;
} // namespace framework

namespace game {

class AmbientSound;
class TimeBomb;

// The title screen: a scene and its characters build in, with three tabs (settings, how-to-play,
// the welcome film) and a promotion badge; then a tap-to-play prompt pulses every 3 s and the badge
// replays every 5 s. A tap on the background starts play. The ambience gives way to the how-to-play
// theme while the slides are up over this screen.
class Start : public framework::AbstractAppScreen {
public:
    static constexpr double PULSE_MS = 3000;
    static constexpr double PROMO_MS = 5000;
    static constexpr int AMBIENCE_DELAY_TICKS = 3;
    static constexpr double TAP_OFFSET_Y = 235;
    static constexpr double PROMO_INSET = 40;
    static constexpr double TAB_TOP = 20;
    static constexpr double TAB_GAP = 5;
    static constexpr int TAB1_FRAME = 3;
    static constexpr int TAB2_FRAME = 5;
    // Build-in waits, each after the item before it.
    static constexpr int BG_DELAY = 0;
    static constexpr int CHARACTERS_DELAY = 5;
    static constexpr int TAB0_DELAY = 200;
    static constexpr int TAB1_DELAY = 20;
    static constexpr int TAB2_DELAY = 20;
    static constexpr int PROMO_DELAY = 250;
    // The mix while paused: under the slides, and under any other overlay.
    static constexpr double AMBIENCE_UNDER_SLIDES = 0;
    static constexpr double THEME_UNDER_SLIDES = 0.75;
    static constexpr double AMBIENCE_UNDER_OVERLAY = 0.25;

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_AMBIENCE = "ambience";
    static constexpr const char* SFX_INTRODUCTION = "introduction";
    static constexpr const char* SFX_OPEN = "open";
    static constexpr const char* SFX_TAP = "tap";
    static constexpr const char* WELCOME = "welcome";
    static constexpr const char* LABEL_PUMP = "pump";
    static constexpr const char* LABEL_OPEN = "open";

    Start();
    ~Start() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void setPaused(bool paused) override;
    void close() override;

    bool hasMovieTab() const { return _hasMovieTab; }
    bool inOrientation() const { return _inOrientation; }
    const std::shared_ptr<platform::MovieClip>& bg() const { return _bg; }
    const std::shared_ptr<platform::MovieClip>& chars() const { return _chars; }
    const std::shared_ptr<platform::MovieClip>& settingsTab() const { return _settings; }
    const std::shared_ptr<platform::MovieClip>& appsTab() const { return _apps; }
    const std::shared_ptr<platform::MovieClip>& movieTab() const { return _movie; }
    const std::shared_ptr<platform::MovieClip>& promoView() const;
    const std::shared_ptr<platform::MovieClip>& tapView() const;
    const AmbientSound* ambience() const { return _ambience.get(); }
    const AmbientSound* introduction() const { return _introduction.get(); }
    const platform::Timer* pulseTimer() const { return _timer.get(); }
    const platform::Timer* promoTimer() const { return _promoTimer.get(); }

private:
    void onBuildComplete(platform::Event& event);
    void onPulse(platform::TimerEvent& event);
    void onPromoPulse(platform::TimerEvent& event);
    void onPlay(platform::MouseEvent& event);
    void onSettings(platform::MouseEvent& event);
    void onHowToPlay(platform::MouseEvent& event);
    void onMovie(platform::MouseEvent& event);
    void onPromo(platform::MouseEvent& event);
    void startAmbience();
    void startTimers();
    void stopTimers();
    static void playShared(const char* id);

    ScreenArt _art{"Start"};
    bool _hasMovieTab = false;
    bool _inOrientation = false;
    bool _closed = false;
    std::shared_ptr<platform::MovieClip> _bg, _chars, _settings, _apps, _movie;
    std::shared_ptr<framework::Timeline> _tapLine;
    std::shared_ptr<framework::AbstractBuildable> _promo;
    std::unique_ptr<framework::BuildList> _buildlist;
    std::shared_ptr<platform::Timer> _timer;
    std::shared_ptr<platform::Timer> _promoTimer;
    std::unique_ptr<AmbientSound> _ambience;
    std::unique_ptr<AmbientSound> _introduction;
    std::unique_ptr<TimeBomb> _ambienceBomb;
};

} // namespace game
