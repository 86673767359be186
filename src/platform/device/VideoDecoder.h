#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// Reads one local MP4 file with FFmpeg's libraries: its pictures one at a time, converted to 32-bit
// pixels with the high byte unused (cairo's RGB24), and its sound track whole, in the mixer's format.
// One thread, the caller's: nothing is decoded ahead.
class VideoDecoder {
public:
    // Pictures larger than this on either side are refused (a damaged header may claim anything).
    static constexpr int MAX_SIDE = 4096;
    // The longest sound track that is decoded; anything beyond is left out.
    static constexpr double MAX_SOUND_SECONDS = 120;
    static constexpr double DEFAULT_FRAME_RATE = 30;

    // The file's video track made ready to decode, or null with the reason in `error` when the file
    // is missing, unreadable or holds no video that can be decoded.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file, std::string& error);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    VideoDecoder(Key, std::filesystem::path file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // How long one picture is shown, from the track's frame rate.
    double frameMs() const { return _frameMs; }

    // Decodes the next picture into `pixels` (width × height, `stride` bytes a row). False at the end
    // of the track, or when the track cannot be decoded further (then `error` is not empty).
    bool decodeNext(std::uint8_t* pixels, int stride);
    // When the picture decoded last is due, from the start of the track.
    double pictureMs() const { return _pictureMs; }
    const std::string& error() const { return _error; }

    // The sound track decoded whole: interleaved stereo 16-bit samples at `rate`; empty without one.
    std::vector<std::int16_t> decodeSound(int rate) const;

private:
    struct Handles;
    bool convert(const AVFrame& frame, std::uint8_t* pixels, int stride);
    bool fail(const std::string& what, int code);

    std::filesystem::path _file;
    std::unique_ptr<Handles> _h;
    int _stream = -1;
    int _width = 0;
    int _height = 0;
    double _frameMs = 1000 / DEFAULT_FRAME_RATE;
    double _timeBaseMs = 0;
    std::int64_t _firstPts = 0;
    bool _hasFirstPts = false;
    double _pictureMs = 0;
    std::uint64_t _decoded = 0;
    bool _draining = false;
    bool _ended = false;
    std::string _error;
};

} // namespace platform
