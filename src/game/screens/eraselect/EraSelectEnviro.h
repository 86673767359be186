#pragma once

#include "framework/motion/BasicTween.h"
#include "framework/motion/Tweener.h"
#include "framework/motion/easing/EaseFunction.h"
#include "game/animation/TimeBomb.h"

#include "platform/display/Sprite.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
class MovieClip;
} // namespace platform
namespace framework {
class BasicSound;
class BitmapShape;
class TouchyButton;
} // namespace framework

namespace game {

class EraSelectEvent;
class EraSelectPanel;

// The landscape of the era-select screen: parallax layers with six pages side by side, one per era,
// each carrying its era's panel. The player drags it, flings it or uses the two arrows, and it always
// comes to rest with one page centred. A tap starts the thumbnail it landed on or opens the panel's
// challenge grid. It also runs the welcome pan, plays the panels' mode and unlock sounds, and sends
// "change" whenever its current page changes.
class EraSelectEnviro : public platform::Sprite {
public:
    // Offset of each page in design pixels, one layout width apart.
    static constexpr std::array<int, 6> PAGE_POSITIONS{40, 1176, 2312, 3448, 4584, 5720};
    static constexpr std::array<const char*, 6> ERA_IDS{"earlyamerica", "colonies", "revolution",
                                                        "frontier",     "goldrush", "f4a"};
    static constexpr int TOTAL_PAGES = 5;
    // The scenery's ground line stands this far above the bottom of the screen.
    static constexpr int HORIZON = 185;
    static constexpr int PAGE_LEFT_REACH = 350;
    static constexpr double MOUNTAINS_SPEED = 0.2;
    static constexpr double CLOUDS_SPEED = 0.05;
    static constexpr double MIDGROUND_SPEED = 0.65;
    static constexpr int MIDGROUND_OFFSET = 100;
    static constexpr double FOREGROUND_SPEED = 1.5;
    static constexpr int FOREGROUND_OFFSET = 700;
    static constexpr double FOREGROUND_PAGE_SHIFT = 130;
    static constexpr double ARROW_MARGIN = 20;
    // Tap limits, in multiples of the scale: stage pixels of travel and frames held.
    static constexpr double DRAG_START = 10;
    static constexpr double DRAG_DELAY = 1;
    // A drag disables the panel once the pointer has travelled more than this.
    static constexpr int DISABLE_DISTANCE = 1;
    // A release faster than this (stage pixels per frame, times the scale) flings to the next page.
    static constexpr double FLING_SPEED = 20;
    static constexpr double SNAP_SECONDS = 0.2;
    static constexpr double FLING_SECONDS = 2;
    static constexpr double ARROW_SECONDS = 1;
    // The welcome pan ends this long after the narration; without one it lasts this long.
    static constexpr double INTRO_TAIL_SECONDS = 2;
    static constexpr int FADE_OUT_FRAMES = 60;
    static constexpr int SLIDE_SOUND_DELAY = 25;
    static constexpr int ARROW_FADE_FRAMES = 15;
    static constexpr double DISABLED_ARROW_ALPHA = 0.25;
    static constexpr std::size_t MIN_THUMBNAILS = 5;

    struct Sounds {
        std::shared_ptr<framework::BasicSound> transition;
        std::shared_ptr<framework::BasicSound> challenges;
        std::shared_ptr<framework::BasicSound> details;
        std::shared_ptr<framework::BasicSound> locked;
        std::shared_ptr<framework::BasicSound> unlock;
        std::shared_ptr<framework::BasicSound> unlockfinal;
        std::shared_ptr<framework::BasicSound> unlockconfetti;
    };

    EraSelectEnviro();
    ~EraSelectEnviro() override;

    void build(const std::shared_ptr<platform::MovieClip>& lib,
               const std::shared_ptr<platform::MovieClip>& chars);
    // Shows the era's page at once and gives its panel the mode.
    void setDefaultEra(const std::string& value, const std::string& defaultMode);
    void playIntro();
    void tick();
    void close();

    double xPos() const { return _xPos; }
    void setXPos(double value);
    int page() const { return _page; }
    void setPage(int value);
    int currPage() const { return _currPage; }
    void setCurrPage(int value);
    // Where xPos rests with the page centred.
    double restPosition(int page) const;
    bool dragging() const { return _dragging; }
    int dragStart() const { return _dragStart; }
    int dragDelay() const { return _dragDelay; }
    bool takingPresses() const;

    const std::vector<std::shared_ptr<EraSelectPanel>>& panels() const { return _panels; }
    const std::shared_ptr<framework::TouchyButton>& leftArrow() const { return _leftArrow; }
    const std::shared_ptr<framework::TouchyButton>& rightArrow() const { return _rightArrow; }
    const std::shared_ptr<framework::BitmapShape>& flatBackground() const { return _flatBG; }

    Sounds soundFX;
    bool welcomeMode = false;
    std::shared_ptr<EraSelectPanel> activePanel;

private:
    // One moving layer: x = xPos × speed + xOffset.
    struct LayerData {
        double speed;
        int xOffset;
        std::shared_ptr<platform::DisplayObject> mc;
        std::function<void()> onUpdate;
        bool paralax = true;
    };
    struct PageDimensions {
        int leftX;
        int rightX;
        int centerX;
    };

    void snapToCurrentPage();
    void moveToCurrentPage(double seconds, framework::EaseFunction ease);
    void onSnapComplete();
    void onMoveComplete();
    void takePresses(bool on);
    void onMouseDown(platform::MouseEvent& event);
    void onMouseUp(platform::MouseEvent& event);
    void killMouseData();
    void dragStep();
    bool onSelectEra();
    void onArrowClick(platform::MouseEvent& event);
    void prevPage();
    void nextPage();
    void onPlaySlide();
    void onModeChange(EraSelectEvent& event);
    void onEraUnlock(EraSelectEvent& event);
    void onFinalUnlockComplete(platform::Event& event);
    void onBeginFinalEraFestivities(EraSelectEvent& event);
    void onNarrationComplete(platform::Event& event);
    void onIntroComplete();
    void updateArrows();
    static void play(const std::shared_ptr<framework::BasicSound>& sound);
    double stagePointerX() const;

    std::vector<LayerData> _layers;
    std::vector<PageDimensions> _pages;
    std::vector<std::shared_ptr<EraSelectPanel>> _panels;
    std::shared_ptr<platform::Sprite> _content;
    double _xPos = 0;
    int _page = -1;
    int _currPage = 0;
    std::string _defaultMode = "details";
    bool _dragging = false;
    double _mouse = 0;
    double _mouseVel = 0;
    int _dragTime = 0;
    int _dragDist = 0;
    int _dragDelay = 1;
    int _dragStart = 10;
    double _scale = 1;
    double _width = 0;
    bool _clicked = false;
    bool _arrowClick = false;
    bool _slow = false;
    bool _panelsInit = false;
    bool _closed = false;
    std::shared_ptr<framework::TouchyButton> _leftArrow;
    std::shared_ptr<framework::TouchyButton> _rightArrow;
    std::optional<framework::BasicTween> _arrowTween;
    std::shared_ptr<TimeBomb> _slideSoundBomb;
    std::shared_ptr<framework::BasicSound> _introNarration;
    std::shared_ptr<framework::BitmapShape> _flatBG;
    std::weak_ptr<platform::EventDispatcher> _releaseSource;
    framework::Tweener _tweener;
};

} // namespace game
