#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/screens/ScreenArt.h"
#include "platform/display/Point.h"
#include "platform/display/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class MouseEvent;
class Sprite;
} // namespace platform
namespace framework {
class Timeline;
class TouchyButton;
} // namespace framework

namespace game {

// The did-you-know cards of one era, one per challenge in the era's order: the fact's text once the
// player has found it, a not-found face before. Arrows page through the cards under a row of dots.
// In single mode (after a run that found the fact) only that card shows and closing leads on to the
// scoreboard; otherwise closing reopens the overlay it came from, or the screen underneath.
class FactDetails : public framework::AbstractAppScreen {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";

    static constexpr double ARROW_MARGIN = 20;
    // The card rests this far above the screen's centre.
    static constexpr double CARD_RAISE = 10;
    static constexpr double CLOSE_OFFSET_X = 215;
    static constexpr double CLOSE_OFFSET_Y = 190;
    static constexpr double DOT_GAP = 10;
    static constexpr double DOT_MARGIN = 20;
    static constexpr int CLOSE_DELAY = 10;
    static constexpr int CLOSE_SCALE_FRAMES = 15;
    static constexpr int CLOSE_ALPHA_FRAMES = 10;
    static constexpr double CLOSE_START_SCALE = 0.5;
    static constexpr int SLIDE_FRAMES = 25;
    static constexpr int VEIL_FRAMES = 25;
    static constexpr double VEIL_ALPHA = 0.5;
    // The challenge picture behind a found fact's text.
    static constexpr double FOUND_PICTURE_ALPHA = 0.25;
    // The fact text stays this tall at most, inside the card; a longer fact gets smaller type.
    static constexpr double FACT_TEXT_MAX_HEIGHT = 340;
    static constexpr double DIM_ARROW_ALPHA = 0.25;

    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL = "panel";

    // One card: the fact of one challenge of the era.
    struct FactPanelData {
        std::string factID;
        std::string description;
        // Whether the player held the fact when the cards were built.
        bool found = false;
        // The one card clip every record shows itself on.
        std::shared_ptr<platform::MovieClip> view;
        // Counted from 1.
        int index = 0;
    };

    FactDetails();
    ~FactDetails() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // Shows a card; a direction slides it in sideways ("left": from the right, as the next card),
    // none makes it rise into place.
    void setDetails(const FactPanelData& details, const std::optional<std::string>& direction = std::nullopt);
    void next();
    void previous();

    const std::vector<FactPanelData>& factPanels() const { return _factPanels; }
    int currPage() const { return _currPage; }
    // The fact the cards were asked to open on (the run's own), or the era's first.
    const std::string& defaultFact() const { return _defaultFact; }
    bool singleMode() const { return _singleMode; }
    const platform::Point& panelDest() const { return _panelDest; }
    const std::shared_ptr<platform::MovieClip>& card() const { return _card; }
    const std::shared_ptr<framework::TouchyButton>& arrowLeft() const { return _arrowL; }
    const std::shared_ptr<framework::TouchyButton>& arrowRight() const { return _arrowR; }
    const std::shared_ptr<framework::TouchyButton>& closeButton() const { return _close; }
    const std::shared_ptr<platform::Sprite>& dotRow() const { return _dotRow; }

private:
    void updateArrows();
    void stepCard();
    void onArrowClick(platform::MouseEvent& event);
    void onCloseClick(platform::MouseEvent& event);

    ScreenArt _art{"FactDetails"};
    std::vector<FactPanelData> _factPanels;
    std::vector<std::shared_ptr<framework::Timeline>> _dots;
    int _currPage = -1;
    std::string _eraID;
    std::string _defaultFact;
    bool _singleMode = false;
    std::optional<std::string> _lastOverlay;
    platform::Value _lastParams;
    platform::Point _panelDest;
    std::optional<std::string> _currDirection;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _card;
    // The card's faces, looked up once.
    std::shared_ptr<platform::MovieClip> _face;
    // The fact text's type as the art gives it, before any card made it smaller.
    std::optional<platform::TextFormat> _factFormat;
    std::shared_ptr<platform::MovieClip> _notFound;
    std::shared_ptr<platform::MovieClip> _picture;
    std::shared_ptr<platform::MovieClip> _fade;
    std::shared_ptr<platform::Sprite> _dotRow;
    std::shared_ptr<framework::TouchyButton> _arrowL;
    std::shared_ptr<framework::TouchyButton> _arrowR;
    std::shared_ptr<framework::TouchyButton> _close;
    std::optional<framework::BasicTween> _closeScale;
    std::optional<framework::BasicTween> _closeAlpha;
    std::optional<framework::BasicTween> _slide;
    std::optional<framework::BasicTween> _veil;
    bool _closed = false;
};

} // namespace game
