#pragma once

#include "game/screens/ChallengeHostSupport.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "players/HostPointer.h"
#include "players/Players.h"
#include "players/Playthrough.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

// Silence of the given length, as a loaded sound: long enough to watch a play start and stop.
inline std::shared_ptr<framework::BasicSound> silentSound(double seconds = 0.5) {
    auto sound = std::make_shared<platform::Sound>();
    sound->loadSamples(
        std::vector<std::int16_t>(static_cast<std::size_t>(seconds * platform::SoundMixer::SAMPLE_RATE), 0));
    return std::make_shared<framework::BasicSound>(sound);
}

// The last "end Challenge: …" call the tracker recorded (the run's summary), or "".
inline std::string lastEndOfChallenge(const host_test::RecordingTracker& tracker) {
    for (auto it = tracker.calls.rbegin(); it != tracker.calls.rend(); ++it)
        if (it->rfind("end Challenge: ", 0) == 0)
            return *it;
    return "";
}

// One mini-game played through the real host and overlays on the headless driver, as a player
// reaches it: the era's challenge screen, its goals panel, the countdown, then play.
template <class Game> class GameFixture : public host_test::ChallengeHostTest {
protected:
    // Through the host up to the goals panel.
    void openGame(int frames = 120) { startRun(Game::ID, frames); }
    // Past the goals panel and the countdown: play has just begun.
    void playGame() {
        openGame();
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    }
    // The game the host runs, or null once it is gone.
    std::shared_ptr<Game> running() const {
        auto h = host();
        return h ? std::dynamic_pointer_cast<Game>(h->activeChallenge()) : nullptr;
    }
    Game& current() {
        auto g = running();
        EXPECT_TRUE(g) << "no " << Game::ID << " running";
        return *g;
    }
    std::string lastEnd() const { return lastEndOfChallenge(*tracker); }
    // The run has handed over to its result overlay (fact card or scoreboard).
    bool atResult() const {
        return overlayID() == game::ScreenID::FACT_DETAILS || overlayMode() == "scoreboard";
    }

    // One frame played by `player`: it looks at the screen and moves the driver's pointer, then the
    // frame runs.
    void playFrame(players::Player& player) {
        player.play(players::Playthrough::turnOf(*app, driver.stage(), driver.nowMs()), pointer);
        driver.step();
    }
    // The game's library player `name`.
    std::unique_ptr<players::Player> player(std::string_view name) {
        auto p = players::Players::make(Game::ID, name);
        EXPECT_TRUE(p) << Game::ID << " has no player " << name;
        return p;
    }
    // Plays with `player` until `done` holds or `frames` frames pass; whether it held.
    bool playUntil(players::Player& player, const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            playFrame(player);
        }
        return done();
    }
    // Plays with the game's library player `name` until the result overlay or `frames` frames; the
    // presses it made.
    int playWith(std::string_view name, int frames = 3200) {
        auto p = player(name);
        const int before = pointer.presses();
        if (p)
            playUntil(
                *p, [&] { return atResult(); }, frames);
        return pointer.presses() - before;
    }

    players::HostPointer pointer{driver.host()};
};

} // namespace game_test
