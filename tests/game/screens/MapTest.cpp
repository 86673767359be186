// The map screen inside the whole application on the simulated Android device: the welcome film that
// stands before the first era list, each era's introduction, the ways out of both, and a close while
// the narration is still loading.

#include "game/screens/Map.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/QuorvaleAndroid.h"
#include "game/QuorvaleEvent.h"
#include "game/audio/SoundFX.h"
#include "game/dakota/Dakota.h"
#include "game/screens/ScreenID.h"
#include "game/screens/era/Eras.h"
#include "game/screens/placeholder/PlaceholderFrontEnd.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

#include "game/AppTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using framework::App;
using game::Map;
using game::ScreenID;
using platform::Value;

TEST(MapMarkerTest, TheYearFollowsTheMarkersXWithTheFractionDropped) {
    struct Row {
        double x;
        int year;
    };
    const Row rows[] = {{0, 1600},  {1.4, 1600},   {1.5, 1601}, {13.4, 1606}, {13.5, 1607},
                        {14, 1607}, {351.6, 1776}, {400, 1800}, {498, 1849}};
    for (const auto& row : rows)
        EXPECT_EQ(Map::markerYear(row.x), row.year) << "x " << row.x;
}

TEST(MapMarkerTest, EachErasYearHasItsRestingPlace) {
    struct Row {
        const char* era;
        double x;
    };
    const Row rows[] = {
        {"earlyamerica", 0}, {"colonies", 14}, {"revolution", 352}, {"frontier", 400}, {"goldrush", 498}};
    for (const auto& row : rows) {
        const auto* era = game::Eras::getEraByID(row.era);
        ASSERT_TRUE(era);
        EXPECT_EQ(Map::markerX(era->year()), row.x) << row.era;
        EXPECT_EQ(Map::markerYear(row.x), era->year()) << row.era;
    }
}

// The game with this map in its screen table, and a list of every screen it built. The era list is
// a plain stand-in that comes up at once, so the map's hand-over is seen on the frame it happens.
class MapApp : public game::QuorvaleAndroid {
public:
    std::shared_ptr<framework::AbstractAppScreen> buildScreen(const std::string& id) override {
        built.push_back(id);
        if (id == ScreenID::ERA_SELECT) {
            auto eras = game::makeFrontEndPlaceholder(id);
            eras->setName(id);
            return eras;
        }
        if (id != ScreenID::MAP)
            return QuorvaleAndroid::buildScreen(id);
        auto map = std::make_shared<Map>();
        map->setName(id);
        return map;
    }
    std::vector<std::string> built;
};

class MapTest : public app_test::WholeAppTest<MapApp> {
protected:
    void TearDown() override {
        App::dispatch().removeEventListenersOf(this);
        WholeAppTest::TearDown();
    }

    // Also keeps a list of the fades the application asks for.
    void start(const fs::path& appFolder = generatedApp()) {
        WholeAppTest::start(appFolder);
        if (HasFatalFailure())
            return;
        for (const char* type : {game::QuorvaleEvent::FADE_TO_BLACK, game::QuorvaleEvent::FADE_KILL})
            App::dispatch().addEventListener(
                type, [this](platform::Event& e) { fades.push_back(e.type()); }, this);
    }
    // A relaunch on the device's standard profile: the tablet is set only for the first launch.
    void restart() {
        App::dispatch().removeEventListenersOf(this);
        stop();
        reset();
        start();
    }

    std::shared_ptr<Map> map() const {
        return app ? std::dynamic_pointer_cast<Map>(app->currentScreen()) : nullptr;
    }
    int builds(const std::string& id) const {
        return static_cast<int>(std::count(app->built.begin(), app->built.end(), id));
    }
    game::User& user() const { return *App::user(); }
    bool heard(const std::string& id) const { return user().hasPlayedNarration(id); }
    std::shared_ptr<framework::BasicSound> narration() const { return App::sfx().narration(); }
    bool narrationPlaying() const { return narration() && narration()->isPlaying(); }
    void seconds(double s) { driver.step(static_cast<int>(s * 60 + 0.5)); }

