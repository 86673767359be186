#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/render/CairoHandles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Sound;
class SoundChannel;
class VideoDecoder;

// A report of a video stream's status; `code` is "playback stopped" when it has ended.
class VideoStatusEvent : public EventOf<VideoStatusEvent> {
public:
    static constexpr const char* STATUS = "videoStatus";

    explicit VideoStatusEvent(std::string code) : EventOf(STATUS), code(std::move(code)) {}

    std::string code;
};

// Plays one local MP4 file of the installed application, without a server and without reading its
// metadata: its pictures are timed by the game's clock (so a virtual clock plays it frame-exact) and
// its sound goes through the mixer. It reports "playback stopped" once its last picture has been
// shown for its time; a file that is missing or cannot be decoded has stopped at once (one log line,
// the report on the next frame). A video plane the stream is attached to shows its picture.
class VideoStream : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "video";
    static constexpr const char* PLAYBACK_STOPPED = "playback stopped";

    // Decoding cost, for the frame benchmark.
    struct Stats {
        std::uint64_t pictures = 0;
        double decodeMs = 0;
        double maxDecodeMs = 0;
    };

    VideoStream();
    ~VideoStream() override;
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Starts playing `file` (relative to the application folder); a stream already playing stops first.
    void play(std::string_view file);
    // Stops, silences the sound and lets go of the file and the decoder; no report follows.
    void close();

    bool playing() const { return _decoder != nullptr; }
    bool stopped() const { return _stopped; }
    // The picture shown now (32-bit pixels, cairo's RGB24), or null before the first one.
    cairo_surface_t* picture() const { return _hasPicture ? _shown.get() : nullptr; }
    const Stats& stats() const { return _stats; }

private:
    void onEnterFrame(Event& event);
    // Decodes the next picture into the back buffer; false at the end of the video.
    bool decodeAhead();
    void advanceTo(double elapsedMs);
    void stop(bool report);
    void failed(const std::string& file, const std::string& reason);

    std::unique_ptr<VideoDecoder> _decoder;
    SurfacePtr _shown;
    SurfacePtr _next;
    bool _hasPicture = false;
    bool _hasNext = false;
    double _nextMs = 0;
    double _shownUntilMs = 0;
    double _startMs = 0;
    bool _stopped = false;
    std::shared_ptr<Sound> _sound;
    std::shared_ptr<SoundChannel> _channel;
    std::uint64_t _generation = 0;
    Stats _stats;
};

} // namespace platform
