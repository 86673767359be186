#pragma once

#include "players/Player.h"

namespace platform {
class SdlHost;
}

namespace players {

// The pointer of a run in a window: the system's mouse pointer is moved over the window and the
// window's own mouse events are posted, so the host reads them as a person's clicks and the pointer
// is seen moving.
class WindowPointer final : public Pointer {
public:
    explicit WindowPointer(platform::SdlHost& host) : _host(host) {}

protected:
    void down(double x, double y) override;
    void moved(double x, double y) override;
    void up(double x, double y) override;

private:
    // Moves the system pointer to the stage point; the point in window coordinates.
    platform::Point warp(double x, double y);
    void post(unsigned type, double x, double y);

    platform::SdlHost& _host;
};

} // namespace players
