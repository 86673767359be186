// Two guards over the whole application on the headless tablet. Every screen, overlay and built
// mini-game builds its views twice (leave and return, toggle, page away and back) without an
// art-contract line in the log; and wherever the walk stops, every text shown fits its box.
// With QUORVALE_SHOTS set to a folder, the walk also writes a picture of each stop there.

#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/EraSelect.h"
#include "game/screens/FactDetails.h"
#include "game/screens/GamePanel.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengePrompt.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/eraselect/EraSelectEnviro.h"
#include "game/screens/eraselect/EraSelectPanel.h"
#include "game/ui/FoldedButton.h"
#include "game/ui/TextFit.h"
#include "game/user/User.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/host/OffscreenPresenter.h"

#include "game/AppTestSupport.h"
#include "support/ArtContractLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using framework::App;
using game::ScreenID;
using platform::Value;

namespace {

// The object and each of its ancestors up to the root must be visible with an alpha above 0, so a
// field inside a faded-out panel does not count. The alphas are tested one by one, not multiplied.
bool shown(const platform::DisplayObject& object) {
    for (const platform::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0)
            return false;
    return true;
}

// Works upwards, putting each parent in front, and leaves off the root, which has no parent: a
// field "year" in an unnamed box in "page" on the stage reads "page/(unnamed)/year".
std::string pathOf(const platform::DisplayObject& object) {
    std::string path = object.name().empty() ? "(unnamed)" : object.name();
    for (const platform::DisplayObject* o = object.parent(); o && o->parent(); o = o->parent())
        path = (o->name().empty() ? "(unnamed)" : o->name()) + "/" + path;
    return path;
}

// Searches depth first, the object itself before its children, and returns the first match or
// null. The result does not keep the object alive.
const platform::DisplayObject* findNamed(const platform::DisplayObject& object, const std::string& name) {
    if (object.name() == name)
        return &object;
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (auto* found = findNamed(*child, name))
                return found;
    return nullptr;
}

// The walk gathers findings in two sets and each test judges one of them at the end, so a run
// reports the whole list instead of stopping at the first.
class FrontEndGuardTest : public app_test::WholeAppTest<> {
protected:
    // The most frames a screen or overlay may take to open before the wait counts as a failure.
    static constexpr int LOAD_FRAMES = 240;
    static constexpr int SETTLE_FRAMES = 60;

    void SetUp() override {
        WholeAppTest::SetUp();
        start();
        // Past the welcome film and the how-to-play slides; the map's introductions heard.
        auto& user = *App::user();
        user.playedNarration("welcome");
        for (const char* era : {"earlyamerica", "colonies", "revolution", "frontier", "goldrush"})
            user.playedNarration(era);
        user.setIntroduced(true);
        // Fact cards of both faces: the tomahawk's fact, the longest, is found.
        user.addFact(game::ChallengeID::TOMAHAWK_THROW, false);
        // An unset variable and an empty one both mean no pictures; _presenter then stays null,
        // which is what stop() tests.
        if (const char* folder = std::getenv("QUORVALE_SHOTS"); folder && *folder) {
            _shots = folder;
            _presenter = std::make_unique<platform::OffscreenPresenter>(driver.host());
        }
    }
    void TearDown() override {
        // Goes before the base fixture's teardown because the presenter was made on driver.host().
        _presenter.reset();
        WholeAppTest::TearDown();
    }

    // One stop of the walk: the art-contract lines logged since the last stop, and every shown text
    // field whose laid-out text overruns its box.
    void stop(const std::string& where) {
        driver.step(SETTLE_FRAMES);
        for (const auto& line : log.lines())
            if (isArtContractLine(line))
                artLines.insert(where + ": " + line);
        // Ties each line to the stop where it appeared; otherwise later stops would report it
        // again under their own names.
        log.clear();
        checkTexts(driver.stage(), where);
        if (_presenter) {
            std::string file = where;
            // Makes a plain file name: "Start #1" becomes "Start__1.png". The cast is needed
            // because isalnum is undefined for negative char values.
            for (auto& c : file)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            _presenter->writePng(driver.stage(), _shots / (file + ".png"));
        }
    }
    void checkTexts(const platform::DisplayObject& object, const std::string& where) {
        if (auto* field = dynamic_cast<const platform::TextField*>(&object)) {
            if (shown(*field) && !field->text().empty() && !game::TextFit::fits(*field))
                misfits.insert(where + ": " + pathOf(*field) + " \"" + field->text() + "\" (" +
                               std::to_string(int(field->textWidth())) + " x " +
                               std::to_string(int(field->textHeight())) + " in " +
                               std::to_string(int(field->boxWidth())) + " x " +
                               std::to_string(int(field->boxHeight())) + ")");
            return;
        }
        if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
            for (std::size_t i = 0; i < container->numChildren(); ++i)
                checkTexts(*container->getChildAt(i), where);
    }

