#pragma once

// Two small worlds for the fire-starting game. `StartFireGameTest` puts the game straight on the stage
// and ticks it by hand in steps of exactly 1/60 s, opening the run as the host would; the stopwatch
// only counts the frames the driver steps. `StartFireHostTest` runs it inside the real challenge host
// from its goals panel to its result. Both use the generated placeholder art.

#include "../../ChallengeHostSupport.h"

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

#include <memory>
#include <set>
#include <string>

namespace fire_test {

using game::ChallengeState;
using game::StartFireChallenge;
using game::Voriri;

constexpr double DT = 1.0 / 60;
// The scripted bowing: the pointer swings this far either side of the press, turning every few ticks,
// so that every tick moves the string well over the fast-bowing speed.
constexpr double SWING = 300;
constexpr int SWING_TICKS = 6;

inline std::shared_ptr<platform::MovieClip> clipAt(const platform::DisplayObjectContainer& parent,
                                                   std::string_view path) {
    return std::dynamic_pointer_cast<platform::MovieClip>(parent.findByPath(path));
}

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

// The game alone on the stage, ticked by hand.
class StartFireGameTest : public host_test::ChallengeHostTest {
protected:
    void SetUp() override {
        ChallengeHostTest::SetUp();
        Voriri::init(StartFireChallenge::ID, game::EraID::EARLY_AMERICA);
        auto ui = platform::ArtPackage::load(appFolder() / "assets/sd/ChallengeUI.art");
        ASSERT_TRUE(ui);
        uiRoot = ui->createRoot();
        // As the host does: an opened run starts playing at once.
        Voriri::dispatch().addEventListener(
            game::ChallengeEvent::OPENED, [this](platform::Event&) { fire->startChallenge(); }, this);
    }
    void TearDown() override {
        Voriri::dispatch().removeEventListenersOf(this);
        if (fire) {
            driver.stage().removeChild(fire.get());
            fire->dispose();
            fire.reset();
        }
        ChallengeHostTest::TearDown();
    }

    // Loads and builds the game on the stage, then opens it as the host does.
    void build() {
        fire = std::make_shared<StartFireChallenge>();
        fire->uiLib = uiRoot;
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
    void press() { driver.pointerDown(centre().x, centre().y); }
    // One tick of scripted bowing: the pointer swings to one side or the other, turning every few ticks.
    void bowTick() {
        const bool right = (_swing++ / SWING_TICKS) % 2 == 0;
        driver.pointerMove(centre().x + (right ? SWING : -SWING), centre().y);
        tick();
    }
    // A part of the play scene by its path.
    std::shared_ptr<platform::MovieClip> part(std::string_view path) const {
        return clipAt(*fire->scene(), path);
    }

    std::shared_ptr<platform::MovieClip> uiRoot;
    std::shared_ptr<StartFireChallenge> fire;
    int _swing = 0;
};

// The game inside the real host.
class StartFireHostTest : public host_test::ChallengeHostTest {
protected:
    void SetUp() override {
        ChallengeHostTest::SetUp();
        game::Challenges::registerClass(StartFireChallenge::ID,
                                        [] { return std::make_shared<StartFireChallenge>(); });
    }

    // From the era choice to the goals panel.
    void openGoals() {
        framework::App::state().callScreen(game::ScreenID::ERA_CHALLENGE,
                                           platform::Value::object({{"challenge", StartFireChallenge::ID},
                                                                    {"era", game::EraID::EARLY_AMERICA}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::GAME_PANEL; }, 60));
    }
    // Closes the goals panel and waits for play to resume (behind the countdown when the run is playing).
    void play() {
        openGoals();
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    }
    std::shared_ptr<StartFireChallenge> fire() const {
        return std::dynamic_pointer_cast<StartFireChallenge>(host()->activeChallenge());
    }
    static platform::Point centre() { return {640, 400}; }
    // Scripted bowing from a press at the centre, frame by frame, until `done` or `frames` pass.
    bool bowUntil(const std::function<bool()>& done, int frames) {
        driver.pointerDown(centre().x, centre().y);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            const bool right = (i / SWING_TICKS) % 2 == 0;
            driver.pointerMove(centre().x + (right ? SWING : -SWING), centre().y);
        }
        return done();
    }
    // The player profile as stored on disk, read afresh.
    std::shared_ptr<game::User> storedProfile() const {
        return std::make_shared<game::User>(std::make_shared<framework::FileStorage>());
    }
};

} // namespace fire_test
