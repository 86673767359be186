/*
 * Decodes a video's pictures one by one through FFmpeg, and its sound track in one pass. Opening
 * picks the best video track and fixes the picture size; decodeNext then feeds packets to the
 * decoder until a picture comes out, which convert writes into the caller's buffer and times. Once
 * the track ends or fails, `_ended` keeps later calls returning false. decodeSound opens the file
 * again with its own handles, so it does not move the picture position.
 */
#include "platform/device/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct FormatRelease {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecRelease {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameRelease {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketRelease {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerRelease {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResamplerRelease {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatRelease>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecRelease>;
using FramePtr = std::unique_ptr<AVFrame, FrameRelease>;
using PacketPtr = std::unique_ptr<AVPacket, PacketRelease>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerRelease>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerRelease>;

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens the file and the decoder of its best track of that kind; the reason goes to `error`.
bool openTrack(const std::filesystem::path& file, AVMediaType kind, FormatPtr& format, CodecPtr& codec,
               int& stream, std::string& error) {
    // avformat_open_input frees the context itself on failure, so `format` takes ownership only of
    // a file that did open.
    AVFormatContext* raw = nullptr;
    if (int r = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); r < 0) {
        error = errorText(r);
        return false;
    }
    format.reset(raw);
    if (int r = avformat_find_stream_info(format.get(), nullptr); r < 0) {
        error = errorText(r);
        return false;
    }
    const AVCodec* decoder = nullptr;
    // The two -1 arguments leave the choice of track to FFmpeg. A negative result means either no
    // such track or no decoder for it; both get the same message.
    stream = av_find_best_stream(format.get(), kind, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = kind == AVMEDIA_TYPE_VIDEO ? "no video track" : "no sound track";
        return false;
    }
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec) {
        error = "out of memory";
        return false;
    }
    // The size, sample format and codec headers come from the stream's parameters and must be in
    // place before avcodec_open2.
    if (int r = avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar); r < 0) {
        error = errorText(r);
        return false;
    }
    // One thread, the game's: the figures of the frame benchmark are those of one core.
    codec->thread_count = 1;
    if (int r = avcodec_open2(codec.get(), decoder, nullptr); r < 0) {
        error = errorText(r);
        return false;
    }
    return true;
}

} // namespace

struct VideoDecoder::Handles {
    FormatPtr format;
    CodecPtr codec;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    ScalerPtr scaler;
};

// Public so that make_unique can reach it, but the private Key keeps outside code to open().
VideoDecoder::VideoDecoder(Key, std::filesystem::path file)
    : _file(std::move(file)), _h(std::make_unique<Handles>()) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file, std::string& error) {
    auto d = std::make_unique<VideoDecoder>(Key{}, file);
    if (!d->_h->frame || !d->_h->packet) {
        error = "out of memory";
        return nullptr;
    }
    if (!openTrack(file, AVMEDIA_TYPE_VIDEO, d->_h->format, d->_h->codec, d->_stream, error))
        return nullptr;
    const AVCodecContext& c = *d->_h->codec;
    // Checked before the size is handed out, since callers allocate their surfaces from it; 4096
    // passes, 4097 does not.
    if (c.width <= 0 || c.height <= 0 || c.width > MAX_SIDE || c.height > MAX_SIDE) {
        error = "a picture of " + std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels";
        return nullptr;
    }
    d->_width = c.width;
    d->_height = c.height;
    const AVStream& s = *d->_h->format->streams[d->_stream];
    d->_timeBaseMs = 1000 * av_q2d(s.time_base);
    // A missing or zero rate keeps the default of 1000 / 30, about 33.3 ms; a rate of 25/1 gives
    // 40 ms.
    const double rate = s.avg_frame_rate.num > 0 && s.avg_frame_rate.den > 0 ? av_q2d(s.avg_frame_rate) : 0;
    if (rate > 0 && std::isfinite(rate))
        d->_frameMs = 1000 / rate;
    return d;
}

bool VideoDecoder::fail(const std::string& what, int code) {
    _error = what + ": " + errorText(code);
    _ended = true;
    return false;
}

