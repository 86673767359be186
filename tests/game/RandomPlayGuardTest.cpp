// A guard over the whole application on the intact generated art: every screen and overlay, and
// each built mini-game, is opened and played with seeded random taps, drags and back-key presses,
// and no art check may complain. Random play reaches rebuilds and states a scripted walk misses.

#include "framework/app/App.h"
#include "framework/app/AppState.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/user/User.h"
#include "platform/events/KeyboardEvent.h"

#include "game/AppTestSupport.h"
#include "support/ArtContractLines.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using framework::App;
using game::ScreenID;
using platform::Value;

namespace {

class RandomPlayGuardTest : public app_test::WholeAppTest<> {
protected:
    // Turns of the loop in play(). On average 400 turns bring 20 taps, 8 drags and 0.8 back keys.
    static constexpr int FRAMES_PER_PLACE = 400;
    static constexpr int OPEN_FRAMES = 90;

    void SetUp() override {
        WholeAppTest::SetUp();
        // Started once for the whole run: the places are visited one after another in the same
        // application.
        start();
        auto& user = *App::user();
        // Without this, a call for the era list would be sent to the welcome film on the map.
        user.playedNarration("welcome");
        user.setIntroduced(true);
    }

    // Random input for a while, from wherever the place leads.
    void play(const std::string& where) {
        std::uniform_real_distribution<double> unit(0, 1);
        const double w = driver.stage().stageWidth();
        const double h = driver.stage().stageHeight();
        for (int frame = 0; frame < FRAMES_PER_PLACE; ++frame) {
            // One draw picks the action: below 0.05 a tap, up to 0.07 a drag, up to 0.072 the back
            // key, otherwise a plain frame.
            const double r = unit(_random);
            if (r < 0.05)
                driver.tapAt(unit(_random) * w, unit(_random) * h);
            else if (r < 0.07)
                driver.dragFrom(unit(_random) * w, unit(_random) * h, unit(_random) * w, unit(_random) * h,
                                2 + int(unit(_random) * 20));
            else if (r < 0.072)
                driver.key(platform::Keyboard::BACK);
            else
                driver.step();
        }
        // The lines written while the place was opening are included, as the log was last cleared
        // at the end of the previous place. The label names where play began, not where the taps
        // led.
        for (const auto& line : log.lines())
            if (isArtContractLine(line))
                artLines.insert(where + ": " + line);
        log.clear();
    }

    void visitScreen(const char* id, const Value& params = Value()) {
        App::state().callScreen(id, params);
        driver.step(OPEN_FRAMES);
        play(id);
    }
    void visitOverlay(const char* id, const Value& params = Value()) {
        // Starts from the title each time, since the play before may have ended on another screen
        // or overlay.
        App::state().callScreen(ScreenID::START);
        driver.step(OPEN_FRAMES);
        App::state().callOverlay(id, params);
        driver.step(OPEN_FRAMES);
        play(id);
    }

    // A set, so a line repeated many times from one place is listed once.
    std::set<std::string> artLines;

private:
    // The fixed seed lets a failure be repeated. All places draw from this one sequence, so adding
    // or moving a place changes the input of those after it.
    std::mt19937 _random{2024};
};

TEST_F(RandomPlayGuardTest, RandomPlayOnIntactArtWritesNoArtContractLine) {
    const Value era = Value::object({{"era", "earlyamerica"}});
    for (const char* id : {ScreenID::START, ScreenID::APPS, ScreenID::CREDITS})
        visitScreen(id);
    for (const char* id : {ScreenID::ERA_SELECT, ScreenID::FACTBOOK, ScreenID::MAP})
        visitScreen(id, era);
    for (const char* id : {ScreenID::MAIN_MENU, ScreenID::INTRODUCTION, ScreenID::CROSSPROMO})
        visitOverlay(id);
    visitOverlay(ScreenID::FACT_DETAILS, Value::object({{"challenge", "warDrum"}, {"era", "earlyamerica"}}));
    // Challenges without a class are not built and are skipped.
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        if (game::Challenges::hasClass(id))
            visitScreen(ScreenID::ERA_CHALLENGE, Value::object({{"challenge", id}, {"era", "earlyamerica"}}));
    // All lines are gathered into one message, so a single run shows the complaints of every
    // place.
    std::string listed;
    for (const auto& line : artLines)
        listed += "\n  " + line;
    EXPECT_TRUE(artLines.empty()) << "art-contract lines:" << listed;
}

} // namespace
