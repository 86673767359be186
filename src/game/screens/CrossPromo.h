#pragma once

#include "framework/app/AbstractAppScreen.h"
#include "framework/motion/BasicTween.h"
#include "game/PromoSettings.h"
#include "game/screens/ScreenArt.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform
namespace framework {
class TouchyButton;
}

namespace game {

// The promotion card: one card advertising another of the maker's apps rises into the middle of the
// screen with a close button riding on its top-left corner. On Android the card shows its store
// face and a tap on it opens the app's page in the store the build was made for; elsewhere it is a
// picture only.
class CrossPromo : public framework::AbstractAppScreen {
public:
    static constexpr const char* LIB = "lib";
    static constexpr const char* SFX_PANEL = "panel";
    static constexpr int FRAME_PLAIN = 1;
    static constexpr int FRAME_STORE = 2;
    // The card rises from this far above the bottom of the screen.
    static constexpr double RISE_FROM_BOTTOM = 50;
    static constexpr int RISE_FRAMES = 25;
    // Where the close button sits, from the card's top-left corner.
    static constexpr double CLOSE_OFFSET = -20;

    explicit CrossPromo(PromoSettings settings = {});
    ~CrossPromo() override;

    void init(const platform::Value& params) override;
    void open() override;
    void tick(double deltaTime) override;
    void close() override;

    // The link a tap on the card opens for the build's store id: the Android store's page of the
    // promoted app, its Kindle store page, or none (an unknown store id, or a link not set).
    static std::optional<std::string> storeLink(const std::optional<std::string>& storeID,
                                                const PromoSettings& settings);

    const std::shared_ptr<platform::MovieClip>& promoView() const { return _promoView; }
    const std::shared_ptr<framework::TouchyButton>& closeButton() const { return _closeButton; }
    double restY() const { return _restY; }

private:
    void render();
    void onCardTap(platform::MouseEvent& event);
    void onCloseClick(platform::MouseEvent& event);

    PromoSettings _settings;
    ScreenArt _art{"CrossPromo"};
    std::shared_ptr<platform::MovieClip> _promoView;
    std::shared_ptr<framework::TouchyButton> _closeButton;
    std::optional<framework::BasicTween> _tweenPromo;
    double _restY = 0;
    bool _closed = false;
};

} // namespace game