// `pixels` needs room for `stride` times height() bytes. The decoder is asked for a picture first
// and fed only when it wants input, because one packet need not yield one picture: reordered
// pictures come out later than they went in.
bool VideoDecoder::decodeNext(std::uint8_t* pixels, int stride) {
    if (_ended)
        return false;
    AVCodecContext* codec = _h->codec.get();
    AVFrame* frame = _h->frame.get();
    AVPacket* packet = _h->packet.get();
    while (true) {
        int r = avcodec_receive_frame(codec, frame);
        if (r == 0) {
            const bool ok = convert(*frame, pixels, stride);
            av_frame_unref(frame);
            return ok;
        }
        if (r == AVERROR_EOF) {
            _ended = true;
            return false;
        }
        if (r != AVERROR(EAGAIN))
            return fail("a damaged picture", r);
        // After the null packet no more input can be given, so a decoder still asking for some
        // would keep this loop running forever.
        if (_draining)
            return fail("the decoder would not finish", r);
        r = av_read_frame(_h->format.get(), packet);
        if (r == AVERROR_EOF) {
            // The null packet announces the end of input; the decoder then hands out the pictures
            // it still holds before it reports its own end.
            _draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (r < 0)
            return fail("an unreadable stretch of the file", r);
        // Packets of other tracks are dropped. Either way the packet is unreferenced, as
        // av_read_frame fills it with a new reference.
        if (packet->stream_index == _stream) {
            r = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (r < 0 && r != AVERROR(EAGAIN))
                return fail("a damaged picture", r);
        } else {
            av_packet_unref(packet);
        }
    }
}

bool VideoDecoder::convert(const AVFrame& frame, std::uint8_t* pixels, int stride) {
    if (frame.width != _width || frame.height != _height) {
        _error = "the pictures change size";
        _ended = true;
        return false;
    }
    // sws_getCachedContext returns the given context if it still fits, or frees it and makes
    // another. release() gives up ownership first, so the old one is not freed twice.
    _h->scaler.reset(sws_getCachedContext(_h->scaler.release(), frame.width, frame.height,
                                          AVPixelFormat(frame.format), _width, _height, AV_PIX_FMT_BGR0,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!_h->scaler) {
        _error = "pictures of a kind that cannot be converted";
        _ended = true;
        return false;
    }
    // BGR0 is a single packed plane, so only the first pointer and stride are used.
    std::uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(_h->scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    const std::int64_t pts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : 0;
    // Times count from the first picture: with a time base of 1/12800 and a first timestamp of
    // 512, a picture stamped 1024 is due at 512 / 12.8 = 40 ms.
    if (!_hasFirstPts) {
        _firstPts = pts;
        _hasFirstPts = true;
    }
    // A stream without times of its own is shown at its frame rate.
    _pictureMs = frame.best_effort_timestamp != AV_NOPTS_VALUE ? double(pts - _firstPts) * _timeBaseMs
                                                               : double(_decoded) * _frameMs;
    ++_decoded;
    return true;
}

// Any failure during setup gives an empty result and leaves error() untouched, so a video without
// usable sound can still play.
std::vector<std::int16_t> VideoDecoder::decodeSound(int rate) const {
    std::vector<std::int16_t> out;
    FormatPtr format;
    CodecPtr codec;
    int stream = -1;
    std::string error;
    if (!openTrack(_file, AVMEDIA_TYPE_AUDIO, format, codec, stream, error))
        return out;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, rate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        !raw)
        return out;
    ResamplerPtr resampler(raw);
    if (swr_init(resampler.get()) < 0)
        return out;
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!frame || !packet)
        return out;
    // Counts single values, two for a stereo pair: 120 seconds at 44100 are 10,584,000.
    const std::size_t limit = std::size_t(MAX_SOUND_SECONDS * rate) * 2;
    auto take = [&](const AVFrame* f) {
        // An upper bound per channel, including samples the resampler holds back. The output grows
        // by that much and shrinks to what arrived: room for 1000 adds 2000 values, and 941
        // converted leave 1882 of them.
        const int room = swr_get_out_samples(resampler.get(), f ? f->nb_samples : 0);
        if (room <= 0)
            return;
        const std::size_t at = out.size();
        out.resize(at + std::size_t(room) * 2);
        std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(out.data() + at)};
        const int got = swr_convert(resampler.get(), dst, room,
                                    f ? const_cast<const std::uint8_t**>(f->extended_data) : nullptr,
                                    f ? f->nb_samples : 0);
        out.resize(at + std::size_t(std::max(got, 0)) * 2);
    };
    bool draining = false;
    while (out.size() < limit) {
        int r = avcodec_receive_frame(codec.get(), frame.get());
        if (r == 0) {
            take(frame.get());
            av_frame_unref(frame.get());
            continue;
        }
        // The end of the track and a decoding error both stop here, keeping the sound decoded so
        // far.
        if (r != AVERROR(EAGAIN) || draining)
            break;
        r = av_read_frame(format.get(), packet.get());
        // A read error counts as the end of the file, so the decoder is still drained.
        if (r < 0) {
            draining = true;
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
    }
    // A null frame flushes the resampler's remainder. That, or the last frame, can pass the limit,
    // hence the cut below.
    take(nullptr);
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

} // namespace platform
