/*
 * Plays a video file through a stream attached to the first hardware plane. A stop reported by the
 * stream and a loss of the plane both lead to end(), which calls back at most once. close() undoes
 * what open() set up and also serves the destructor, so it must cope with parts that were never
 * made.
 */
#include "game/screens/credits/CreditVideo.h"

#include "framework/app/AbstractAppScreen.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/device/VideoPlane.h"
#include "platform/device/VideoPlayback.h"
#include "platform/device/VideoStream.h"
#include "platform/display/Stage.h"

namespace game {

using framework::App;
using platform::VideoAvailabilityEvent;
using platform::VideoStatusEvent;

CreditVideo::CreditVideo(framework::AbstractAppScreen* parent, Callback callback)
    : AbstractCredit(parent, std::move(callback)) {}

CreditVideo::~CreditVideo() {
    close();
}

// Centre and design size are in logical units, and the scale turns them into pixels. With centre x
// 500 and scale 2 the left edge is (500 - 568) * 2 = -136, so the video is cropped there.
platform::Rectangle CreditVideo::planeRect() {
    const auto& settings = App::settings();
    const platform::Point centre = settings.center();
    const double scale = settings.scale;
    return {(centre.x - DESIGN_WIDTH / 2) * scale, (centre.y - DESIGN_HEIGHT / 2) * scale,
            DESIGN_WIDTH * scale, DESIGN_HEIGHT * scale};
}

void CreditVideo::open() {
    _stream = std::make_shared<platform::VideoStream>();
    _stream->addEventListener(VideoStatusEvent::STATUS, this, &CreditVideo::onStatus);
    _video = std::make_unique<platform::VideoPlayback>(_parent ? _parent->stage() : nullptr);
    // Listening starts before the request so that its report is heard.
    _video->addEventListener(VideoAvailabilityEvent::AVAILABILITY, this, &CreditVideo::onAvailability);
    _video->requestAvailability();
    // Without a plane the availability report ends the video; nothing is played.
    if (_video->planes().empty())
        return;
    _plane = _video->planes().front();
    _plane->setViewPort(planeRect());
    _plane->attachStream(_stream);
    _stream->play(VIDEO_FILE);
}

void CreditVideo::onStatus(VideoStatusEvent& event) {
    if (event.code == platform::VideoStream::PLAYBACK_STOPPED)
        end();
}

void CreditVideo::onAvailability(VideoAvailabilityEvent& event) {
    // The first plane stays in use while hardware video is available.
    if (event.availability != platform::VideoPlayback::AVAILABLE || !_plane)
        end();
}

void CreditVideo::end() {
    if (_ended)
        return;
    // Set before the callback runs, so a second report cannot call back again. The callback is
    // copied because it may close this credit, and no member is touched after the call.
    _ended = true;
    stopListening();
    if (auto callback = _callback)
        callback();
}

void CreditVideo::stopListening() {
    if (_stream)
        _stream->removeEventListenersOf(this);
    if (_video)
        _video->removeEventListenersOf(this);
}

void CreditVideo::close() {
    // Comes first so that a stop reported while the stream closes cannot reach end().
    stopListening();
    if (_stream)
        _stream->close();
    _stream.reset();
    if (_plane)
        _plane->attachStream(nullptr);
    _plane.reset();
    if (_video)
        _video->release();
    _video.reset();
    _callback = nullptr;
    AbstractCredit::close();
}

} // namespace game
