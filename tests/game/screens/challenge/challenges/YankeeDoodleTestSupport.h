#pragma once

// The marching game under test: the host fixture with the game registered, an application folder
// that can swap single files of the generated assets (another note file, a broken sound), a way into
// the game's private state and note files of the test's own.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"
#include "game/screens/challenge/challenges/utils/ParallaxTileSet.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <functional>
#include <map>
#include <sstream>

namespace game {

// The game's inner state, for tests only.
struct YankeeDoodleChallengeProbe {
    using Game = YankeeDoodleChallenge;
    // Sets the note clock to `seconds` as a tick would (sending what that step reaches) and moves
    // the markers.
    static void clockTo(Game& g, double seconds) {
        const bool was = g._midiPlayback->paused();
        g._midiPlayback->setPaused(false);
        g._midiPlayback->tick(0, seconds);
        g._midiPlayback->setPaused(was);
        g.updateActiveNotes();
    }
    // Runs the clock from `from` to `to` seconds in steps of 1/64 s, as ticks would.
    static void runClock(Game& g, double from, double to) {
        for (double t = from; t <= to; t += 1.0 / 64)
            clockTo(g, t);
    }
    // A press on the game at a stage point, as the pointer gives it.
    static void pressAt(Game& g, double stageX, double stageY) {
        platform::MouseEvent event(platform::MouseEvent::MOUSE_DOWN, true, stageX, stageY);
        g.onMouseDown(event);
    }
    static void tapLane(Game& g, int lane) { g.judgeTap(lane); }
    static void score(Game& g, bool hit) { g.updateScore(hit); }
    static void arrowStep(Game& g, double dt) { g.updateMeterArrow(dt); }
    static void fadeStep(Game& g, double dt) { g.updateFluteFade(dt); }
    static void facesStep(Game& g) { g.updateFaces(); }
    static double level(const Game& g) { return g.meterLevel(); }
    static int streak(const Game& g) { return g._hitStreak; }
    static int missWeight(const Game& g) { return g._missWeight; }
    static int points(const Game& g) { return g._scoreboard->points_detail(); }
    static int shownStreak(const Game& g) { return g._scoreboard->points_basic(); }
    static int shownMultiplier(const Game& g) { return g._meterNumbers->currentFrame(); }
    static double meterRange(const Game& g) { return g._meterRange; }
    static double arrowY(const Game& g) { return g._meterArrow->y(); }
    static platform::MovieClip& meterArrow(const Game& g) { return *g._meterArrow; }
    static framework::BasicSound& flute(const Game& g) { return *g._fluteAudio; }
    static framework::BasicSound& drum(const Game& g) { return *g._drumAudio; }
    static framework::BasicSound& missSound(const Game& g) { return *g._missAudio; }
    static framework::BasicSound& outro(const Game& g) { return *g._outroAudio; }
    static MidiPlayback& clock(const Game& g) { return *g._midiPlayback; }
    static Game::Phase phase(const Game& g) { return g._phase; }
    static bool clockFollowsTrack(const Game& g) { return g._clockFollowsTrack; }
    static std::string piperLabel(const Game& g) { return g._piperBody->view->currentLabel(); }
    static const std::vector<std::shared_ptr<platform::MovieClip>>& missClips(const Game& g) {
        return g._missClips;
    }
    static platform::MovieClip& pool(const Game& g, int lane) { return *g._lanes.at(lane).pool; }
    static double tileX(const Game& g) { return g._tileSets.back()->tiles().front()->x(); }
    // The centre of a lane's hit zone on the stage.
    static platform::Point zoneOnStage(const Game& g, int lane) {
        static const char* zones[] = {"beatUI/redHitZone", "beatUI/yellowHitZone", "beatUI/blueHitZone"};
        const auto zone = g.findByPath(zones[lane]);
        const auto bounds = zone->getBounds(zone->stage());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    // The markers on screen: lane, state label, frame, zone frame, badge shown, note number.
    struct Shown {
        int lane;
        std::string state;
        int frame;
        int zone;
        bool factoid;
        int note;
    };
    static std::vector<Shown> shown(const Game& g) {
        std::vector<Shown> out;
        for (const auto* m : g._activeNotes)
            out.push_back({m->lane, m->state->currentLabel(), m->clip->currentFrame(), m->zoneFrame,
                           m->factoid->visible(), m->midiNote->noteType});
        return out;
    }
};

} // namespace game

namespace yankee_doodle_test {

namespace fs = std::filesystem;
using Probe = game::YankeeDoodleChallengeProbe;
using Game = game::YankeeDoodleChallenge;

// Note data in the midicsv form with 1/1024 s per pulse, so whole and binary-fraction seconds are
// exact: one note per (seconds, note number).
inline std::string noteFile(const std::vector<std::pair<double, int>>& notes) {
    std::ostringstream csv;
    csv << "0, 0, Header, 1, 2, 1024\n1, 0, Start_track\n1, 0, Tempo, 1000000\n1, 0, End_track\n"
        << "2, 0, Start_track\n";
    for (const auto& [seconds, note] : notes) {
        const long pulse = static_cast<long>(seconds * 1024);
        csv << "2, " << pulse << ", Note_on_c, 0, " << note << ", 100\n";
        csv << "2, " << pulse + 64 << ", Note_off_c, 0, " << note << ", 0\n";
    }
    csv << "2, 0, End_track\n0, 0, End_of_file\n";
    return csv.str();
}

constexpr const char* NOTE_PATH = "assets/audio/challenges/YankeeDoodleNoteData.csv";
constexpr const char* FLUTE_PATH = "assets/audio/challenges/Drummer_Flute.mp3";
constexpr const char* OUTRO_PATH = "assets/audio/challenges/Drummer_Outro.mp3";
constexpr int RED = Game::RED_LANE;
constexpr int YELLOW = Game::YELLOW_LANE;
constexpr int BLUE = Game::BLUE_LANE;

class YankeeDoodleTest : public game_test::GameFixture<Game> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Random::seed(platform::Random::DEFAULT_SEED);
    }
    void TearDown() override {
        if (_alone)
            _alone->dispose();
        _alone.reset();
        if (_ui)
            _ui->dispose();
        GameFixture::TearDown();
    }

