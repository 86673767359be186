#pragma once

// A small application around the challenge host: the real host screen, stand-ins for its overlays,
// the shared sounds, a player profile over record files in a temporary folder, a recording tracker,
// every mini-game class the game registers, and a scripted mini-game registered under a listed id.
// The application folder is the generated placeholder assets, so real mini-games load their art.
// Tests of a real mini-game use `startRun(id)` / `startPlaying(id)` and drive `driver` (taps, drags,
// frames); `host()->activeChallenge()` is the running game.

#include "framework/app/AbstractApp.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/tracking/IGameTracker.h"
#include "framework/util/storage/FileStorage.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/ChallengeClasses.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"
#include "game/screens/placeholder/PlaceholderOverlays.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/testing/HeadlessDriver.h"

#include "platform/art/ArtContract.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <utility>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host_test {

namespace fs = std::filesystem;
using ::TempFolder;

// Every analytics call, in order, as "call name params".
struct RecordingTracker : framework::IGameTracker {
    std::vector<std::string> calls;
    void startSession(const std::string&) override {}
    void endSession() override {}
    void logEvent(const std::string& name, const platform::Value& p) override {
        calls.push_back("event " + name + " " + p.toString());
    }
    void logError(const std::string&, const std::string&) override {}
    void logTimedEvent(const std::string& name, const platform::Value& p) override {
        calls.push_back("start " + name + " " + p.toString());
    }
    void endTimedEvent(const std::string& name, const platform::Value& p) override {
        calls.push_back("end " + name + " " + p.toString());
    }
    void dispose() override {}
    std::vector<std::string> timed() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("start ", 0) == 0 || c.rfind("end ", 0) == 0)
                out.push_back(c);
        return out;
    }
};

struct StubSetup {
    int timeLimit = 0; // 0: untimed
    bool needsCountDown = true;
    bool delayOpen = false; // "challengeOpened" comes later, from `openNow`
    // On its first tick the game leaves the host for this screen, which disposes the game mid-tick.
    std::string leaveOnTick;
};

// A mini-game whose player is the test: it grants goals, finds its fact and ends when told. It runs
// under a test-only id of its own, with a record of its own (four goals), played as a revolution game.
class StubChallenge : public game::AbstractChallenge {
public:
    static constexpr const char* ID = "hostStub";
    static constexpr const char* ERA = "revolution";
    static game::ChallengeInfo record() {
        return game::ChallengeInfo(ID, "Host Stub", "Play the stand-in.",
                                   game::ChallengeFact{ID, "The stand-in has a fact of its own."},
                                   {{"hostStub_score1", "Earn 250 points"},
                                    {"hostStub_score2", "Earn 400 points"},
                                    {"hostStub_streak1", "Hit 25 in a row"},
                                    {"hostStub_streak2", "Hit 75 in a row"}});
    }
    using Setup = StubSetup;
    static inline Setup next;
    static inline StubChallenge* last = nullptr;
    // Counts the games made: a freed game's address may be reused by the next one.
    static inline int made = 0;
    const int serial = ++made;

    StubChallenge() : AbstractChallenge(ID, "StubChallenge", "POINTS"), _setup(next) {
        disposedInOwnTick = false;
        needsCountDown = _setup.needsCountDown;
        last = this;
    }
    ~StubChallenge() override {
        if (last == this)
            last = nullptr;
    }

    void open() override {
        if (_setup.timeLimit > 0)
            game::Voriri::setTimeLimit(_setup.timeLimit);
        if (!_setup.delayOpen)
            AbstractChallenge::open();
    }
    void openNow() { AbstractChallenge::open(); }
    const platform::ArtContract& contract() const override {
        static const platform::ArtContract none; // the stub draws nothing
        return none;
    }
    void update(double) override {
        if (!_setup.leaveOnTick.empty()) {
            framework::App::state().callScreen(std::exchange(_setup.leaveOnTick, ""));
            disposedInOwnTick = disposed();
        }
        ++ticks;
    }

    void grantGoal(int index) {
        const auto* info = game::Challenges::getChallengeInfoByID(ID);
        framework::App::user()->addAchievement(info->achievements().at(index).id);
    }
    void findFact() { framework::App::user()->addFact(ID); }
    // Sets the result, passes or fails, and closes at once (the stub has no end scene).
    void finish(bool passed, int score) {
        game::Voriri::setChallengeResult(game::ChallengeResult(score, "POINTS", passed));
        passed ? pass() : fail();
        close();
    }

    int ticks = 0;
    bool timedOut = false;
    // Whether the last game that left mid-tick saw itself disposed before its tick returned.
    static inline bool disposedInOwnTick = false;

protected:
    void onTimerComplete(platform::Event&) override {
        timedOut = true;
        game::Voriri::setState(game::ChallengeState::TIMES_UP);
        finish(false, 3);
    }

private:
    Setup _setup;
};

