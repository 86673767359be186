#pragma once

#include <array>
#include <memory>

namespace platform {

// Filters are data; the renderer applies them.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
};

// A box blur repeated `quality` times (1 = low, 2 = medium, 3 = high).
class BlurFilter final : public BitmapFilter {
public:
    BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    double blurX, blurY;
    int quality;
};

// A 4×5 colour matrix over (r, g, b, a, 1), offsets in 0..255.
class ColorMatrixFilter final : public BitmapFilter {
public:
    using Coefficients = std::array<double, 20>;
    static constexpr Coefficients IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    explicit ColorMatrixFilter(Coefficients m = IDENTITY) : matrix(m) {}
    std::shared_ptr<BitmapFilter> clone() const override {
        return std::make_shared<ColorMatrixFilter>(*this);
    }
    // The usual luminance weights: a grey copy.
    static Coefficients greyscale();
    Coefficients matrix;
};

inline ColorMatrixFilter::Coefficients ColorMatrixFilter::greyscale() {
    constexpr double R = 0.3086, G = 0.6094, B = 0.0820;
    return {R, G, B, 0, 0, R, G, B, 0, 0, R, G, B, 0, 0, 0, 0, 0, 1, 0};
}

} // namespace platform