    // Waits for the overlay to be gone too, so a screen that opens one by itself cannot be reached
    // this way. As in the other helpers, a failed ASSERT leaves only the helper: the failure is
    // recorded and the walk goes on.
    void showScreen(const char* id, const Value& params = Value()) {
        App::state().callScreen(id, params);
        ASSERT_TRUE(driver.stepUntil([&] { return screen() == id && overlay().empty(); }, LOAD_FRAMES))
            << id << " did not open";
    }
    void showOverlay(const char* id, const Value& params = Value()) {
        App::state().callOverlay(id, params);
        ASSERT_TRUE(driver.stepUntil([&] { return overlay() == id; }, LOAD_FRAMES)) << id << " did not open";
    }
    void closeOverlay() {
        App::state().closeOverlay();
        // Runs a fixed few frames and checks nothing; walkGame, which needs the game to resume,
        // waits for that itself.
        driver.step(5);
    }
    template <class T> std::shared_ptr<T> current() const {
        return std::dynamic_pointer_cast<T>(app->currentScreen());
    }
    // Null when no overlay is open or it is of another class, which lets walkGame use it as a wait
    // condition.
    template <class T> std::shared_ptr<T> currentOverlay() const {
        return std::dynamic_pointer_cast<T>(app->currentOverlay());
    }
    void tap(const platform::DisplayObject& object, int frames = 12) {
        ASSERT_TRUE(driver.tapOn(object)) << "cannot reach " << object.name();
        driver.step(frames);
    }

    // The title, its menu and slides, the credits and the promotions: each twice, with a screen between.
    void walkTitleScreens() {
        // The second round catches what goes wrong only when views are built again. Its number
        // keeps the rounds apart in reports and picture names.
        for (int round = 1; round <= 2; ++round) {
            const std::string r = " #" + std::to_string(round);
            showScreen(ScreenID::START);
            stop("Start" + r);
            for (const char* id : {ScreenID::MAIN_MENU, ScreenID::INTRODUCTION, ScreenID::CROSSPROMO}) {
                showOverlay(id);
                stop(std::string(id) + r);
                closeOverlay();
            }
            showScreen(ScreenID::APPS);
            stop("Apps" + r);
            showScreen(ScreenID::CREDITS);
            stop("Credits" + r);
        }
    }

    // Every era's page in details, grid and again details, paged right and then back left.
    void walkEraSelect() {
        showScreen(ScreenID::ERA_SELECT, Value::object({{"era", "earlyamerica"}}));
        auto screen = current<game::EraSelect>();
        ASSERT_TRUE(screen);
        auto& enviro = *screen->enviro();
        const int pages = int(enviro.panels().size());
        const auto each = [&](int page) {
            const std::string where = "EraSelect page " + std::to_string(page);
            stop(where + " details");
            auto panel = enviro.panels()[std::size_t(page)];
            panel->setMode(game::EraSelectPanel::CHALLENGE);
            stop(where + " grid");
            panel->setMode(game::EraSelectPanel::DETAILS);
            stop(where + " details again");
        };
        for (int page = 0; page < pages; ++page) {
            each(page);
            // The last page has nothing to its right, so n pages take n - 1 taps each way and the
            // loop below ends on page 0.
            if (page + 1 < pages)
                tap(*enviro.rightArrow()->view, SETTLE_FRAMES);
        }
        for (int page = pages - 1; page > 0; --page)
            tap(*enviro.leftArrow()->view, SETTLE_FRAMES);
        stop("EraSelect paged back");
        showScreen(ScreenID::FACTBOOK, Value::object({{"era", "earlyamerica"}}));
        stop("FactBook");
        showScreen(ScreenID::MAP, Value::object({{"era", "earlyamerica"}}));
        stop("Map");
        showScreen(ScreenID::ERA_SELECT, Value::object({{"era", "earlyamerica"}, {"challengeMode", true}}));
        stop("EraSelect again");
    }

