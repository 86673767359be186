#pragma once

// The fire-starting game under test, on the generated placeholder art. Alone, the game stands
// straight on the stage and is ticked by hand in steps of exactly 1/60 s, opened as the host would
// (the stopwatch only counts the frames the driver steps); through the host it is played from its
// goals panel to its result. A way into the game's private state; its scripted players are the
// players library's.

#include "support/GameFixture.h"

#include "framework/media/BasicSound.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/startTheFire/StartTheFirePayoff.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "game/screens/era/EraID.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "platform/media/SoundChannel.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace game {

// The game's inner state, for tests only.
struct StartFireChallengeProbe {
    using Game = StartFireChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static double heat(const Game& g) { return g._heat; }
    // The player holds the bow.
    static bool draggingBow(const Game& g) { return g.stageDrag.active(); }
    static bool panSceneComplete(const Game& g) { return g._panSceneComplete; }
    static const std::shared_ptr<platform::MovieClip>& scene(const Game& g) { return g._scene; }
    static const std::shared_ptr<platform::MovieClip>& snowflakeContainer(const Game& g) {
        return g._snowflakeContainer;
    }
    static const std::shared_ptr<StartTheFirePayoff>& payoff(const Game& g) { return g._payoff; }
    static const std::shared_ptr<ChallengeTimer>& challengeTimer(const Game& g) { return g._challengeTimer; }
    static ChallengeStopwatch& stopwatch(const Game& g) { return *g._stopwatch; }
    static ParticleEmitter& smoke(const Game& g) { return *g._smoke; }
    static ParticleEmitter& flames(const Game& g) { return *g._flames; }
    static ParticleEmitter& snowflakes(const Game& g) { return *g._snowflakes; }
    static const std::vector<std::shared_ptr<framework::BasicSound>>& rubAudio(const Game& g) {
        return g._rubAudio;
    }
    static const std::shared_ptr<framework::BasicSound>& smokeSound(const Game& g) { return g._smokeSound; }
    static const std::shared_ptr<framework::BasicSound>& igniteSound(const Game& g) { return g._igniteSound; }
    static const std::shared_ptr<framework::BasicSound>& movieSound(const Game& g) { return g._movieSound; }
};

} // namespace game

namespace fire_test {

using game::ChallengeState;
using game::StartFireChallenge;
using game::Voriri;
using Probe = game::StartFireChallengeProbe;

constexpr double DT = 1.0 / 60;
// The scripted bowing: the pointer swings this far either side of the press, turning every few ticks,
// so that every tick moves the string well over the fast-bowing speed.
constexpr double SWING = 300;
constexpr int SWING_TICKS = 6;

// The distinct channels a sound has played on while a test watched it.
class PlayWatch {
public:
    explicit PlayWatch(std::shared_ptr<framework::BasicSound> sound) : _sound(std::move(sound)) {}
    void look() {
        if (_sound && _sound->channel())
            _channels.insert(_sound->channel());
    }
    std::size_t plays() const { return _channels.size(); }

private:
    std::shared_ptr<framework::BasicSound> _sound;
    // Held, so that no channel's address is reused by a later one.
    std::set<std::shared_ptr<platform::SoundChannel>> _channels;
};

class StartFireTest : public game_test::GameFixture<StartFireChallenge> {
protected:
    void TearDown() override {
        Voriri::dispatch().removeEventListenersOf(this);
        if (fire) {
            driver.stage().removeChild(fire.get());
            fire->dispose();
            fire.reset();
        }
        GameFixture::TearDown();
    }

    // Alone: loads and builds the game on the stage, then opens it as the host does; an opened run
    // starts playing at once.
    void build() {
        Voriri::init(StartFireChallenge::ID, game::EraID::EARLY_AMERICA);
        auto ui = platform::ArtPackage::load(appFolder() / "assets/sd/ChallengeUI.art");
        ASSERT_TRUE(ui);
        Voriri::dispatch().addEventListener(
            game::ChallengeEvent::OPENED, [this](platform::Event&) { fire->startChallenge(); }, this);
        fire = std::make_shared<StartFireChallenge>();
        fire->uiLib = ui->createRoot();
        driver.stage().addChild(fire);
        fire->init();
        ASSERT_TRUE(driver.stepUntil([&] { return Voriri::state() == ChallengeState::OPENING; }, 60));
        fire->open();
    }
    // Builds and runs the first tick, which opens the run: it is playing.
    void buildPlaying() {
        build();
        tick();
        ASSERT_EQ(Voriri::state(), ChallengeState::PLAYING);
    }
    void tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            Voriri::tick(DT);
            fire->tick(DT);
        }
    }
    // The stage point of the screen's centre, where the player presses.
    static platform::Point centre() { return {640, 400}; }
    // The host's overlay buttons are pressed by label.
    using GameFixture::press;
    void press() { driver.pointerDown(centre().x, centre().y); }
    // One tick of scripted bowing: the pointer swings to one side or the other, turning every few ticks.
    void bowTick() {
        const bool right = (_swing++ / SWING_TICKS) % 2 == 0;
        driver.pointerMove(centre().x + (right ? SWING : -SWING), centre().y);
        tick();
    }
    // A part of the play scene by its path.
    std::shared_ptr<platform::MovieClip> part(std::string_view path) const {
        return Probe::scene(*fire)->findAs<platform::MovieClip>(path);
    }

    // Through the host: the library's fast bowing player, from its press at the centre (a frame of
    // its own) until `done` or `frames` more frames pass.
    bool bowUntil(const std::function<bool()>& done, int frames) {
        auto bowing = player(players::Players::PASS);
        return playUntil(*bowing, done, frames + 1);
    }
    // The player profile as stored on disk, read afresh.
    std::shared_ptr<game::User> storedProfile() const {
        return std::make_shared<game::User>(std::make_shared<framework::FileStorage>());
    }

    // The game alone on the stage.
    std::shared_ptr<StartFireChallenge> fire;

private:
    int _swing = 0;
};

} // namespace fire_test
