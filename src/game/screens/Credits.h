#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/screens/ScreenArt.h"

#include <deque>
#include <memory>
#include <optional>

namespace platform {
class MouseEvent;
class Shape;
class Stage;
} // namespace platform

namespace game {

class AbstractCredit;

// The opening credits: the brand's logo (a video on iOS, an animated clip elsewhere), then the
// maker's, each followed by a fade to black, over the credits' drone; then the title screen. A press
// anywhere skips to the next credit at once.
class Credits : public framework::AbstractAppScreen {
public:
    static constexpr int FADE_DELAY = 5;
    static constexpr int FADE_FRAMES = 120;
    static constexpr const char* LIB = "lib";
    static constexpr const char* BRAND_CLIP = "orbisk";
    static constexpr const char* MAKER_CLIP = "mornwell";
    static constexpr const char* OS_IOS = "ios";

    Credits();
    ~Credits() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // Shows the next credit, or asks for the title screen when none is left.
    void nextLogo();
    // A credit has ended: the black layer fades in, and then the next credit follows.
    void onLogoComplete();

    const AbstractCredit* activeCredit() const { return _activeCredit.get(); }
    std::size_t creditsLeft() const { return _credits.size(); }
    bool fading() const { return _tween.has_value(); }
    const std::shared_ptr<platform::Shape>& tint() const { return _tint; }

private:
    void onStagePress(platform::MouseEvent& event);

    ScreenArt _art{"Credits"};
    std::deque<std::unique_ptr<AbstractCredit>> _credits;
    std::unique_ptr<AbstractCredit> _activeCredit;
    std::shared_ptr<platform::Shape> _tint;
    std::optional<framework::BasicTween> _tween;
    // Presses are heard on the stage, which may outlive the screen.
    std::weak_ptr<platform::Stage> _stage;
    bool _closed = false;
};

} // namespace game