    // Requests the map and runs until it is the open screen.
    void openMap(const std::string& era) {
        // An era is introduced only after the welcome film, which the era list waits for.
        if (era != "welcome")
            user().playedNarration("welcome");
        App::state().callScreen(ScreenID::MAP, Value::object({{"era", era}}));
        ASSERT_TRUE(driver.stepUntil([&] { return map() != nullptr; }, 30)) << "no map for " << era;
    }
    // Opens an era's introduction and runs until its narration has loaded and started.
    void openEra(const std::string& era) {
        openMap(era);
        ASSERT_TRUE(driver.stepUntil([&] { return heard(era); }, 60)) << era << " never started";
        speaking = map();
    }
    void tapScreen() { driver.tapAt(640, 400); }
    int bodyFrame() const { return speaking->dakota()->timeline().currentFrame(); }

    std::shared_ptr<Map> speaking;
    std::vector<std::string> fades;
};

TEST_F(MapTest, ANewPlayersFirstEraListIsTheWelcomeFilmAndOnceHeardNeverAgain) {
    start();
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return map() != nullptr; }, 30));
    auto film = map();
    EXPECT_TRUE(film->introMode());
    EXPECT_EQ(fades, std::vector<std::string>{"fadeKill"}); // a screen left black shows at once
    EXPECT_NE(film->timelineView()->parent(), film.get());  // no year line in the film

    // The narration counts as heard from the moment its file has loaded.
    ASSERT_TRUE(driver.stepUntil([&] { return heard("welcome"); }, 10));
    EXPECT_TRUE(narrationPlaying());
    EXPECT_EQ(film->dakota()->timeline().currentFrame(), 1); // the narrator waits off stage

    seconds(0.6); // the map has risen after 30 frames
    EXPECT_DOUBLE_EQ(film->mapView()->y(), App::settings().center().y);
    seconds(0.6); // the narrator walks on one second into the narration
    EXPECT_GT(film->dakota()->timeline().currentFrame(), 1);

    seconds(6.3); // 7.5 s: the picture fades to black from 7.4 s, still on the map
    EXPECT_EQ(fades, (std::vector<std::string>{"fadeKill", "fadeFromBlack"}));
    EXPECT_EQ(screen(), ScreenID::MAP);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 15));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "welcome");
    EXPECT_TRUE(narrationPlaying()); // it plays on into the era list's pan

    // From now on, in this run and the next, the era list opens directly.
    App::state().callScreen(ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 30));
    restart();
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 30));
    EXPECT_EQ(builds(ScreenID::MAP), 0);
}

TEST_F(MapTest, ATapSkipsTheWelcomeFilmThirtyFramesLaterWhileTheNarrationPlaysOn) {
    start();
    openMap("welcome");
    ASSERT_TRUE(driver.stepUntil([&] { return heard("welcome"); }, 10));
    tapScreen();
    EXPECT_EQ(fades, (std::vector<std::string>{"fadeKill", "fadeFromBlack"}));
    driver.step(28);
    EXPECT_EQ(screen(), ScreenID::MAP);
    EXPECT_TRUE(narrationPlaying());
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 3));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "welcome");
    EXPECT_TRUE(narrationPlaying()); // it plays on into the era list's pan
}

// The shell's black layer takes the taps once a fade is under way, so later taps are sent to the map
// itself here.
TEST_F(MapTest, EachFurtherTapRestartsTheSkipsDelayAndTheFade) {
    start();
    openMap("welcome");
    ASSERT_TRUE(driver.stepUntil([&] { return heard("welcome"); }, 10));
    auto film = map();
    const auto tap = [&] { film->dispatchEvent(platform::MouseEvent(platform::MouseEvent::MOUSE_UP)); };
    tap();
    driver.step(20);
    tap();
    driver.step(20);
    tap();
    EXPECT_EQ(std::count(fades.begin(), fades.end(), "fadeFromBlack"), 3);
    driver.step(29);
    EXPECT_EQ(screen(), ScreenID::MAP); // only the last tap's 30 frames count
    driver.step(1);
    EXPECT_EQ(screen(), ScreenID::ERA_SELECT);
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 1);
}

TEST_F(MapTest, ThePanCueLeavesAtOnceEvenDuringASkip) {
    start();
    openMap("welcome");
    ASSERT_TRUE(driver.stepUntil([&] { return heard("welcome"); }, 10));
    while (narration()->position() < 7500)
        driver.step();
    tapScreen();
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 10));
    seconds(2); // the skip's delay belonged to the closed map
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 1);
    EXPECT_EQ(screen(), ScreenID::ERA_SELECT);
}

