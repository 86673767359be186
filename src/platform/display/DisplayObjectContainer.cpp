/*
 * Manages an ordered list of owned children and keeps each child's parent pointer in step with it.
 * Additions pass through attach() and removals through detach(), which fire the added, removed and
 * stage events; setChildIndex() and swapChildren() reorder without events. Handlers run in the
 * middle of these operations and may change the tree, so state is checked again after each
 * dispatch. Bounds and hit tests recurse through the children with accumulated matrices.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

namespace {
// Lets getChildAt() return a reference even for an index out of range.
const std::shared_ptr<DisplayObject> NO_CHILD;
}

// Children held elsewhere outlive the container, and their parent pointer would dangle if it were
// not cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : _children)
        c->_parent = nullptr;
}

void DisplayObjectContainer::dispatchStageChange(DisplayObject& top, const char* type) {
    // The object and every descendant hear it; the list is snapshotted as handlers may change it.
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    // Raw pointers suffice during the walk, as no handler runs until it ends. Children are pushed
    // in reverse, so nodes are told parent first and siblings in list order.
    std::vector<DisplayObject*> stack{&top};
    while (!stack.empty()) {
        DisplayObject* n = stack.back();
        stack.pop_back();
        if (auto shared = n->self())
            nodes.push_back(shared);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(n))
            for (auto it = c->_children.rbegin(); it != c->_children.rend(); ++it)
                stack.push_back(it->get());
    }
    for (auto& n : nodes)
        n->dispatchEvent(Event(type));
}

void DisplayObjectContainer::attach(const std::shared_ptr<DisplayObject>& child, std::size_t index) {
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    // The parent is set before the event goes out, so that it can bubble through this container.
    child->_parent = this;
    touch();
    child->dispatchEvent(Event(Event::ADDED, true));
    // An ADDED handler may have removed or moved the child, in which case the stage event is not
    // sent from here.
    if (child->_parent == this && stage())
        dispatchStageChange(*child, Event::ADDED_TO_STAGE);
}

// Events go out before the child is unlinked, so handlers still see its parent and stage. The
// local copy keeps the child alive after the erase.
std::shared_ptr<DisplayObject> DisplayObjectContainer::detach(std::size_t index) {
    auto child = _children[index];
    child->dispatchEvent(Event(Event::REMOVED, true));
    if (stage())
        dispatchStageChange(*child, Event::REMOVED_FROM_STAGE);
    // A handler may have moved the child already.
    auto it = std::find(_children.begin(), _children.end(), child);
    // The index may be stale by now, hence the new search. If the child has gone to another
    // container, its parent pointer belongs to that one and must not be cleared.
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        touch();
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child)
        return child;
    // A child already here leaves the list first, so the end is one lower: adding A to [A, B, C]
    // uses index 2 and gives [B, C, A].
    return addChildAt(child, child->_parent == this ? _children.size() - 1 : _children.size());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  std::size_t index) {
    if (!child || child.get() == this)
        return child;
    // A cycle would make the walks along parent pointers, such as touch() and stage(), run
    // forever.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        Log::write("Error: a display object cannot be added inside its own subtree");
        return child;
    }
    // The index applies to the list after this removal: putting A at 1 in [A, B, C] gives [B, A,
    // C].
    if (child->_parent)
        child->_parent->removeChild(child.get());
    attach(child, index);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0)
        return nullptr;
    return detach(static_cast<std::size_t>(i));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index) {
    if (index >= _children.size())
        return nullptr;
    return detach(index);
}

void DisplayObjectContainer::removeChildren() {
    // The size is read anew each round, so children added by a handler meanwhile are removed too.
    while (!_children.empty())
        detach(_children.size() - 1);
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(std::size_t index) const {
    return index < _children.size() ? _children[index] : NO_CHILD;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : _children)
        if (c->name() == name)
            return c;
    return nullptr;
}

// Follows names separated by slashes, taking the first match at each level without backtracking to
// a later sibling of the same name. An empty path yields null.
std::shared_ptr<DisplayObject> DisplayObjectContainer::findByPath(std::string_view path) const {
    const DisplayObjectContainer* node = this;
    std::shared_ptr<DisplayObject> found;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b".
        if (part.empty())
            continue;
        if (!node)
            return nullptr;
        found = node->getChildByName(part);
        if (!found)
            return nullptr;
        // Null for an object that is no container; the search then fails only if another name
        // follows.
        node = dynamic_cast<const DisplayObjectContainer*>(found.get());
    }
    return found;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, std::size_t index) {
    int i = getChildIndex(child);
    if (i < 0)
        return;
    auto c = _children[static_cast<std::size_t>(i)];
    _children.erase(_children.begin() + i);
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), c);
    touch();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0)
        return;
    std::swap(_children[static_cast<std::size_t>(i)], _children[static_cast<std::size_t>(j)]);
    touch();
}

// A container counts as containing itself.
bool DisplayObjectContainer::contains(const DisplayObject* descendant) const {
    for (const DisplayObject* o = descendant; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

void DisplayObjectContainer::addSubtreeBounds(const Matrix& m, BoundsAccumulator& acc,
                                              bool withStrokes) const {
    addContentBounds(m, acc, withStrokes);
    // m maps this container's space to the target, so each child's matrix goes on the right and
    // applies first.
    for (const auto& c : _children)
        c->addSubtreeBounds(Matrix::multiply(m, c->matrix()), acc, withStrokes);
}

bool DisplayObjectContainer::subtreeContains(const Point& global, const Matrix& concatenated,
                                             bool exactShape) const {
    // Passing the product down spares each child a walk up its parents. The container's own
    // content is tested last, in its local space.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        if ((*it)->subtreeContains(global, Matrix::multiply(concatenated, (*it)->matrix()), exactShape))
            return true;
    return contentContains(concatenated.inverted().transformPoint(global), exactShape);
}

} // namespace platform
