#pragma once

// The war drum under test: the host fixture with the game registered, an application folder that can
// swap single files of the generated assets (another note file, broken art) and a way into the game's
// private state. Its scripted players are the players library's.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/utils/MidiPlayback.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace game {

// The game's inner state, for tests only.
struct WarDrumChallengeProbe {
    using Game = WarDrumChallenge;
    // Sets the note clock to `seconds` as a tick would (sending what that step reaches) and moves
    // the markers.
    static void clockTo(Game& g, double seconds) {
        const bool was = g._midiPlayback->paused();
        g._midiPlayback->setPaused(false);
        g._midiPlayback->tick(0, seconds);
        g._midiPlayback->setPaused(was);
        g.updateActiveNotes();
    }
    static void tap(Game& g) {
        platform::MouseEvent event(platform::MouseEvent::MOUSE_DOWN);
        g.onMouseDown(event);
    }
    static void score(Game& g, bool hit) { g.updateScore(hit); }
    static void arrowStep(Game& g, double dt) { g.updateMeterArrow(dt); }
    static void dipStep(Game& g, double dt) { g.updateDrumDip(dt); }
    static double level(const Game& g) { return g.meterLevel(); }
    static int streak(const Game& g) { return g._hitStreak; }
    static int points(const Game& g) { return g._scoreboard->points_detail(); }
    static int shownStreak(const Game& g) { return g._scoreboard->points_basic(); }
    static int shownMultiplier(const Game& g) { return g._meterNumbers->currentFrame(); }
    static double meterRange(const Game& g) { return g._meterRange; }
    static double arrowY(const Game& g) { return g._meterArrow->y(); }
    static double arrowTarget(const Game& g) { return g._meterArrowTargetY; }
    static double burstAlpha(const Game& g) { return g._fireBurst->alpha(); }
    static double eagleAlpha(const Game& g) { return g._fireEagle->view->alpha(); }
    static framework::BasicSound& drum(const Game& g) { return *g._drumSoloAudio; }
    static framework::BasicSound& missSound(const Game& g) { return *g._missAudio; }
    static framework::BasicSound& streakSound(const Game& g) { return *g._streakAudio; }
    static framework::BasicSound& increaseSound(const Game& g) { return *g._streakIncreaseAudio; }
    static MidiPlayback& clock(const Game& g) { return *g._midiPlayback; }
    static std::size_t active(const Game& g) { return g._activeNotes.size(); }
    static bool hasFactoid(const Game& g) { return g._factoidNote != nullptr; }
    static int ambienceFrame(const Game& g) { return g._ambienceClip->currentFrame(); }
    static int ambienceStopFrame(const Game& g) { return g._ambienceClip->frameOfLabel(Game::STOP_LABEL); }
    static bool clockFollowsTrack(const Game& g) { return g._clockFollowsTrack; }
    // The markers in flight: their lane ("low"/"high"), state label, frame and factoid's visibility.
    struct Shown {
        std::string lane;
        std::string state;
        int frame;
        bool factoid;
        int note;
        int zone;
    };
    static std::vector<Shown> shown(const Game& g) {
        std::vector<Shown> out;
        for (const auto* m : g._activeNotes)
            out.push_back({m->clip->parent() == g._lowBeats.get() ? "low" : "high", m->state->currentLabel(),
                           m->clip->currentFrame(), m->factoid && m->factoid->visible(),
                           m->midiNote->noteType, m->zoneFrame});
        return out;
    }
};

} // namespace game

namespace war_drum_test {

namespace fs = std::filesystem;
using Probe = game::WarDrumChallengeProbe;

// Note data in the midicsv form with 1/1024 s per pulse, so whole and binary-fraction seconds are
// exact: one note per (seconds, note number).
inline std::string noteFile(const std::vector<std::pair<double, int>>& notes, const std::string& extra = "") {
    std::ostringstream csv;
    csv << "0, 0, Header, 1, 2, 1024\n1, 0, Start_track\n1, 0, Tempo, 1000000\n1, 0, End_track\n"
        << "2, 0, Start_track\n"
        << extra;
    for (const auto& [seconds, note] : notes) {
        const long pulse = static_cast<long>(seconds * 1024);
        csv << "2, " << pulse << ", Note_on_c, 9, " << note << ", 100\n";
        csv << "2, " << pulse + 64 << ", Note_off_c, 9, " << note << ", 0\n";
    }
    csv << "2, 0, End_track\n0, 0, End_of_file\n";
    return csv.str();
}

constexpr const char* NOTE_PATH = "assets/audio/challenges/WarDrumNoteData.csv";
constexpr const char* ART_PATH = "assets/sd/challenges/WarDrum.art";

class WarDrumTest : public game_test::GameFixture<game::WarDrumChallenge> {
protected:
    void SetUp() override { GameFixture::SetUp(); }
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
    std::shared_ptr<game::WarDrumChallenge> openAlone() {
        auto ui = loadArt("ChallengeUI");
        _ui = ui;
        game::Voriri::init(std::string(game::WarDrumChallenge::ID), std::string("earlyamerica"));
        auto g = std::make_shared<game::WarDrumChallenge>();
        g->uiLib = std::dynamic_pointer_cast<platform::MovieClip>(ui->getSWF("ui"));
        g->init();
        EXPECT_TRUE(
            driver.stepUntil([&] { return game::Voriri::state() == game::ChallengeState::OPENING; }, 60));
        g->open();
        _alone = g;
        return g;
    }

    // An art package of the application, loaded on its own (art completes on a later frame).
    std::shared_ptr<framework::AssetPackage> loadArt(const std::string& path) {
        auto package = std::make_shared<framework::AssetPackageSync>();
        package->addSWF("ui", framework::App::settings().assetPath, path);
        package->load();
        EXPECT_TRUE(driver.stepUntil([&] { return package->getSWF("ui") != nullptr; }, 30)) << path;
        return package;
    }

    std::unique_ptr<SwappedAppFolder> _swapped;
    std::shared_ptr<framework::AssetPackage> _ui;
    std::shared_ptr<game::WarDrumChallenge> _alone;
};

} // namespace war_drum_test