TEST_F(MapTest, TheRevolutionStartsWhereTheColoniesEndedAndBuildsOutTo1776) {
    start();
    openMap("revolution");
    auto intro = map();
    EXPECT_FALSE(intro->introMode());
    EXPECT_EQ(intro->mapLine()->currentFrame(), intro->mapLine()->getLabelFrameNumber("colonies_complete"));
    EXPECT_EQ(intro->dateText(), "1607 - 1755");
    EXPECT_EQ(intro->dateLine()->currentFrame(), intro->dateLine()->totalFrames());
    EXPECT_EQ(intro->marker()->x(), 14);
    EXPECT_EQ(intro->yearText(), "1607");
    // Bottom to top: background, map, year line, narrator.
    EXPECT_EQ(intro->getChildIndex(intro->timelineView().get()), 2);
    EXPECT_EQ(intro->getChildIndex(intro->dakota()->view.get()), 3);

    driver.step(30); // the rise ends: the new dates come in and the map stands at the era
    const auto centre = App::settings().center();
    EXPECT_DOUBLE_EQ(intro->mapView()->y(), centre.y);
    EXPECT_DOUBLE_EQ(intro->timelineView()->y(), centre.y + Map::TIMELINE_REST_OFFSET_Y);
    EXPECT_EQ(intro->dateText(), "1765 - 1783");
    EXPECT_LT(intro->dateLine()->currentFrame(), intro->dateLine()->totalFrames());
    EXPECT_EQ(intro->mapLine()->currentFrame(), intro->mapLine()->getLabelFrameNumber("revolution"));
    EXPECT_TRUE(intro->dateLine()->isStepping());

    ASSERT_TRUE(driver.stepUntil([&] { return heard("revolution"); }, 10));
    const int quick = intro->dakota()->timeline().getLabelFrameNumber(game::Dakota::QUICK_WALKOUT);
    EXPECT_GE(intro->dakota()->timeline().currentFrame(), quick); // the quick walk-on
    seconds(1.1);                                                 // the build-out at 1 s
    EXPECT_TRUE(intro->mapLine()->isStepping());
    seconds(1.2);
    EXPECT_EQ(intro->mapLine()->currentFrame(), intro->mapLine()->getLabelFrameNumber("revolution_complete"));
    EXPECT_EQ(intro->marker()->x(), 352);
    EXPECT_EQ(intro->yearText(), "1776");
}

struct EraRow {
    const char* era;
    double restX;
    const char* year;
    const char* dates;
};

class MapEraTest : public MapTest, public testing::WithParamInterface<EraRow> {};

TEST_P(MapEraTest, TheIntroductionRecordsItselfBuildsOutAndLeavesOnItsCompleteCue) {
    const auto& row = GetParam();
    start();
    EXPECT_FALSE(heard(row.era));
    openEra(row.era);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 60 * 18));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), row.era);
    EXPECT_EQ(App::state().screenParams.get("challengeMode"), Value(true));
    EXPECT_EQ(speaking->marker()->x(), row.restX);
    EXPECT_EQ(speaking->yearText(), row.year);
    EXPECT_EQ(speaking->dateText(), row.dates);
    // The complete cue comes before the narration's end, whose tail plays on over the era list.
    EXPECT_TRUE(narrationPlaying());
    seconds(3);
    EXPECT_FALSE(narration());
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 1);
    restart(); // heard for good, so the era list will not ask for it again
    EXPECT_TRUE(heard(row.era));
}

INSTANTIATE_TEST_SUITE_P(Eras, MapEraTest,
                         testing::Values(EraRow{"earlyamerica", 0, "1600", "1600"},
                                         EraRow{"colonies", 14, "1607", "1607 - 1755"},
                                         EraRow{"revolution", 352, "1776", "1765 - 1783"},
                                         EraRow{"frontier", 400, "1800", "1800 - 1848"},
                                         EraRow{"goldrush", 498, "1849", "1848 - 1865"}),
                         [](const auto& info) { return std::string(info.param.era); });

