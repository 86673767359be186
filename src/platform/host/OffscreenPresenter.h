#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class HeadlessHost;
class Stage;

// Renders a headless host's frames without a window: on request (a test's screenshot), at chosen
// frames (written as PNG when they are presented), or every frame.
class OffscreenPresenter {
public:
    // Becomes the host's presenter until destroyed.
    explicit OffscreenPresenter(HeadlessHost& host);
    ~OffscreenPresenter();
    OffscreenPresenter(const OffscreenPresenter&) = delete;
    OffscreenPresenter& operator=(const OffscreenPresenter&) = delete;

    // Frames are rendered only when a capture asks for them, unless this is on.
    void setRenderEveryFrame(bool on) { _everyFrame = on; }
    // Renders the stage as it is now.
    const Canvas& capture(const Stage& stage);
    // Renders the stage now and writes it as PNG.
    bool writePng(const Stage& stage, const std::filesystem::path& file);
    // Writes the frame presented as number `frame` (counting presented frames from 1) when it comes.
    void screenshotAt(std::uint64_t frame, std::filesystem::path file);

    std::uint64_t framesPresented() const { return _presented; }
    // The image of the last rendered frame, or null before the first.
    const Canvas* lastFrame() const { return _canvas.get(); }
    Renderer& renderer() { return _renderer; }

private:
    void present(Stage& stage);

    HeadlessHost& _host;
    Renderer _renderer;
    std::unique_ptr<Canvas> _canvas;
    bool _everyFrame = false;
    std::uint64_t _presented = 0;
    struct Pending {
        std::uint64_t frame;
        std::filesystem::path file;
    };
    std::vector<Pending> _pending;
};

} // namespace platform
