#pragma once

#include <memory>
#include <vector>

namespace game {

// The one way to the device's vibration. It buzzes only while the player's vibrate preference is on
// (read at every call) and the device can vibrate; otherwise it quietly does nothing.
class GameVibration {
public:
    static constexpr int DEFAULT_DURATION_MS = 10;
    static constexpr int NO_REPEAT = -1;
    static constexpr const char* DIRECT_CONSTRUCTION_ERROR =
        "user GameVibration.getInstance() instead of new keyword";

    static GameVibration& getInstance();

    // Fails with DIRECT_CONSTRUCTION_ERROR outside `getInstance`.
    GameVibration();
    GameVibration(const GameVibration&) = delete;
    GameVibration& operator=(const GameVibration&) = delete;

    // Passes the three values to the device unchanged.
    void vibrate(int duration = DEFAULT_DURATION_MS, const std::vector<int>& pattern = {},
                 int repeat = NO_REPEAT) const;

private:
    static std::unique_ptr<GameVibration> instance;
    static bool allowInstance;
};

} // namespace game
