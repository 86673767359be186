#pragma once

#include "framework/app/AbstractAppScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace game {

// A plain stand-in for a screen or overlay whose own art and behaviour are not in the game yet: a
// dimmed panel with its title and a column of labelled buttons, each doing what the rest of the game
// relies on that screen to do. A person can click them in a window; tests call `press`.
class PlaceholderScreen : public framework::AbstractAppScreen {
public:
    static constexpr double PANEL_WIDTH = 420;
    static constexpr double BUTTON_HEIGHT = 64;
    static constexpr double BUTTON_GAP = 18;
    static constexpr double TITLE_SIZE = 30;
    static constexpr double LABEL_SIZE = 24;

    explicit PlaceholderScreen(std::string title);

    void init(const platform::Value& params) override;
    void open() override;

    // Runs the action of the button with that label; false when there is none.
    bool press(const std::string& label);
    std::vector<std::string> buttonLabels() const;
    const std::string& title() const { return _title; }
    const platform::Value& params() const { return _params; }

protected:
    // Called from `open`, after the parameters are known; subclasses add their buttons here.
    virtual void addButtons() {}
    void addButton(std::string label, std::function<void()> action);

private:
    struct Button {
        std::string label;
        std::function<void()> action;
    };
    void drawPanel();
    void onButtonClick(platform::MouseEvent& event);

    std::string _title;
    platform::Value _params;
    std::vector<Button> _buttons;
};

} // namespace game