    // From now on the application folder swaps these files (paths under the application folder).
    void swapFiles(const std::map<std::string, std::string>& swapped) {
        _swapped = std::make_unique<SwappedAppFolder>(appFolder(), swapped);
        files.setFolder(platform::FileSystem::Root::Application, _swapped->path());
    }
    void useNotes(const std::string& csv) { swapFiles({{NOTE_PATH, csv}}); }

    // Without the host: the game loaded, built and opened, never ticked by anyone but the test.
    std::shared_ptr<Game> openAlone() {
        auto ui = loadArt("ChallengeUI");
        _ui = ui;
        game::Voriri::init(std::string(Game::ID), std::string("revolution"));
        auto g = std::make_shared<Game>();
        g->uiLib = std::dynamic_pointer_cast<platform::MovieClip>(ui->getSWF("ui"));
        g->init();
        EXPECT_TRUE(
            driver.stepUntil([&] { return game::Voriri::state() == game::ChallengeState::OPENING; }, 60));
        g->open();
        _alone = g;
        return g;
    }

    std::shared_ptr<framework::AssetPackage> loadArt(const std::string& path) {
        auto package = std::make_shared<framework::AssetPackageSync>();
        package->addSWF("ui", framework::App::settings().assetPath, path);
        package->load();
        EXPECT_TRUE(driver.stepUntil([&] { return package->getSWF("ui") != nullptr; }, 30)) << path;
        return package;
    }

    std::unique_ptr<SwappedAppFolder> _swapped;
    std::shared_ptr<framework::AssetPackage> _ui;
    std::shared_ptr<Game> _alone;
};

} // namespace yankee_doodle_test
