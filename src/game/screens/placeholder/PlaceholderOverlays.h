#pragma once

#include "game/screens/placeholder/PlaceholderScreen.h"

namespace game {

// Stand-ins for the three overlays a challenge run goes through, doing only what the challenge host
// relies on them to do.

// "GamePanel": before play its Play button closes it (the host then starts); as the scoreboard its
// Replay button runs the challenge anew and Continue goes back to the era list.
class PlaceholderGamePanel : public PlaceholderScreen {
public:
    static constexpr const char* PLAY = "Play";
    static constexpr const char* REPLAY = "Replay";
    static constexpr const char* CONTINUE = "Continue";
    PlaceholderGamePanel() : PlaceholderScreen("Game panel") {}

protected:
    void addButtons() override;
};

// "FactDetails": closing the single fact card opens the scoreboard.
class PlaceholderFactDetails : public PlaceholderScreen {
public:
    static constexpr const char* CLOSE = "Close";
    PlaceholderFactDetails() : PlaceholderScreen("Did you know?") {}

protected:
    void addButtons() override;
};

// "Pause": Resume closes it (the host resumes behind its countdown), Quit goes back to the era list
// and Play again runs the challenge anew.
class PlaceholderPause : public PlaceholderScreen {
public:
    static constexpr const char* RESUME = "Resume";
    static constexpr const char* QUIT = "Quit";
    static constexpr const char* PLAY_AGAIN = "Play again";
    PlaceholderPause() : PlaceholderScreen("Paused") {}

protected:
    void addButtons() override;
};

} // namespace game