// The application around the host: the host pauses while an overlay is up and resumes when it closes.
class HostTestApp : public framework::AbstractApp {
public:
    std::vector<std::string> builtIDs;
    // Tests may put real screens in the table: what this gives for an id comes before the stand-ins.
    std::function<std::shared_ptr<framework::AbstractAppScreen>(const std::string&)> screens;
    std::shared_ptr<framework::AbstractAppScreen> buildScreen(const std::string& id) override {
        builtIDs.push_back(id);
        auto screen = screens ? screens(id) : nullptr;
        if (!screen)
            screen = make(id);
        screen->setName(id);
        return screen;
    }
    static std::shared_ptr<framework::AbstractAppScreen> make(const std::string& id) {
        using namespace game;
        if (id == ScreenID::ERA_CHALLENGE)
            return std::make_shared<EraChallenge>();
        if (id == ScreenID::GAME_PANEL)
            return std::make_shared<PlaceholderGamePanel>();
        if (id == ScreenID::FACT_DETAILS)
            return std::make_shared<PlaceholderFactDetails>();
        if (id == ScreenID::PAUSE)
            return std::make_shared<PlaceholderPause>();
        return std::make_shared<PlaceholderScreen>(id);
    }
    void onOverlayLoaded(platform::Event& event) override {
        AbstractApp::onOverlayLoaded(event);
        if (currScreen)
            currScreen->setPaused(true);
    }
    void onOverlayClosed(platform::Event& event) override {
        AbstractApp::onOverlayClosed(event);
        if (currScreen && !currOverlay)
            currScreen->setPaused(false);
    }
};

class ChallengeHostTest : public testing::Test {
protected:
    static constexpr double FRAME_S = 1.0 / 60;

    void SetUp() override {
        framework::App::reset();
        game::Voriri::reset();
        game::Eras::resetUnlocked();
        platform::Device::reset();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
        files.setFolder(platform::FileSystem::Root::Application, appFolder());
        files.setFolder(platform::FileSystem::Root::Storage, storageFolder.path());
        framework::App::setServiceFactories(
            [](std::shared_ptr<framework::ILocalStorage> s) {
                return std::make_shared<game::User>(std::move(s));
            },
            [] { return std::make_shared<game::SoundFX>(); });
        framework::App::settings().setQuality(driver.stage());
        framework::App::init("store", std::make_shared<framework::FileStorage>(), tracker);
        for (const char* id :
             {game::SFX::COLLECT, game::SFX::BUTTON_SM, game::SFX::BUTTON_LG_PRESS,
              game::SFX::BUTTON_LG_RELEASE, game::SFX::CHALLENGE_TICK, game::SFX::CHALLENGE_FAIL,
              game::SFX::CHALLENGE_TIMEUP, game::SFX::CHALLENGE_COUNTDOWN, game::SFX::CHALLENGE_GO,
              game::SFX::CREDIT_DRONE})
            framework::App::sfx().addSFX(id, shortSound());
        StubChallenge::next = {};
        game::Challenges::addTestRecord(StubChallenge::record());
        game::Challenges::registerClass(StubChallenge::ID, [] { return std::make_shared<StubChallenge>(); });
        game::registerChallengeClasses();
        app = std::make_shared<HostTestApp>();
        driver.stage().addChild(app);
        app->run();
    }

    void TearDown() override {
        driver.stage().removeChildren();
        app.reset();
        game::Challenges::removeTestRecord(StubChallenge::ID);
        game::Voriri::reset();
        game::Eras::resetUnlocked();
        platform::SoundMixer::stopAll();
        framework::App::reset();
    }

    static fs::path appFolder() { return fs::path(QUORVALE_GENERATED_DIR) / "app"; }

    // Half a second of silence: long enough to watch a play start.
    static std::shared_ptr<framework::BasicSound> shortSound() {
        auto sound = std::make_shared<platform::Sound>();
        sound->loadSamples(std::vector<std::int16_t>(platform::SoundMixer::SAMPLE_RATE, 0));
        return std::make_shared<framework::BasicSound>(sound);
    }

    // Asks for the host on a challenge (the stub's by default) and runs until its goals panel is up.
    void startRun(const std::string& challenge = StubChallenge::ID, int frames = 120) {
        framework::App::state().callScreen(
            game::ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", challenge}, {"era", era(challenge)}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::GAME_PANEL; }, frames));
    }
    // Starts the run and closes the goals panel; with a countdown, runs it out too.
    void startPlaying(const std::string& challenge = StubChallenge::ID) {
        startRun(challenge);
        press(game::PlaceholderGamePanel::PLAY);
        driver.stepUntil([&] { return !host()->paused(); }, 400);
    }

    static std::string era(const std::string& challenge = StubChallenge::ID) {
        if (challenge == StubChallenge::ID)
            return StubChallenge::ERA;
        for (const auto& e : game::Eras::ERA_LIST())
            for (const auto& id : e.challengeIDs())
                if (id == challenge)
                    return e.id();
        return "";
    }

    std::shared_ptr<game::EraChallenge> host() const {
        return std::dynamic_pointer_cast<game::EraChallenge>(app->currentScreen());
    }
    std::shared_ptr<game::PlaceholderScreen> overlay() const {
        return std::dynamic_pointer_cast<game::PlaceholderScreen>(app->currentOverlay());
    }
    std::string overlayID() const { return overlay() ? overlay()->name() : ""; }
    std::string overlayMode() const { return overlay() ? overlay()->params().get("mode").toString() : ""; }
    void press(const std::string& label) {
        auto o = overlay();
        ASSERT_TRUE(o) << "no overlay to press " << label << " on";
        ASSERT_TRUE(o->press(label)) << label << " is not on " << o->title();
        driver.step(2);
    }
    StubChallenge& game() {
        EXPECT_NE(StubChallenge::last, nullptr);
        return *StubChallenge::last;
    }
    // Runs frames until the run has handed over to its result overlay (fact card or scoreboard).
    bool runToResult(int frames = 600) {
        return driver.stepUntil(
            [&] { return overlayID() == game::ScreenID::FACT_DETAILS || overlayMode() == "scoreboard"; },
            frames);
    }

    TempFolder storageFolder;
    platform::FileSystem files;
    platform::HeadlessDriver driver{1280, 800};
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    std::shared_ptr<HostTestApp> app;
    platform::Log::Capture log;
};

} // namespace host_test
