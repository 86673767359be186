#pragma once

#include "game/screens/credits/AbstractCredit.h"

#include "platform/display/Rectangle.h"

#include <memory>

namespace platform {
class VideoAvailabilityEvent;
class VideoPlane;
class VideoPlayback;
class VideoStatusEvent;
class VideoStream;
} // namespace platform

namespace game {

// The brand video on the device's hardware video plane, beneath the game's drawing. It has ended
// when playback stops (a missing or undecodable file stops at once), or when the device has no
// usable video plane; it then calls back once.
class CreditVideo : public AbstractCredit {
public:
    static constexpr const char* VIDEO_FILE = "assets/Orbisk.mp4";
    // The design layout the video is made for; it is scaled with the art and cropped to the screen.
    static constexpr double DESIGN_WIDTH = 1136;
    static constexpr double DESIGN_HEIGHT = 768;

    CreditVideo(framework::AbstractAppScreen* parent, Callback callback);
    ~CreditVideo() override;

    void open() override;
    void close() override;

    // The plane's rectangle in device pixels: the design rectangle centred on the screen.
    static platform::Rectangle planeRect();
    bool ended() const { return _ended; }
    // The stream and the plane while the credit is open (for tests and the frame benchmark).
    const platform::VideoStream* stream() const { return _stream.get(); }
    const platform::VideoPlane* plane() const { return _plane.get(); }

private:
    void onStatus(platform::VideoStatusEvent& event);
    void onAvailability(platform::VideoAvailabilityEvent& event);
    void end();
    void stopListening();

    std::shared_ptr<platform::VideoStream> _stream;
    std::unique_ptr<platform::VideoPlayback> _video;
    std::shared_ptr<platform::VideoPlane> _plane;
    bool _ended = false;
};

} // namespace game