    // One built game: its goals panel the first time (instructions, CONTINUE, the toggle both ways),
    // its fact cards paged both ways, the pause menu, a long notice, then the game left and
    // started again.
    void walkGame(const std::string& id) {
        const Value params = Value::object({{"challenge", id}, {"era", "earlyamerica"}});
        for (int round = 1; round <= 2; ++round) {
            const std::string where = id + " #" + std::to_string(round);
            // Not showScreen(): the goals panel opens over the game, and that helper waits until
            // no overlay is left.
            App::state().callScreen(ScreenID::ERA_CHALLENGE, params);
            ASSERT_TRUE(
                driver.stepUntil([&] { return currentOverlay<game::GamePanel>() != nullptr; }, LOAD_FRAMES))
                << id << " never showed its goals";
            auto panel = currentOverlay<game::GamePanel>();
            stop(where + " panel");
            if (panel->firstTime()) {
                tap(*panel->rightButton()->view());
                stop(where + " goals after continue");
            }
            // Two taps turn the panel over and back; the names serve as labels for the stops.
            for (const char* side : {"instructions", "goals"}) {
                tap(*panel->contentToggle());
                stop(where + " toggled to " + side);
            }
            showOverlay(ScreenID::FACT_DETAILS, params);
            auto cards = currentOverlay<game::FactDetails>();
            stop(where + " fact card");
            // Pages to panels 1, 2, 3, 4 and then back to 3, 2, 1, 0, so a challenge needs at
            // least five fact panels. In the second loop k is compared before it is lowered, so
            // the body sees 3 first and 0 last.
            for (int k = 0; k < 4; ++k)
                cards->setDetails(cards->factPanels()[std::size_t(k + 1)], game::FactDetails::LEFT);
            for (int k = 4; k-- > 0;)
                cards->setDetails(cards->factPanels()[std::size_t(k)], game::FactDetails::RIGHT);
            stop(where + " fact card paged");
            showOverlay(ScreenID::PAUSE);
            stop(where + " pause");
            closeOverlay();
            ASSERT_TRUE(driver.stepUntil([&] { return !current<game::EraChallenge>()->paused(); }, 300));
            stop(where + " playing");
            // A game without a stopwatch, or with a hidden one, is passed over. The bounds are in
            // the stage's coordinates, so they compare directly with its size; touching an edge
            // still counts as inside.
            if (auto watch = findNamed(*current<game::EraChallenge>(), "stopwatch"); watch && shown(*watch)) {
                const auto box = watch->getBounds(&driver.stage());
                if (box.y < 0 || box.x < 0 || box.y + box.height > driver.stage().stageHeight() ||
                    box.x + box.width > driver.stage().stageWidth())
                    misfits.insert(where + ": the stopwatch stands partly off the screen");
            }
            const auto* info = game::Challenges::getChallengeInfoByID(id);
            if (auto prompt = current<game::EraChallenge>()->prompt()) {
                // The last goal is often the longest; it shows first.
                const auto& goals = info->achievements();
                for (auto goal = goals.rbegin(); goal != goals.rend(); ++goal)
                    prompt->setPrompt(goal->description);
                prompt->setPrompt("New Era Unlocked: American Revolution", game::ChallengePrompt::ICON_LOCK);
                driver.step(game::ChallengePrompt::SLIDE_IN_FRAMES);
                stop(where + " notice");
            }
            // Leaves the game, so that the next round has to start it afresh.
            showScreen(ScreenID::START);
        }
    }

    void walk() {
        walkTitleScreens();
        walkEraSelect();
        // Creating a challenge without a class throws, so those are passed over; a game joins the
        // walk once it is registered.
        for (const char* id : game::Challenges::CHALLENGE_LIST)
            if (game::Challenges::hasClass(id))
                walkGame(id);
    }

    // Sets drop repeats within a stop, while the same finding at another stop stays, because the
    // stop's name leads the entry.
    std::set<std::string> artLines;
    std::set<std::string> misfits;

private:
    std::filesystem::path _shots;
    std::unique_ptr<platform::OffscreenPresenter> _presenter;
};

// A class name in brackets is not enough: the third line has one and is still no art-contract
// line.
TEST(ArtContractLines, AreTheLinesTheArtChecksWrite) {
    EXPECT_TRUE(isArtContractLine("[EraSelectPanel] missing 'year'"));
    EXPECT_TRUE(isArtContractLine("[GamePanel] the art has no \"titleText\""));
    EXPECT_FALSE(isArtContractLine("[GamePanel] unknown mode \"x\"; showing the goals"));
    EXPECT_FALSE(isArtContractLine("NEW ACHIEVEMENT!: warDrum_score1"));
}

std::string listed(const std::set<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

// The walk fills both sets but only artLines is judged here; misfits are left to the next test, so
// each kind of finding fails under its own name.
TEST_F(FrontEndGuardTest, EveryViewBuildsTwiceFromWholeArt) {
    walk();
    EXPECT_TRUE(artLines.empty()) << "art-contract lines:" << listed(artLines);
}

TEST_F(FrontEndGuardTest, EveryShownTextFitsItsBox) {
    walk();
    EXPECT_TRUE(misfits.empty()) << "texts that overrun their boxes:" << listed(misfits);
}

} // namespace
