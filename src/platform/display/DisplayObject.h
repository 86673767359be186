#pragma once

#include "platform/core/Value.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObjectContainer;
class Stage;
class MovieClip;

// A node of the display list. Parents own their children (shared ownership, so a player or handler
// that still holds an object keeps it valid); the parent pointer is non-owning. Always create
// display objects with std::make_shared.
//
// The transform is kept as set: x, y, scale, rotation (degrees) and skew; `rotationY` is drawn as a
// horizontal scale by its cosine. Writing the matrix decomposes it, so skew survives later writes
// of scale or rotation. Alpha is stored as set and clamped only when drawn.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    // Degrees in -180..180.
    double rotation() const { return _skewY; }
    void setRotation(double degrees);
    double rotationY() const { return _rotationY; }
    void setRotationY(double degrees);
    double alpha() const { return _alpha; }
    void setAlpha(double v);
    bool visible() const { return _visible; }
    void setVisible(bool v);

    Matrix matrix() const;
    void setMatrix(const Matrix& m);

    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);
    // An object whose drawn content clips this one (it is not drawn itself and takes no input).
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return _maskedCount > 0; }

    const SoundTransform& soundTransform() const { return _soundTransform; }
    void setSoundTransform(const SoundTransform& t) { _soundTransform = t; }

    // A hint that the subtree may be drawn from a cached raster (the renderer decides).
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool v) { _cacheAsBitmap = v; }

    // Whether this object takes pointer input itself (shapes and bitmaps never do).
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }
    virtual bool isInteractive() const { return false; }

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();
    std::shared_ptr<DisplayObject> self() { return sharedAs<DisplayObject>(); }

    // The matrix from this object's space to the space of its topmost ancestor (the stage's).
    Matrix concatenatedMatrix() const;
    // The matrix from this object's space to `space`'s (null = global).
    Matrix matrixTo(const DisplayObject* space) const;
    Point localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
    Point globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().transformPoint(p); }

    // The box around this object and its descendants (hidden ones and alpha-0 content included) in
    // `space`'s coordinates (null = global). `getRect` leaves strokes out.
    Rectangle getBounds(const DisplayObject* space) const;
    Rectangle getRect(const DisplayObject* space) const;
    // Size in the parent's space; writing it rescales.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Whether the global point lies in this object's box, or (exactShape) its drawn content.
    // Ignores `visible` and the mouse flags.
    bool hitTestPoint(double x, double y, bool exactShape = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // The last pointer position in this object's space.
    Point mousePosition() const;
    double mouseX() const { return mousePosition().x; }
    double mouseY() const { return mousePosition().y; }

    // Named values games keep on an object.
    Value& values() { return _values; }
    const Value& values() const { return _values; }

    // Counts every change that alters how this object or its subtree looks (for render caches).
    std::uint64_t revision() const { return _revision; }

    // Content and traversal hooks, public for the renderer, hit testing and bounds.
    // Adds this object's own content (not children), transformed by `m`, to `acc`.
    virtual void addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const;
    // Whether the local point lies in this object's own drawn content (not children).
    virtual bool contentContains(const Point& local, bool exactShape) const;
    virtual void addSubtreeBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const;
    // Whether the global point lies in the drawn content of this subtree; `concatenated` is this
    // object's matrix to global space.
    virtual bool subtreeContains(const Point& global, const Matrix& concatenated, bool exactShape) const;

    // Whether code has written this object's transform or colour: the timeline of the clip that placed
    // it then stops moving it.
    bool scriptedTransform() const { return _scriptedTransform; }
    bool scriptedColor() const { return _scriptedColor; }

protected:
    std::vector<std::shared_ptr<EventDispatcher>> bubblePath() override;
    void touch();

private:
    friend class DisplayObjectContainer;
    friend class MovieClip;

    // Timeline placement: moves the object without marking it as scripted.
    void placeFromTimeline(const Matrix& m, double alpha, const ColorTransform& ct, bool visible);
    void decompose(const Matrix& m);
    Matrix computeMatrix() const;

    std::string _name;
    double _x = 0, _y = 0;
    double _scaleX = 1, _scaleY = 1;
    double _skewX = 0, _skewY = 0; // degrees; rotation is skewY
    double _rotationY = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _mouseEnabled = true;
    bool _scriptedTransform = false;
    bool _scriptedColor = false;
    bool _cacheAsBitmap = false;
    ColorTransform _colorTransform;
    std::vector<std::shared_ptr<BitmapFilter>> _filters;
    std::shared_ptr<DisplayObject> _mask;
    int _maskedCount = 0;
    SoundTransform _soundTransform;
    DisplayObjectContainer* _parent = nullptr;
    Value _values;
    std::uint64_t _revision = 0;
    mutable Matrix _matrixCache;
    mutable bool _matrixValid = false;
};

} // namespace platform
