#pragma once

#include "players/Player.h"

namespace platform {
class HeadlessHost;
}

namespace players {

// The pointer of a headless run: input queued on the host, delivered at the start of the next frame.
class HostPointer final : public Pointer {
public:
    explicit HostPointer(platform::HeadlessHost& host) : _host(host) {}

protected:
    void down(double x, double y) override;
    void moved(double x, double y) override;
    void up(double x, double y) override;

private:
    platform::HeadlessHost& _host;
};

} // namespace players
