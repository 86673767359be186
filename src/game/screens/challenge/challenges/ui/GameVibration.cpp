/*
 * Builds one shared object on first request and lets a vibration through only after two checks,
 * the player's preference and then the device's support.
 */
#include "game/screens/challenge/challenges/ui/GameVibration.h"

#include "framework/app/App.h"
#include "game/user/User.h"
#include "platform/device/Vibration.h"

#include <stdexcept>

namespace game {

std::unique_ptr<GameVibration> GameVibration::instance;
bool GameVibration::allowInstance = false;

GameVibration& GameVibration::getInstance() {
    if (!instance) {
        // `make_unique` needs a public constructor, so this flag marks the permitted call: it is
        // up only while this one construction runs, and the constructor throws whenever it is
        // down.
        allowInstance = true;
        instance = std::make_unique<GameVibration>();
        allowInstance = false;
    }
    return *instance;
}

GameVibration::GameVibration() {
    if (!allowInstance)
        throw std::logic_error(DIRECT_CONSTRUCTION_ERROR);
}

void GameVibration::vibrate(int duration, const std::vector<int>& pattern, int repeat) const {
    // Without a profile the preference has its default, on.
    const auto* user = framework::App::user();
    if (user && !user->vibrate())
        return;
    if (!platform::Vibration::isSupported())
        return;
    platform::Vibration::vibrate(duration, pattern, repeat);
}

} // namespace game
