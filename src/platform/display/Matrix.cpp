#include "platform/display/Matrix.h"

#include <cmath>
#include <numbers>

namespace platform {

Matrix Matrix::rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::box(double sx, double sy, double radians, double x, double y) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
}

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double skewXDegrees,
                       double skewYDegrees) {
    constexpr double DEG = std::numbers::pi / 180.0;
    double kx = skewXDegrees * DEG, ky = skewYDegrees * DEG;
    return {
        scaleX * std::cos(ky), scaleX * std::sin(ky), -scaleY * std::sin(kx), scaleY * std::cos(kx), x, y};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    BoundsAccumulator acc;
    acc.add(transformPoint({r.x, r.y}));
    acc.add(transformPoint({r.right(), r.y}));
    acc.add(transformPoint({r.x, r.bottom()}));
    acc.add(transformPoint({r.right(), r.bottom()}));
    return acc.rect();
}

Matrix Matrix::multiply(const Matrix& o, const Matrix& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

Matrix Matrix::inverted() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det))
        return {0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

} // namespace platform
