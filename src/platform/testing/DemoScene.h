#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <memory>

namespace platform {

class Stage;

// The scene the desktop program shows until the game is there: one example of every kind of
// content the renderer draws (fills, strokes, curves, skew, a turn about the vertical axis, bitmap
// fills and bitmaps, text, blur, a colour matrix, a mask, group alpha, a tint, a blurred snapshot),
// a spinning star and a button that counts its presses. Objects carry names, so tests can find them.
class DemoScene {
public:
    static constexpr int DESIGN_WIDTH = 1280;
    static constexpr int DESIGN_HEIGHT = 800;
    static constexpr std::uint32_t BACKGROUND = 0xf4efe6;
    static constexpr std::uint32_t BUTTON_UP = 0x2563eb;
    static constexpr std::uint32_t BUTTON_PRESSED = 0x16a34a;
    static constexpr double SPIN_DEGREES = 3;

    // Builds the scene on the stage, scaled to fit it. Create the renderer (Renderer::install)
    // first so the texts are measured by the real text engine.
    explicit DemoScene(Stage& stage);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    const std::shared_ptr<Sprite>& root() const { return _root; }
    int presses() const { return _presses; }

private:
    void build();
    void press();
    void drawButton(std::uint32_t color);

    Stage& _stage;
    std::shared_ptr<Sprite> _root;
    std::shared_ptr<Sprite> _button;
    std::shared_ptr<TextField> _buttonLabel;
    std::shared_ptr<DisplayObject> _spinner;
    int _presses = 0;
};

} // namespace platform
