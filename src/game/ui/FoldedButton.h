#pragma once

#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class MovieClip;
class MouseEvent;
} // namespace platform
namespace framework {
class TouchyButton;
}

namespace game {

// The large labelled button of the menus and panels: the UI art's "FoldedButtonView" in one of four
// colours, stretched to a width, with the large-button press and release sounds. The owner ticks it
// every frame; it sends "click" (with itself as the target) when its release animation has ended.
class FoldedButton : public platform::EventDispatcher {
public:
    static constexpr const char* COLOR_PURPLE = "purple";
    static constexpr const char* COLOR_TURQUOISE = "turq";
    static constexpr const char* COLOR_RED = "red";
    static constexpr const char* COLOR_BROWN = "brown";

    static constexpr const char* SYMBOL = "FoldedButtonView";
    // Room around the label when no width is given.
    static constexpr int LABEL_PADDING = 40;
    // How much narrower than the button the stretched middle pieces are, each inside the one before.
    static constexpr int BOTTOM_MIDDLE_INSET = 22;
    static constexpr int TOP_MIDDLE_INSET = 1;
    static constexpr int FOLD_MIDDLE_INSET = 4;

    // A width of 0 fits the button to its label. Missing art is logged and left out; a button
    // without its symbol is an empty clip.
    FoldedButton(const std::string& label, const std::string& color, std::int32_t width = 0);
    ~FoldedButton() override;

    // One step of the press and release animation.
    void tick();
    // Stops listening to the clip and the stage.
    void dispose();

    const std::shared_ptr<platform::MovieClip>& view() const { return _view; }
    framework::TouchyButton& button() { return *_button; }

    // The button's width in logical pixels.
    std::int32_t width;

private:
    void build(const std::string& label, const std::string& color);
    void onClick(platform::MouseEvent& event);

    std::shared_ptr<platform::MovieClip> _view;
    std::shared_ptr<framework::TouchyButton> _button;
};

} // namespace game
