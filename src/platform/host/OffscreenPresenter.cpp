/*
 * Draws a headless host's stage into a canvas that is kept from frame to frame, and writes PNG
 * files for the frames asked for. The host calls in through the presenter set by the constructor;
 * each call counts a frame, picks out the requests for it and renders once for all of them.
 */
#include "platform/host/OffscreenPresenter.h"

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/host/HeadlessHost.h"

#include <algorithm>

namespace platform {

OffscreenPresenter::OffscreenPresenter(HeadlessHost& host) : _host(host) {
    _host.setPresenter([this](Stage& stage) { present(stage); });
}

OffscreenPresenter::~OffscreenPresenter() {
    // The callback holds this object's address, so it must go first, and the host must still be
    // alive here.
    _host.setPresenter(nullptr);
}

const Canvas& OffscreenPresenter::capture(const Stage& stage) {
    // A new stage size replaces the canvas, which ends references returned earlier.
    if (!_canvas || _canvas->width() != stage.stageWidth() || _canvas->height() != stage.stageHeight())
        _canvas = std::make_unique<Canvas>(stage.stageWidth(), stage.stageHeight());
    _renderer.renderStage(stage, *_canvas);
    return *_canvas;
}

bool OffscreenPresenter::writePng(const Stage& stage, const std::filesystem::path& file) {
    return capture(stage).writePng(file);
}

void OffscreenPresenter::screenshotAt(std::uint64_t frame, std::filesystem::path file) {
    if (frame <= _presented) {
        Log::write("OffscreenPresenter: frame " + std::to_string(frame) + " has already been presented");
        return;
    }
    _pending.push_back({frame, std::move(file)});
}

void OffscreenPresenter::present(Stage& stage) {
    ++_presented;
    // Requests due now go to the back: at frame 5, requests for 5, 9, 5 leave 9 in front.
    auto due = std::partition(_pending.begin(), _pending.end(),
                              [this](const Pending& p) { return p.frame != _presented; });
    if (_everyFrame || due != _pending.end())
        capture(stage);
    for (auto it = due; it != _pending.end(); ++it)
        _canvas->writePng(it->file);
    _pending.erase(due, _pending.end());
}

} // namespace platform