TEST_F(MapTest, TheFirstEraBuildsOutFromTheBareMapWithTheMarkerAt1600) {
    start();
    openMap("earlyamerica");
    auto intro = map();
    EXPECT_EQ(intro->mapLine()->currentFrame(), 1);
    EXPECT_EQ(intro->dateLine()->currentFrame(), 1);
    EXPECT_EQ(intro->yearText(), "1600");
    driver.step(30);
    EXPECT_EQ(intro->mapLine()->currentFrame(), intro->mapLine()->getLabelFrameNumber("earlyamerica"));
    ASSERT_TRUE(driver.stepUntil([&] { return heard("earlyamerica"); }, 10));
    seconds(3);
    EXPECT_EQ(intro->mapLine()->currentFrame(),
              intro->mapLine()->getLabelFrameNumber("earlyamerica_complete"));
    EXPECT_EQ(intro->marker()->x(), 0);
    EXPECT_EQ(intro->yearText(), "1600");
}

TEST_F(MapTest, TheNarrationsEndLeavesWhenItComesBeforeTheCompleteCue) {
    start();
    openEra("colonies");
    auto sound = speaking->currentNarration();
    sound->pause();
    sound->play(0, sound->length() - 20); // the end comes before the cues still due
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 10));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "colonies");
    seconds(2);
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 1);
}

TEST_F(MapTest, ATapInAnIntroductionStopsTheNarrationAndLeavesAtOnce) {
    start();
    openEra("frontier");
    seconds(2);
    tapScreen();
    EXPECT_EQ(screen(), ScreenID::ERA_SELECT);
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "frontier");
    EXPECT_FALSE(narration());
    seconds(15);
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 1);
}

TEST_F(MapTest, ATapDuringTheRiseLeavesWithoutRecordingTheNarration) {
    start();
    openMap("goldrush");
    tapScreen();
    EXPECT_EQ(screen(), ScreenID::ERA_SELECT);
    seconds(2);
    EXPECT_FALSE(heard("goldrush"));
    EXPECT_FALSE(narration());
}

TEST_F(MapTest, AnEraWithoutANarrationStaysSilentUntilATap) {
    start();
    openMap("f4a");
    ASSERT_TRUE(driver.stepUntil([&] { return heard("f4a"); }, 60));
    EXPECT_TRUE(log.contains("[Map] no narration script for era 'f4a'"));
    seconds(15);
    EXPECT_EQ(screen(), ScreenID::MAP);
    tapScreen();
    EXPECT_EQ(screen(), ScreenID::ERA_SELECT);
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "f4a");
}

TEST_F(MapTest, WithoutItsArtTheIntroductionStillRunsOnItsNarration) {
    TempFolder installed;
    fs::copy(fs::path(QUORVALE_GENERATED_DIR) / "app/assets", installed.path() / "assets",
             fs::copy_options::recursive);
    fs::remove(installed.path() / "assets/sd/screens/Map.art");
    fs::remove(installed.path() / "assets/dakota/Dakota.art");
    start(installed.path());
    openEra("colonies");
    EXPECT_TRUE(log.contains("[Map] the art package screens/Map did not load"));
    EXPECT_TRUE(log.contains("[Dakota] missing 'dakota'"));
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 60 * 13));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "colonies");
}

// The back key on a map whose narration is still loading: the map closes for the title screen and
// never acts again, and its narration neither plays nor counts as heard.
class MapBackKeyTest : public MapTest, public testing::WithParamInterface<const char*> {};

TEST_P(MapBackKeyTest, DuringTheNarrationsLoadLeavesNothingBehind) {
    const std::string era = GetParam();
    start();
    openMap(era);
    auto closed = map();
    if (era != "welcome") { // the era's narration is asked for when the rise ends
        ASSERT_TRUE(driver.stepUntil([&] { return closed->currentNarration() != nullptr; }, 40));
    }
    ASSERT_TRUE(closed->currentNarration());
    ASSERT_FALSE(heard(era)); // still loading
    driver.key(platform::Keyboard::BACK);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));
    seconds(18); // longer than any narration
    EXPECT_EQ(screen(), ScreenID::START);
    EXPECT_FALSE(heard(era));
    EXPECT_FALSE(narrationPlaying());
    EXPECT_FALSE(closed->currentNarration()->isPlaying());
    EXPECT_EQ(closed->currentNarration()->position(), 0);
    EXPECT_EQ(closed->dakota()->timeline().currentFrame(), 1); // the narrator never walked on
    EXPECT_EQ(builds(ScreenID::ERA_SELECT), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MapBackKeyTest, testing::Values("welcome", "colonies"));

} // namespace
