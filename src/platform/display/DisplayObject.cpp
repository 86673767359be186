/*
 * Keeps a display node's transform as separate components and derives its matrix, bounds and hit
 * tests from them. Setters that change the look store a value and end in touch(), and those for
 * transform or colour also mark it as scripted, which stops placeFromTimeline() from overwriting
 * it. Geometry queries build on matrix(): concatenatedMatrix() multiplies it up the parent chain,
 * and bounds and hit tests hand the result to virtual hooks that containers extend to their
 * children.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90 and -180
// becomes 180. NaN and infinity become 0, so they cannot spread into the matrix.
double normalizeDegrees(double d) {
    if (!std::isfinite(d))
        return 0;
    d = std::fmod(d, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}
} // namespace

DisplayObject::DisplayObject() = default;

// Gives back the count taken in setMask; without this the mask would go on reporting isMask()
// after its last user is gone.
DisplayObject::~DisplayObject() {
    if (_mask)
        --_mask->_maskedCount;
}

// Only this object's matrix cache is dropped, because an ancestor's matrix does not depend on its
// children. Revisions rise along the whole parent chain, so a cache of any ancestor notices the
// change. A write to a transform field without this call leaves matrix() returning the old value.
void DisplayObject::touch() {
    _matrixValid = false;
    for (DisplayObject* o = this; o; o = o->_parent)
        ++o->_revision;
}

void DisplayObject::setX(double v) {
    _x = v;
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setY(double v) {
    _y = v;
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setScaleX(double v) {
    _scaleX = v;
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setScaleY(double v) {
    _scaleY = v;
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setRotation(double degrees) {
    double target = normalizeDegrees(degrees);
    // Both skews turn by the same amount, which preserves the slant between them. With _skewY 10
    // and _skewX 30, setting 170 gives a delta of 160, and _skewX becomes 190, normalized to -170.
    double delta = target - _skewY;
    _skewY = target;
    _skewX = normalizeDegrees(_skewX + delta);
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setRotationY(double degrees) {
    _rotationY = normalizeDegrees(degrees);
    _scriptedTransform = true;
    touch();
}
void DisplayObject::setAlpha(double v) {
    _alpha = v;
    _scriptedColor = true;
    touch();
}
void DisplayObject::setVisible(bool v) {
    if (_visible == v)
        return;
    _visible = v;
    touch();
}

Matrix DisplayObject::matrix() const {
    if (!_matrixValid) {
        _matrixCache = computeMatrix();
        _matrixValid = true;
    }
    return _matrixCache;
}

Matrix DisplayObject::computeMatrix() const {
    double sx = _scaleX;
    if (_rotationY != 0)
        sx *= std::cos(_rotationY * DEG);
    return Matrix::compose(_x, _y, sx, _scaleY, _skewX, _skewY);
}

void DisplayObject::decompose(const Matrix& m) {
    _x = m.tx;
    _y = m.ty;
    // Lengths are never negative, so a mirror is kept in the angles: a = -1, d = 1 yields scale 1
    // and 1 with _skewY 180 and _skewX 0. An axis of length zero has no direction and takes a
    // fallback angle.
    _scaleX = std::hypot(m.a, m.b);
    _scaleY = std::hypot(m.c, m.d);
    _skewY = _scaleX == 0 ? 0 : std::atan2(m.b, m.a) / DEG;
    _skewX = _scaleY == 0 ? _skewY : std::atan2(-m.c, m.d) / DEG;
    // The cosine of a former _rotationY is already part of the matrix; keeping the angle would
    // apply it twice.
    _rotationY = 0;
}

void DisplayObject::setMatrix(const Matrix& m) {
    decompose(m);
    _scriptedTransform = true;
    touch();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    _colorTransform = ct;
    _scriptedColor = true;
    touch();
}

void DisplayObject::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    _filters = std::move(filters);
    touch();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this)
        return;
    // A count rather than a flag lets one mask serve several objects. The old mask is released
    // before _mask is overwritten, and setting the same mask again leaves its count unchanged.
    if (_mask)
        --_mask->_maskedCount;
    _mask = std::move(mask);
    if (_mask)
        ++_mask->_maskedCount;
    touch();
}

void DisplayObject::placeFromTimeline(const Matrix& m, double alpha, const ColorTransform& ct, bool visible) {
    if (!_scriptedTransform)
        decompose(m);
    if (!_scriptedColor) {
        _alpha = alpha;
        _colorTransform = ct;
    }
    // Visibility has no scripted flag, so each placement overrides an earlier setVisible().
    _visible = visible;
    touch();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return o;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Parents multiply from the left, so the object's own matrix applies first; the topmost
    // ancestor's matrix is included.
    for (const DisplayObject* p = _parent; p; p = p->_parent)
        m = Matrix::multiply(p->matrix(), m);
    return m;
}

Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
    if (space == this)
        return {};
    Matrix toGlobal = concatenatedMatrix();
    if (!space)
        return toGlobal;
    // Goes up to global space and down again through the inverse of the other object's matrix, so
    // the two must share a root for the result to mean anything.
    return Matrix::multiply(space->concatenatedMatrix().inverted(), toGlobal);
}

void DisplayObject::addContentBounds(const Matrix&, BoundsAccumulator&, bool) const {}

bool DisplayObject::contentContains(const Point&, bool) const {
    return false;
}

void DisplayObject::addSubtreeBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const {
    addContentBounds(m, acc, withStrokes);
}

bool DisplayObject::subtreeContains(const Point& global, const Matrix& concatenated, bool exactShape) const {
    return contentContains(concatenated.inverted().transformPoint(global), exactShape);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    BoundsAccumulator acc;
    addSubtreeBounds(matrixTo(space), acc, true);
    return acc.rect();
}

Rectangle DisplayObject::getRect(const DisplayObject* space) const {
    BoundsAccumulator acc;
    addSubtreeBounds(matrixTo(space), acc, false);
    return acc.rect();
}

double DisplayObject::width() const {
    BoundsAccumulator acc;
    addSubtreeBounds(matrix(), acc, true);
    return acc.rect().width;
}

double DisplayObject::height() const {
    BoundsAccumulator acc;
    addSubtreeBounds(matrix(), acc, true);
    return acc.rect().height;
}

void DisplayObject::setWidth(double w) {
    BoundsAccumulator acc;
    // The identity matrix measures the unscaled box: content 50 wide set to 100 gets _scaleX 2. A
    // box without width is left alone, as no factor could give it one.
    addSubtreeBounds({}, acc, true);
    double local = acc.rect().width;
    if (local <= 0)
        return;
    if (_skewX == 0 && _skewY == 0 && _rotationY == 0) {
        _scaleX = w / local;
    } else {
        // Rotated or skewed: stretch the parent-space x axis so the box takes the new width exactly.
        double current = width();
        if (current <= 0)
            return;
        double k = w / current;
        Matrix m = matrix();
        // Scaling a and c changes only parent-space x. For an object turned by 90 degrees the
        // width comes from its local y axis, so doubling the width doubles _scaleY.
        decompose({m.a * k, m.b, m.c * k, m.d, m.tx, m.ty});
    }
    _scriptedTransform = true;
    touch();
}

void DisplayObject::setHeight(double h) {
    BoundsAccumulator acc;
    addSubtreeBounds({}, acc, true);
    double local = acc.rect().height;
    if (local <= 0)
        return;
    // _rotationY is not tested here because it narrows only the x axis.
    if (_skewX == 0 && _skewY == 0) {
        _scaleY = h / local;
    } else {
        double current = height();
        if (current <= 0)
            return;
        double k = h / current;
        Matrix m = matrix();
        decompose({m.a, m.b * k, m.c, m.d * k, m.tx, m.ty});
    }
    _scriptedTransform = true;
    touch();
}

bool DisplayObject::hitTestPoint(double x, double y, bool exactShape) const {
    if (!exactShape)
        return getBounds(nullptr).contains(x, y);
    return subtreeContains({x, y}, concatenatedMatrix(), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

Point DisplayObject::mousePosition() const {
    Stage* s = stage();
    // Off the stage, the running stage's pointer is used, and the global origin if there is none.
    if (!s)
        s = Stage::running();
    return globalToLocal(s ? s->pointerPosition() : Point{});
}

// Lists ancestors from the nearest parent outward. The strong references keep them alive while the
// path is held, even if a handler takes the tree apart.
std::vector<std::shared_ptr<EventDispatcher>> DisplayObject::bubblePath() {
    std::vector<std::shared_ptr<EventDispatcher>> path;
    for (DisplayObjectContainer* p = _parent; p; p = p->parent())
        if (auto shared = p->weak_from_this().lock())
            path.push_back(std::move(shared));
    return path;
}

} // namespace platform
