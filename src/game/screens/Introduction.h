/*
 * Declares the slide overlay, with the timings and thresholds that its motion depends on. Two
 * clocks are in use: BasicTween and TimeBomb advance once per tick and take counts of ticks, while
 * the Tweener takes seconds. The page number is the central state, and the strip, the dots and the
 * arrow buttons are derived from it. Most of the objects are created in init(), so the accessors
 * returning references may be used only after it.
 */
#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "framework/motion/Tweener.h"
#include "framework/motion/easing/EaseFunction.h"
#include "game/screens/ScreenArt.h"

#include <array>
#include <memory>
#include <optional>

namespace platform {
class MouseEvent;
class MovieClip;
class Stage;
class Timer;
class TimerEvent;
} // namespace platform
namespace framework {
class AudioSWF;
class TouchyButton;
} // namespace framework

namespace game {

class TimeBomb;

// The how-to-play slides: an old projector screen drops in, switches on with a flicker and shows
// three slides, paged with the arrows or by dragging. In first-run mode there is no close button and
// the last slide's button goes on into the game; otherwise it closes the slides. Opening them marks
// the player as introduced.
class Introduction : public framework::AbstractAppScreen {
public:
    // Distances along the strip, 680 apart. Another page also needs another entry in _dots and
    // another dot clip in the art.
    static constexpr std::array<double, 3> PAGE_POSITIONS = {908, 1588, 2268};
    static constexpr int LAST_PAGE = static_cast<int>(PAGE_POSITIONS.size()) - 1;
    static constexpr double DROP_FROM = -600;
    static constexpr int DROP_FRAMES = 20;
    static constexpr int SWITCH_ON_TICKS = 30;
    static constexpr int FADE_IN_FRAMES = 30;
    // Taken off the fade value, so the grain appears late and stays faint.
    static constexpr double GRAIN_OFFSET = 0.75;
    static constexpr double FLICKER_STEP = 0.8;
    static constexpr double GLOW_BASE = 0.92;
    static constexpr double GLOW_SWING = 0.08;
    static constexpr double STRIP_BASE = 0.98;
    static constexpr double STRIP_SWING = 0.02;
    static constexpr double GRAIN_MS = 50;
    // Drag thresholds, in stage pixels at scale 1.
    static constexpr double DRAG_START = 10;
    // Compared with the smoothed velocity per tick, not with a distance: at scale 2 a fling has to
    // be faster than 40.
    static constexpr double FLING_SPEED = 20;
    static constexpr double ARROW_SECONDS = 0.4;
    static constexpr double SPRING_SECONDS = 0.5;
    static constexpr double FLING_SECONDS = 1;
    // Frame of a dot's clip for the current page; the others show frame 1.
    static constexpr int DOT_CURRENT = 2;
    // Frames of the next button's "type" clip, which tells what a click will do on the current
    // page.
    static constexpr int TYPE_ONWARD = 1;
    static constexpr int TYPE_CLOSE = 2;
    static constexpr int TYPE_PLAY = 3;

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_LOOP = "projector.loop";
    static constexpr const char* SFX_PANEL = "panel";
    static constexpr const char* SFX_START = "projector.start";
    static constexpr const char* SFX_SLIDE = "slide";

    Introduction();
    ~Introduction() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    int currPage() const { return _currPage; }
    int lastPage() const { return _lastPage; }
    bool noob() const { return _noob; }
    bool dragging() const { return _dragging; }
    // True while a tween moves the strip; a drag moves it directly and does not count.
    bool stripMoving() const;
    const std::shared_ptr<platform::MovieClip>& screen() const { return _screen; }
    const std::shared_ptr<platform::MovieClip>& slides() const { return _slides; }
    const std::shared_ptr<platform::MovieClip>& glow() const { return _glow; }
    const std::shared_ptr<platform::MovieClip>& grain() const { return _grain; }
    // The index is unchecked and must be 0 to 2.
    const std::shared_ptr<platform::MovieClip>& dot(int i) const {
        return _dots[static_cast<std::size_t>(i)];
    }
    framework::TouchyButton& closeButton() const { return *_closeButton; }
    framework::TouchyButton& nextButton() const { return *_nextButton; }
    framework::TouchyButton& prevButton() const { return *_prevButton; }
    const framework::AudioSWF& projectorLoop() const { return *_projectoLoop; }

private:
    void snapToCurrentPage(double seconds, framework::EaseFunction ease);
    void switchOn();
    void onPress(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    void onGrain(platform::TimerEvent& event);
    void onNext(platform::MouseEvent& event);
    void onPrev(platform::MouseEvent& event);
    void onClose(platform::MouseEvent& event);
    void followDrag();
    void stopDrag();
    double pointerX() const;
    void playSound(const char* id) const;

    ScreenArt _art{"Introduction"};
    bool _closed = false;
    bool _noob = false;
    int _currPage = 0;
    // The page at the last settled change. onRelease() compares it with _currPage to decide on the
    // slide sound.
    int _lastPage = 0;
    bool _dragging = false;
    // Pointer x at the last tick of the drag, in stage pixels; the next step is measured from it.
    double _mouse = 0;
    double _mouseVel = 0;
    // Length of the drag in ticks, not in milliseconds.
    int _dragTime = 0;
    int _dragDist = 0;
    int _dragStart = 0;
    // Phase of the flicker in radians; it just keeps growing, as sine repeats.
    double _flickrValue = 0;
    std::shared_ptr<platform::MovieClip> _screen, _slides, _glow, _grain;
    std::array<std::shared_ptr<platform::MovieClip>, 3> _dots;
    std::optional<framework::BasicTween> _screenTween;
    // Empty until switchOn(), which is how tick() tells a dark projector from one that has
    // finished its fade.
    std::optional<framework::BasicTween> _fxTween;
    // TimeBomb is only forward-declared here, so the destructor has to be defined where the type
    // is complete.
    std::unique_ptr<TimeBomb> _fxBomb;
    std::shared_ptr<platform::Timer> _grainTimer;
    std::shared_ptr<framework::AudioSWF> _projectoLoop;
    std::shared_ptr<framework::TouchyButton> _closeButton, _nextButton, _prevButton;
    framework::Tweener _tweener;
    // A release is awaited on the stage, which may outlive the overlay.
    std::weak_ptr<platform::Stage> _stage;
};

} // namespace game
