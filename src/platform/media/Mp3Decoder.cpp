/*
 * Turns an MP3 held in memory into interleaved stereo 16-bit samples at the mixer's rate, using
 * libmpg123. `decode` hands the library a `MemorySource`, which `readMemory` and `seekMemory`
 * serve, and pulls PCM block by block into a stretch of samples that share one rate. Whenever the
 * rate changes, and once more at the end, `appendResampled` converts that stretch and adds it to
 * the result. A failure at any step leaves a reason in the result and no samples, so callers never
 * receive a partial sound.
 */
#include "platform/media/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/types.h>

namespace platform {

namespace {

// The bytes being decoded, read by libmpg123 through its reader callbacks. Reading from memory
// (rather than feeding) lets the decoder see the end of the stream, so the last frame is not held
// back and gapless trimming works.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

// Relies on `offset` never passing the size, which keeps the subtraction from wrapping. With 10
// bytes and offset 8, a request for 4 copies 2; the next one copies 0, which libmpg123 takes as
// the end of the stream.
ssize_t readMemory(void* handle, void* buffer, size_t size) {
    auto* src = static_cast<MemorySource*>(handle);
    const std::size_t n = std::min(size, src->bytes.size() - src->offset);
    std::memcpy(buffer, src->bytes.data() + src->offset, n);
    src->offset += n;
    return static_cast<ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* src = static_cast<MemorySource*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off_t>(src->offset);
    else if (whence == SEEK_END)
        base = static_cast<off_t>(src->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    const off_t target = base + offset;
    // A target equal to the size is valid and means the end. Anything outside is refused before
    // `offset` changes, which keeps the bound that `readMemory` depends on.
    if (target < 0 || target > static_cast<off_t>(src->bytes.size()))
        return -1;
    src->offset = static_cast<std::size_t>(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

} // namespace

void Mp3Decoder::appendResampled(const std::vector<std::int16_t>& in, long fromRate,
                                 std::vector<std::int16_t>& out) {
    const std::size_t inFrames = in.size() / 2;
    // Also covers the first format report in `decode`, when the rate is still 0 and the stretch is
    // empty: returning here keeps the zero out of the division below.
    if (inFrames == 0)
        return;
    if (fromRate == SAMPLE_RATE) {
        out.insert(out.end(), in.begin(), in.end());
        return;
    }
    // Input frames passed per output frame. From 22050 Hz the step is 0.5, so 3 input frames give
    // 6 output frames, and output frame 1 lies at 0.5, midway between input frames 0 and 1.
    const double step = static_cast<double>(fromRate) / SAMPLE_RATE;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / step));
    out.reserve(out.size() + outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(j);
        // The last input frame has no successor, so it is blended with itself. In the 22050 Hz
        // example, output frame 5 lies at 2.5, where both j and k are 2.
        const std::size_t k = std::min(j + 1, inFrames - 1);
        for (int c = 0; c < 2; ++c) {
            const double a = in[j * 2 + c];
            const double b = in[k * 2 + c];
            out.push_back(static_cast<std::int16_t>(std::lround(a + (b - a) * t)));
        }
    }
}

Mp3Decoder::Result Mp3Decoder::decode(std::span<const std::uint8_t> bytes) {
    Result result;
    if (bytes.empty()) {
        result.error = "no data";
        return result;
    }
    if (bytes.size() > MAX_INPUT_BYTES) {
        result.error = "larger than " + std::to_string(MAX_INPUT_BYTES) + " bytes";
        return result;
    }
    static std::once_flag initialised;
    // Library setup runs once per process, even when several threads make their first decode
    // together.
    std::call_once(initialised, [] { mpg123_init(); });

    int err = MPG123_OK;
    Handle mh(mpg123_new(nullptr, &err));
    if (!mh) {
        result.error = std::string("decoder unavailable: ") + mpg123_plain_strerror(err);
        return result;
    }
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Every rate the decoder knows, always as stereo 16-bit; other rates are resampled here.
    mpg123_format_none(mh.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);

    MemorySource source{bytes};
    // The source is a local that owns nothing, so no cleanup callback is passed. It has to stay in
    // place while the handle reads from it.
    if (mpg123_replace_reader_handle(mh.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.get(), &source) != MPG123_OK) {
        result.error = std::string("cannot open stream: ") + mpg123_strerror(mh.get());
        return result;
    }

    // A stream may change its rate midway; each stretch is resampled with its own rate.
    std::vector<std::int16_t> stretch;
    long rate = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int rc = mpg123_read(mh.get(), buffer.data(), buffer.size(), &done);
        // Samples can arrive together with a status other than MPG123_OK, so they are stored
        // before `rc` is examined; otherwise the tail of a stretch could be lost.
        if (done > 0) {
            const std::size_t count = done / sizeof(std::int16_t);
            const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
            stretch.insert(stretch.end(), samples, samples + count);
        }
        if (rc == MPG123_NEW_FORMAT) {
            // The finished stretch must be converted before `mpg123_getformat` overwrites `rate`,
            // because its samples were decoded at the old one.
            appendResampled(stretch, rate, result.samples);
            stretch.clear();
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            if (rate <= 0 || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
                result.error = "unsupported output format";
                break;
            }
        } else if (rc == MPG123_DONE) {
            break;
        } else if (rc != MPG123_OK) {
            result.error = std::string("decoding failed: ") + mpg123_strerror(mh.get());
            break;
        }
        // Converted samples count at the output rate and the waiting stretch at its own: 441000
        // finished frames plus 96000 values at 48000 Hz make 10 + 1 = 11 seconds. Testing after
        // each read stops a long stream within one buffer of the limit.
        const double seconds =
            static_cast<double>(result.frames()) / SAMPLE_RATE +
            (rate > 0 ? static_cast<double>(stretch.size()) / 2.0 / static_cast<double>(rate) : 0.0);
        if (seconds > MAX_SECONDS) {
            result.error = "longer than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " s";
            break;
        }
    }
    if (result.ok())
        appendResampled(stretch, rate, result.samples);
    // Also catches a stretch too short to yield an output frame: one frame at 48000 Hz rounds down
    // to none. A result that is ok therefore holds at least one frame.
    if (result.ok() && result.samples.empty())
        result.error = "no audio frames found";
    if (!result.ok())
        result.samples.clear();
    return result;
}

} // namespace platform
