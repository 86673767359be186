/*
 * Gives a kernel's sprite a transparent hit circle and turns pointer moves over the sprite into
 * "cornSheared" events that carry the kernel itself. The listener lasts from construction until
 * dispose(), which the destructor also calls.
 */
#include "game/screens/challenge/challenges/grindTheCorn/CornKernal.h"

#include "game/screens/challenge/challenges/grindTheCorn/CornKernalEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>

namespace game {

CornKernal::CornKernal(std::shared_ptr<platform::Sprite> kernelView) : view(std::move(kernelView)) {
    // Measured before the circle is added, which would enlarge the sprite. A 10 by 16 kernel gets
    // a circle of radius 16 centred at (5, 8).
    const double w = view->width();
    const double h = view->height();
    hit = std::make_shared<platform::Shape>();
    hit->setName(HIT_NAME);
    hit->graphics().beginFill(0xffffff, 0);
    hit->graphics().drawCircle(0, 0, std::max(w, h));
    hit->graphics().endFill();
    hit->setX(w / 2);
    hit->setY(h / 2);
    view->addChild(hit);
    view->addEventListener(platform::MouseEvent::MOUSE_MOVE, this, &CornKernal::onPointerMove);
}

CornKernal::~CornKernal() {
    dispose();
}

void CornKernal::dispose() {
    view->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &CornKernal::onPointerMove);
}

void CornKernal::onPointerMove(platform::MouseEvent&) {
    dispatchEvent(CornKernalEvent(CornKernalEvent::CORN_SHEARED, sharedAs<CornKernal>()));
}

} // namespace game
