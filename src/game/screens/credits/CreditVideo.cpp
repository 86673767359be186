#include "game/screens/credits/CreditVideo.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/device/VideoPlayback.h"
#include "platform/events/Event.h"

namespace game {

using framework::App;

CreditVideo::CreditVideo(framework::AbstractAppScreen* parent, Callback callback)
    : AbstractCredit(parent, std::move(callback)) {}

CreditVideo::~CreditVideo() {
    stopListening();
}

platform::Rectangle CreditVideo::planeRect() {
    const auto& settings = App::settings();
    const platform::Point centre = settings.center();
    const double scale = settings.scale;
    return {(centre.x - DESIGN_WIDTH / 2) * scale, (centre.y - DESIGN_HEIGHT / 2) * scale,
            DESIGN_WIDTH * scale, DESIGN_HEIGHT * scale};
}

void CreditVideo::open() {
    _stream = std::make_unique<platform::VideoPlayback>();
    // The device reports a missing plane, an unavailable one, a stream error or a missing file alike:
    // each ends the video, so the credits never wait on a video that cannot play.
    _stream->addEventListener(platform::VideoPlayback::UNAVAILABLE, this, &CreditVideo::onVideoEnded);
    _stream->play(VIDEO_FILE);
}

void CreditVideo::onVideoEnded(platform::Event&) {
    if (_ended)
        return;
    _ended = true;
    stopListening();
    if (auto callback = _callback)
        callback();
}

void CreditVideo::stopListening() {
    if (_stream)
        _stream->removeEventListenersOf(this);
}

void CreditVideo::close() {
    stopListening();
    _stream.reset();
    _callback = nullptr;
    AbstractCredit::close();
}

} // namespace game
