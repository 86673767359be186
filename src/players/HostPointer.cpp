/*
 * Passes the three pointer actions on to the headless host as queued input events, in call order
 * and with their coordinates unchanged.
 */
#include "players/HostPointer.h"

#include "platform/host/HeadlessHost.h"

namespace players {

using platform::InputEvent;

void HostPointer::down(double x, double y) {
    _host.queue({InputEvent::Kind::PointerDown, x, y});
}

void HostPointer::moved(double x, double y) {
    _host.queue({InputEvent::Kind::PointerMove, x, y});
}

void HostPointer::up(double x, double y) {
    _host.queue({InputEvent::Kind::PointerUp, x, y});
}

} // namespace players
