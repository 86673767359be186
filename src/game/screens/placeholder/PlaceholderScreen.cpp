/*
 * Draws a titled panel with a column of buttons over a shaded screen and runs a button's action
 * when it is clicked or pressed by its label. `init` keeps the parameters; `open` then logs them,
 * lets the subclass add its buttons, draws the panel and only then opens the base screen. A click
 * finds its action through the sprite's name, which is the button's label, so clicks and `press`
 * share one path.
 */
#include "game/screens/placeholder/PlaceholderScreen.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>

namespace game {

using platform::TextField;
using platform::TextFormat;

namespace {

constexpr std::uint32_t SHADE = 0x1b1206;
constexpr double SHADE_ALPHA = 0.55;
constexpr std::uint32_t PANEL = 0xf4e3c1;
constexpr std::uint32_t INK = 0x3a2410;
constexpr std::uint32_t BUTTON = 0x2a6fdb;
constexpr std::uint32_t BUTTON_TEXT = 0xffffff;
constexpr double PADDING = 28;

std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color, double width) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = size;
    format.color = color;
    format.bold = true;
    format.align = TextFormat::Align::Center;
    field->setDefaultTextFormat(format);
    // The box is 1.5 times the text size high, a factor the panel layout below repeats and must
    // match.
    field->setBoxSize(width, size * 1.5);
    field->setText(text);
    // Leaves the mouse to the button under the text.
    field->setMouseEnabled(false);
    return field;
}

} // namespace

PlaceholderScreen::PlaceholderScreen(std::string title) : _title(std::move(title)) {}

void PlaceholderScreen::init(const platform::Value& params) {
    _params = params;
}

void PlaceholderScreen::open() {
    platform::Log::write("[Placeholder] " + _title + " " + _params.toString());
    // Must come before `drawPanel`, which sizes the panel by the number of buttons and makes a
    // sprite for each; one added later would answer `press` but not be drawn.
    addButtons();
    drawPanel();
    AbstractAppScreen::open();
}

void PlaceholderScreen::addButton(std::string label, std::function<void()> action) {
    _buttons.push_back({std::move(label), std::move(action)});
}

bool PlaceholderScreen::press(const std::string& label) {
    // The first match wins, so labels must differ within a screen for each action to be reachable.
    auto it =
        std::find_if(_buttons.begin(), _buttons.end(), [&](const Button& b) { return b.label == label; });
    if (it == _buttons.end())
        return false;
    // The action may close and replace this screen: keep it alive and the action whole until it returns.
    auto self = weak_from_this().lock();
    auto action = it->action;
    action();
    return true;
}

std::vector<std::string> PlaceholderScreen::buttonLabels() const {
    std::vector<std::string> labels;
    for (const auto& b : _buttons)
        labels.push_back(b.label);
    return labels;
}

void PlaceholderScreen::drawPanel() {
    const auto& dims = framework::App::settings().screenDimensions;
    // Without known screen dimensions the app's maximum size is used.
    const double w = dims ? dims->width : framework::AppSettings::MAX_WIDTH;
    const double h = dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    auto& g = graphics();
    g.beginFill(SHADE, SHADE_ALPHA);
    g.drawRect(0, 0, w, h);
    g.endFill();

    // A button brings its own gap, the last one included: three add 3 * (BUTTON_HEIGHT +
    // BUTTON_GAP) to the padding and title.
    const double panelHeight =
        PADDING * 2 + TITLE_SIZE * 1.5 + double(_buttons.size()) * (BUTTON_HEIGHT + BUTTON_GAP);
    const double left = (w - PANEL_WIDTH) / 2;
    const double top = (h - panelHeight) / 2;
    g.beginFill(PANEL);
    g.lineStyle(3, INK);
    g.drawRoundRect(left, top, PANEL_WIDTH, panelHeight, 24);
    g.endFill();

    auto title = label(_title, TITLE_SIZE, INK, PANEL_WIDTH);
    title->setX(left);
    title->setY(top + PADDING / 2);
    addChild(title);

    // Starts below the upper padding and the title's height as counted in `panelHeight`, so the
    // two must change together.
    double y = top + PADDING + TITLE_SIZE * 1.5;
    for (const auto& b : _buttons) {
        auto button = std::make_shared<platform::Sprite>();
        button->setName(b.label);
        auto& bg = button->graphics();
        bg.beginFill(BUTTON);
        bg.drawRoundRect(0, 0, PANEL_WIDTH - PADDING * 2, BUTTON_HEIGHT, 18);
        bg.endFill();
        auto text = label(b.label, LABEL_SIZE, BUTTON_TEXT, PANEL_WIDTH - PADDING * 2);
        text->setY((BUTTON_HEIGHT - LABEL_SIZE * 1.5) / 2);
        button->addChild(text);
        button->setX(left + PADDING);
        button->setY(y);
        button->addEventListener(platform::MouseEvent::CLICK, this, &PlaceholderScreen::onButtonClick);
        addChild(button);
        y += BUTTON_HEIGHT + BUTTON_GAP;
    }
}

// The current target is the sprite the listener was added to, the one that carries the label as
// its name.
void PlaceholderScreen::onButtonClick(platform::MouseEvent& event) {
    if (auto* target = event.currentTargetAs<platform::DisplayObject>())
        press(target->name());
}

} // namespace game
