#pragma once

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

// A 2×3 affine matrix: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);
    // Scale, then rotate, then translate (the usual "createBox").
    static Matrix box(double sx, double sy, double radians, double x, double y);
    // The matrix of an object placed at (x, y) with its scales and skews in degrees (a rotation is the
    // same angle on both skews): how display objects and the art's keyframes both build theirs.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double skewXDegrees,
                          double skewYDegrees);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned box around the transformed corners of `r`.
    Rectangle transformRect(const Rectangle& r) const;

    // Applies `outer` after this matrix (this = outer × this).
    void concat(const Matrix& outer) { *this = multiply(outer, *this); }
    // The matrix that applies `inner` first, then `outer`.
    static Matrix multiply(const Matrix& outer, const Matrix& inner);
    // The inverse; a singular matrix inverts to one that maps everything to the origin.
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }

    void translate(double x, double y) {
        tx += x;
        ty += y;
    }
    bool operator==(const Matrix&) const = default;
};

} // namespace platform
