#pragma once

#include "platform/display/UnderlayView.h"

#include <memory>

namespace platform {

class VideoStream;

// One hardware video plane of the device: a rectangle of device pixels beneath everything the game
// draws, showing the picture of the stream attached to it scaled to the rectangle (the stage's
// background shows it; the game's drawing lies over it). Without a stream, or before its first
// picture, it shows nothing.
class VideoPlane final : public UnderlayView {
public:
    void setViewPort(const Rectangle& rect) { _viewPort = rect; }
    Rectangle viewPort() const override { return _viewPort; }
    // The stream whose pictures the plane shows; null detaches it. The plane does not keep the stream.
    void attachStream(const std::shared_ptr<VideoStream>& stream) { _stream = stream; }
    bool attached() const { return !_stream.expired(); }

    // Opaque once the attached stream has a picture.
    bool opaque() const override;
    void paint(cairo_t* cr) override;

private:
    Rectangle _viewPort;
    std::weak_ptr<VideoStream> _stream;
};

} // namespace platform
