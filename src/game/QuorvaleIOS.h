#pragma once

#include "game/Quorvale.h"

namespace game {

// The application object on iOS: its start-up names the system and the iOS store's id, and nothing
// waits before it (the content is installed with the application).
class QuorvaleIOS : public Quorvale {
public:
    void platformInit() override;
};

} // namespace game
