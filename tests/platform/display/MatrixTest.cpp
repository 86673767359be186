/*
 * Checks the matrix built from position, scale and two skew angles, first against matrices worked
 * out separately and then against what a sprite produces from its setters.
 */
#include "platform/display/Matrix.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// The sine and cosine of multiples of pi are rounded, so a term meant to be 0 may come out around
// 1e-17.
void expectNear(const Matrix& got, const Matrix& want) {
    EXPECT_NEAR(got.a, want.a, 1e-12);
    EXPECT_NEAR(got.b, want.b, 1e-12);
    EXPECT_NEAR(got.c, want.c, 1e-12);
    EXPECT_NEAR(got.d, want.d, 1e-12);
    EXPECT_NEAR(got.tx, want.tx, 1e-12);
    EXPECT_NEAR(got.ty, want.ty, 1e-12);
}

} // namespace

TEST(Matrix, ComposeIsScaleThenSkewThenTranslate) {
    constexpr double PI = std::numbers::pi;
    // Skews are in degrees while the Matrix factories take radians, hence 30 beside PI / 6.
    struct Case {
        double x, y, sx, sy, skewX, skewY;
        Matrix want;
    } cases[] = {
        {0, 0, 1, 1, 0, 0, Matrix{}},
        {7, -3, 2, 0.5, 0, 0, {2, 0, 0, 0.5, 7, -3}},
        // The same angle on both skews is a rotation.
        {4, 5, 2, 3, 30, 30, Matrix::box(2, 3, PI / 6, 4, 5)},
        {0, 0, 1, 1, 90, 90, Matrix::rotation(PI / 2)},
        // A skew of x alone leans the y axis only.
        {0, 0, 1, 1, 45, 0, {1, 0, -std::sqrt(0.5), std::sqrt(0.5), 0, 0}},
    };
    for (const auto& c : cases)
        expectNear(Matrix::compose(c.x, c.y, c.sx, c.sy, c.skewX, c.skewY), c.want);
}

TEST(Matrix, ADisplayObjectBuildsItsMatrixByComposingWhatWasSet) {
    Sprite s;
    s.setX(12);
    s.setY(-4);
    s.setScaleX(1.5);
    s.setScaleY(0.75);
    s.setRotation(20);
    // Rotation is passed as both skews. The comparison is exact, so the sprite must arrive at the
    // same doubles.
    EXPECT_EQ(s.matrix(), Matrix::compose(12, -4, 1.5, 0.75, 20, 20));
}
