#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// A display object with an ordered list of children (index 0 is drawn first, at the bottom).
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    bool isInteractive() const override { return true; }

    // Adds at the top. Adding an object that has a parent removes it from that parent first.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Inserts at min(index, count); a child of this container is moved (removed first).
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    // Removes and returns the child, or null when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();

    std::size_t numChildren() const { return _children.size(); }
    const std::shared_ptr<DisplayObject>& getChildAt(std::size_t index) const; // null when out of range
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    template <class T> std::shared_ptr<T> getChildAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // Follows a path of names separated by '/' ("eye_left/pupil/pupil").
    std::shared_ptr<DisplayObject> findByPath(std::string_view path) const;
    // The object at `path` as a `T`, or null when it is missing or of another kind.
    template <class T> std::shared_ptr<T> findAs(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(findByPath(path));
    }
    // Index of the child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, std::size_t index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool contains(const DisplayObject* descendant) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    // Whether descendants take pointer input; when false this container is the target for its subtree.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }

    void addSubtreeBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const override;
    bool subtreeContains(const Point& global, const Matrix& concatenated, bool exactShape) const override;

private:
    void attach(const std::shared_ptr<DisplayObject>& child, std::size_t index);
    std::shared_ptr<DisplayObject> detach(std::size_t index);
    static void dispatchStageChange(DisplayObject& top, const char* type);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _mouseChildren = true;
};

} // namespace platform
