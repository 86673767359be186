/*
 * Plays a video by keeping two surfaces: one shown, one holding the next picture already decoded.
 * play() opens the file, decodes the first picture and the whole sound, then listens for frames;
 * each frame swaps in the pictures that are due by the clock and stops after the last one has had
 * its time. Failures go through failed(), which posts the ended report instead of sending it from
 * within play(). `_stopped` keeps that report to one for each play().
 */
#include "platform/device/VideoStream.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/RunLoop.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/VideoDecoder.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

double clockMs() {
    auto* loop = RunLoop::current();
    return loop ? loop->clock().nowMs() : 0;
}

SurfacePtr pictureSurface(int width, int height) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
}

} // namespace

VideoStream::VideoStream() = default;

VideoStream::~VideoStream() {
    close();
}

void VideoStream::play(std::string_view file) {
    close();
    CallRecord::add(SERVICE, "play", {Value(file)});
    _stopped = false;
    std::optional<std::filesystem::path> path;
    if (auto* files = FileSystem::current())
        path = files->resolve(FileSystem::Root::Application, file);
    else
        path = Device::applicationFolder() / std::filesystem::path(file);
    if (!path) {
        failed(std::string(file), "the path is refused");
        return;
    }
    std::string error;
    _decoder = VideoDecoder::open(*path, error);
    if (!_decoder) {
        failed(std::string(file), error);
        return;
    }
    _shown = pictureSurface(_decoder->width(), _decoder->height());
    _next = pictureSurface(_decoder->width(), _decoder->height());
    if (cairo_surface_status(_shown.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(_next.get()) != CAIRO_STATUS_SUCCESS) {
        failed(std::string(file), "no memory for its pictures");
        return;
    }
    // A file whose first picture cannot be decoded is as good as missing.
    if (!decodeAhead()) {
        failed(std::string(file), _decoder->error().empty() ? "no pictures" : _decoder->error());
        return;
    }
    if (auto samples = _decoder->decodeSound(SoundMixer::SAMPLE_RATE); !samples.empty()) {
        _sound = std::make_shared<Sound>();
        if (_sound->loadSamples(std::move(samples)))
            _channel = _sound->play();
    }
    // Picture times count from here, and the first picture is due at 0 when the file gives it a
    // timestamp, so it shows without waiting for a frame.
    _startMs = clockMs();
    advanceTo(0);
    addEventListener(Event::ENTER_FRAME, this, &VideoStream::onEnterFrame);
}

bool VideoStream::decodeAhead() {
    const auto t0 = std::chrono::steady_clock::now();
    // The decoder writes the pixels behind cairo's back: cairo must finish its own drawing before,
    // and be told of the change after.
    cairo_surface_flush(_next.get());
    _hasNext = _decoder->decodeNext(cairo_image_surface_get_data(_next.get()),
                                    cairo_image_surface_get_stride(_next.get()));
    cairo_surface_mark_dirty(_next.get());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (_hasNext) {
        _nextMs = _decoder->pictureMs();
        ++_stats.pictures;
    }
    _stats.decodeMs += ms;
    _stats.maxDecodeMs = std::max(_stats.maxDecodeMs, ms);
    return _hasNext;
}

// Shows every picture that is due by now (the last of them stays), decoding the next behind it.
void VideoStream::advanceTo(double elapsedMs) {
    // Late frames skip pictures but still decode them. With pictures 40 ms apart and 90 ms
    // elapsed, those due at 0, 40 and 80 are swapped in turn; 80 stays until 120, and the one due
    // at 120 waits.
    while (_hasNext && _nextMs <= elapsedMs) {
        std::swap(_shown, _next);
        _hasPicture = true;
        _shownUntilMs = _nextMs + _decoder->frameMs();
        if (!decodeAhead() && !_decoder->error().empty())
            Log::write("VideoStream: the video stops early: " + _decoder->error());
    }
}

void VideoStream::onEnterFrame(Event&) {
    if (!_decoder)
        return;
    const double elapsed = clockMs() - _startMs;
    advanceTo(elapsed);
    if (!_hasNext && elapsed >= _shownUntilMs)
        stop(true);
}

// Leaves `_shown` and `_hasPicture` alone, so the last picture stays visible after a normal end;
// close() and failed() drop it themselves.
void VideoStream::stop(bool report) {
    removeEventListener(Event::ENTER_FRAME, this, &VideoStream::onEnterFrame);
    _decoder.reset();
    _hasNext = false;
    if (_channel)
        _channel->stop();
    _channel.reset();
    _sound.reset();
    if (!report || _stopped)
        return;
    // Set before the event goes out, and nothing here touches the stream afterwards, so a listener
    // may start another file at once.
    _stopped = true;
    VideoStatusEvent event(PLAYBACK_STOPPED);
    dispatchEvent(event);
}

void VideoStream::failed(const std::string& file, const std::string& reason) {
    Log::write("VideoStream: cannot play " + LogText::escaped(file) + " (" + reason +
               "); it counts as ended");
    stop(false);
    _shown.reset();
    _next.reset();
    _hasPicture = false;
    // The posted report holds this number. A later play() or close() raises it, so an old failure
    // is not reported against a newer file.
    const std::uint64_t generation = ++_generation;
    auto alive = aliveToken();
    Device::post("the video's report", [this, alive, generation] {
        if (!*alive || generation != _generation || _stopped)
            return;
        _stopped = true;
        VideoStatusEvent event(PLAYBACK_STOPPED);
        dispatchEvent(event);
    });
}

void VideoStream::close() {
    ++_generation;
    stop(false);
    _shown.reset();
    _next.reset();
    _hasPicture = false;
}

} // namespace platform
