#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <optional>

namespace game {

// The layer between the screens and the overlays. It shows the backdrop behind overlays (a sharp
// snapshot of the screen, a blurred one above it and the tint clip on top) and runs the fades of the
// whole screen to black and back. Its owner steps it once a frame, so all its timing is in frames.
//
// The level (0 … 1) is the blurred snapshot's opacity; the tint clip shows at level × `tintLevel`.
// It changes only when the layer is ticked or opened. While the layer holds children it lies over
// the screen and takes the pointer input meant for it, even at level 0.
class Tint : public platform::Sprite {
public:
    using Callback = std::function<void()>;

    static constexpr int OPEN_FRAMES = 60;
    static constexpr int FADE_TO_BLACK_FRAMES = 20;
    static constexpr int FADE_FROM_BLACK_FRAMES = 150;
    static constexpr double DEFAULT_TINT_LEVEL = 0.5;

    // Places the tint clip with its origin at the centre of the logical screen. `onOpened` runs
    // each time an open has finished. A missing clip is logged and a plain black layer stands in.
    Tint(std::shared_ptr<platform::DisplayObject> view, Callback onOpened);

    // Shows the backdrop: `bg` is the blurred snapshot, `sharp` the unblurred one; a snapshot not
    // given keeps the one given before. Animated, the blurred snapshot and the tint rise over
    // OPEN_FRAMES frames above the sharp snapshot.
    void open(std::shared_ptr<platform::DisplayObject> bg = nullptr,
              std::shared_ptr<platform::DisplayObject> sharp = nullptr, bool animate = true);
    // Empties the layer; the level and any running tween stay as they are.
    void close();
    // From clear to black over `durration` frames; the layer then stays black.
    void fadeToBlack(int durration = FADE_TO_BLACK_FRAMES);
    // From black to clear over FADE_FROM_BLACK_FRAMES frames, then the layer closes.
    void fadeFromBlack();
    // Stops any fade and takes the tint clip away at once; the snapshots stay.
    void killTint();
    // One frame of the running tween.
    void tick();

    double tintPerc() const { return _tintPerc; }
    void setTintPerc(double level);

    const std::shared_ptr<platform::DisplayObject>& view() const { return _view; }
    const std::shared_ptr<platform::DisplayObject>& blurredSnapshot() const { return _blurred; }
    const std::shared_ptr<platform::DisplayObject>& sharpSnapshot() const { return _sharp; }
    bool tweening() const { return _tween.has_value() && !_tween->complete(); }

    // Whether the backdrop is up.
    bool isOpen = false;
    // The tint clip's opacity at full level.
    double tintLevel = DEFAULT_TINT_LEVEL;

private:
    void startTween(double begin, double change, int frames, framework::EaseFunction ease,
                    framework::BasicTween::Callback onComplete);
    void onOpenComplete();
    void addTintClip();

    std::shared_ptr<platform::DisplayObject> _view;
    std::shared_ptr<platform::DisplayObject> _blurred;
    std::shared_ptr<platform::DisplayObject> _sharp;
    std::optional<framework::BasicTween> _tween;
    // A fade too short to step stands at its end from the start; the next tick still shows that end.
    bool _tweenShown = true;
    Callback _onOpened;
    double _tintPerc = 0;
};

} // namespace game
