#pragma once

#include "game/screens/credits/AbstractCredit.h"

#include "platform/display/Rectangle.h"

#include <memory>

namespace platform {
class Event;
class VideoPlayback;
} // namespace platform

namespace game {

// The brand video on the device's hardware video plane, beneath the game's drawing. It has ended
// when playback stops, or when the device has no usable video plane; it then calls back once.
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

private:
    void onVideoEnded(platform::Event& event);
    void stopListening();

    std::unique_ptr<platform::VideoPlayback> _stream;
    bool _ended = false;
};

} // namespace game
