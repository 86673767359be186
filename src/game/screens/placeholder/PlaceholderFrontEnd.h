#pragma once

#include "game/screens/placeholder/PlaceholderScreen.h"

#include <memory>
#include <string>

namespace game {

// A stand-in for a front-end screen or overlay not in the game yet, with buttons to the screens the
// player would reach from it, so the game can be played from start to challenge and back. The era
// list offers every challenge whose mini-game is built.
std::shared_ptr<PlaceholderScreen> makeFrontEndPlaceholder(const std::string& screenID);

} // namespace game
