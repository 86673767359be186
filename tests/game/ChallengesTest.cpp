/*
 * Checks the catalogue of challenges, the values it is made of and the registry that turns an id
 * into an object. The first tests go through CHALLENGE_LIST or a table of expected rows, fetch
 * each record by id and compare its texts and goals; others build ChallengeInfo and
 * ChallengeResult values directly. The last ones follow a creation to the registered factory, or
 * to the error raised when there is none. Records and registered classes are shared by the whole
 * process, so the tests that change them measure growth or take their factory out again.
 */
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/challenges/ClassRegistry.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using game::ChallengeAchievement;
using game::ChallengeFact;
using game::ChallengeID;
using game::ChallengeInfo;
using game::ChallengeResult;
using game::Challenges;

namespace {

// Keeps the order of achievements() and any repeats, so comparing the result with a literal list
// checks order as well as content.
std::vector<std::string> goalIDs(const ChallengeInfo& info) {
    std::vector<std::string> ids;
    for (const ChallengeAchievement& goal : info.achievements())
        ids.push_back(goal.id);
    return ids;
}

// A listed challenge whose class has not joined the registry (none once every game has joined).
const char* challengeWithoutClass() {
    // Gives the first such id in list order. The answer depends on what has been registered so
    // far, and null is a normal result that callers test for.
    for (const char* id : Challenges::CHALLENGE_LIST)
        if (!Challenges::hasClass(id))
            return id;
    return nullptr;
}

// The message of the error that a creation throws, or "" when it throws none.
std::string creationError(std::string_view id) {
    // Only std::runtime_error is turned into text; an exception of another type leaves the helper
    // and fails the calling test.
    try {
        Challenges::createChallengeByID(id);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Challenges, EveryListedChallengeHasItsRecord) {
    // Both sets span the whole loop, so a goal id must be unique across challenges, not merely
    // within its own.
    std::set<std::string> listed;
    std::set<std::string> goals;
    int goalCount = 0;
    int withFourGoals = 0;
    for (const char* id : Challenges::CHALLENGE_LIST) {
        EXPECT_TRUE(listed.insert(id).second) << "listed twice: " << id;
        const ChallengeInfo* info = Challenges::getChallengeInfoByID(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->id(), id);
        EXPECT_EQ(info->fact().id, id);
        EXPECT_FALSE(info->headline().empty()) << id;
        EXPECT_FALSE(info->instructions().empty()) << id;
        EXPECT_FALSE(info->fact().description.empty()) << id;
        for (const ChallengeAchievement& goal : info->achievements()) {
            EXPECT_TRUE(goals.insert(goal.id).second) << "goal id used twice: " << goal.id;
            EXPECT_FALSE(goal.description.empty()) << goal.id;
            ++goalCount;
        }
        if (info->achievements().size() == 4)
            ++withFourGoals;
        else
            EXPECT_EQ(info->achievements().size(), 3u) << id;
    }
    // The totals hang together: 17 challenges with 3 goals and 5 with 4 give 51 + 20 = 71. A new
    // challenge or goal changes several of them, and the last era's thresholds in ErasTest too.
    EXPECT_EQ(listed.size(), 22u);
    EXPECT_EQ(goalCount, 71);
    EXPECT_EQ(goals.size(), 71u);
    EXPECT_EQ(withFourGoals, 5);
}

TEST(Challenges, TitlesAndGoalIDsInTheirOrder) {
    struct Row {
        const char* id;
        const char* headline;
        // Compared as a whole vector, so the order counts: PAN_FOR_GOLD expects pgc_g3 before
        // pgc_g2.
        std::vector<std::string> goals;
    };
    const std::vector<Row> rows = {
        {ChallengeID::BOW_AND_ARROW,
         "Shoot the Targets",
         {"bowAndArrow_allTargets", "bowAndArrow_score1", "bowAndArrow_score2"}},
        {ChallengeID::GRIND_THE_CORN, "Make Cornmeal", {"gtcc_g1", "gtcc_g2", "gtcc_g3"}},
        {ChallengeID::START_FIRE, "Start a Fire", {"sfc_g1", "sfc_g2", "sfc_g3"}},
        {ChallengeID::TOMAHAWK_THROW,
         "Hit the Targets",
         {"tomahawkThrow_points1", "tomahawkThrow_pot", "tomahawkThrow_pumpkin", "tomahawkThrow_accuracy1"}},
        {ChallengeID::WAR_DRUM,
         "War Drum",
         {"warDrum_score1", "warDrum_score2", "warDrum_score3", "warDrum_streak1"}},
        {ChallengeID::MAYFLOWER,
         "Guide the Mayflower",
         {"mayflower_goal1", "mayflower_goal3", "mayflower_goal4"}},
        {ChallengeID::PLANT_CORN,
         "Grow the Corn",
         {"plantCorn_corn2", "plantCorn_corn3", "plantCorn_crows", "plantCorn_gophers"}},
        {ChallengeID::COLONIZE_LAND,
         "Build Cabins",
         {"colonizeLand_cabins1", "colonizeLand_cabins2", "colonizeLand_trees", "colonizeLand_pickaxe"}},
        {ChallengeID::FLY_KITE,
         "Fly Tobrell's Kite",
         {"tobrellKite_goal1", "tobrellKite_goal2", "tobrellKite_goal3"}},
        {ChallengeID::BLACKSMITH, "Follow Simon's Instructions", {"bsc_g1", "bsc_g2", "bsc_g3"}},
        {ChallengeID::TEA_PARTY, "Throw Tea", {"tpc_g1", "tpc_g2", "tpc_g3"}},
        {ChallengeID::HASKWYN, "Haskwyn's Ride", {"haskwyn_bells1", "haskwyn_bells2", "haskwyn_bells3"}},
        {ChallengeID::YANKEE_DOODLE,
         "Yankee Doodle",
         {"yankeeDoodle_score1", "yankeeDoodle_score2", "yankeeDoodle_streak1", "yankeeDoodle_streak2"}},
        {ChallengeID::SAW_THE_LOG, "Saw the Log", {"stl_g1", "stl_g2", "stl_g4"}},
        {ChallengeID::CATTLE_WRANGLE, "Wrangle the Cattle.", {"cwc_g1", "cwc_g2", "cwc_g3"}},
        {ChallengeID::HAND_CAR, "Hand Car", {"rcc_g1", "rcc_g2", "rcc_g3"}},
        {ChallengeID::BEAR_WRESTLING, "Wrestle the bear.", {"bwc_g1", "bwc_g2", "bwc_g4"}},
        {ChallengeID::PONY_EXPRESS,
         "Pony Express",
         {"ponyExpress_time1", "ponyExpress_time2", "ponyExpress_time3"}},
        {ChallengeID::DIGGER, "Dig For Gold", {"digger_goal1", "digger_goal2", "digger_goal3"}},
        {ChallengeID::TELEGRAPH, "Send a Telegraph", {"telegraph_msg1", "telegraph_msg2", "telegraph_msg3"}},
        {ChallengeID::GOLDEN_SPIKE, "Golden Spike!", {"gsc_g1", "gsc_g2", "gsc_g3"}},
        {ChallengeID::PAN_FOR_GOLD, "Pan for Gold!", {"pgc_g1", "pgc_g3", "pgc_g2"}},
    };
    // Makes a challenge that joins the list without a row here fail the test.
    ASSERT_EQ(rows.size(), Challenges::CHALLENGE_COUNT);
    for (const Row& row : rows) {
        const ChallengeInfo* info = Challenges::getChallengeInfoByID(row.id);
        ASSERT_NE(info, nullptr) << row.id;
        EXPECT_EQ(info->headline(), row.headline) << row.id;
        EXPECT_EQ(goalIDs(*info), row.goals) << row.id;
    }
}

TEST(Challenges, TextsKeepTheirExactSpelling) {
    struct Row {
        const char* challenge;
        const char* goal;
        const char* text;
    };
    // The match is character for character: the space that ends "Wrangle 5 cattle " and the two
    // spaces in "Tap each item  in" belong to the expected text.
    const Row rows[] = {
        {ChallengeID::CATTLE_WRANGLE, "cwc_g2", "Wrangle 5 cattle "},
        {ChallengeID::PONY_EXPRESS, "ponyExpress_time1", "Reach the station within 70 seconds."},
        {ChallengeID::PONY_EXPRESS, "ponyExpress_time3", "Reach the station within 50 seconds."},
        {ChallengeID::COLONIZE_LAND, "colonizeLand_pickaxe", "Use the pickaxe to clear 1 rocks"},
        {ChallengeID::PAN_FOR_GOLD, "pgc_g3", "Collect a mega nugget"},
        {ChallengeID::BOW_AND_ARROW, "bowAndArrow_allTargets", "Hit every target at least once."},
        {ChallengeID::BOW_AND_ARROW, "bowAndArrow_score1", "Earn 300 points."},
        {ChallengeID::BOW_AND_ARROW, "bowAndArrow_score2", "Earn 600 points."},
        {ChallengeID::START_FIRE, "sfc_g1", "Start your first fire"},
        {ChallengeID::START_FIRE, "sfc_g2", "Start a fire in under 10 seconds"},
        {ChallengeID::START_FIRE, "sfc_g3", "Start a fire in under 7 seconds"},
        {ChallengeID::TOMAHAWK_THROW, "tomahawkThrow_points1", "Get 350 points"},
        {ChallengeID::TOMAHAWK_THROW, "tomahawkThrow_pot", "Hit the pottery target"},
        {ChallengeID::TOMAHAWK_THROW, "tomahawkThrow_pumpkin", "Hit the pumpkin target"},
        {ChallengeID::TOMAHAWK_THROW, "tomahawkThrow_accuracy1", "Hit any 3 of the 4 targets in one round"},
        {ChallengeID::WAR_DRUM, "warDrum_score1", "Earn 50 points"},
        {ChallengeID::WAR_DRUM, "warDrum_score2", "Earn 100 points"},
        {ChallengeID::WAR_DRUM, "warDrum_score3", "Earn 200 points"},
        {ChallengeID::WAR_DRUM, "warDrum_streak1", "Hit 15 consecutive beats without missing"},
    };
    for (const Row& row : rows) {
        // The goal is sought in its own challenge's record, so this also shows that it hangs under
        // the right challenge.
        const ChallengeAchievement* goal =
            Challenges::getChallengeInfoByID(row.challenge)->getAchievementBy(row.goal);
        ASSERT_NE(goal, nullptr) << row.goal;
        EXPECT_EQ(goal->description, row.text);
    }
    const std::pair<const char*, const char*> instructions[] = {
        {ChallengeID::BLACKSMITH, "Tap each item  in the correct order."},
        {ChallengeID::WAR_DRUM, "Tap the screen in rhythm with the drum dots."},
        {ChallengeID::START_FIRE, "Slide the bow back and forth to start a fire as fast as you can."},
        {ChallengeID::TOMAHAWK_THROW, "Tap when the dot reaches the center of the crosshairs."},
        {ChallengeID::BOW_AND_ARROW,
         "Pull back the bow with your finger, move it up or down to aim, and release to fire!"},
    };
    for (const auto& [id, text] : instructions)
        EXPECT_EQ(Challenges::getChallengeInfoByID(id)->instructions(), text) << id;
    // A long text is checked by one fragment; with a single space after "right." find() would give
    // npos.
    EXPECT_NE(
        Challenges::getChallengeInfoByID(ChallengeID::PAN_FOR_GOLD)->instructions().find("right.  Collect"),
        std::string::npos);
    EXPECT_NE(
        Challenges::getChallengeInfoByID(ChallengeID::START_FIRE)->fact().description.find("smoke signals"),
        std::string::npos);
}

TEST(Challenges, LookUpsOfIDsThatNoChallengeHas) {
    // Ids match exactly: "WarDrum" differs from "warDrum" only in case and "warDrum " only in a
    // trailing space, yet neither is a hit. An unknown id gives null here, where
    // createChallengeByID throws.
    for (const char* id : {"", "welcome", "earlyamerica", "WarDrum", "warDrum "})
        EXPECT_EQ(Challenges::getChallengeInfoByID(id), nullptr) << id;
    const ChallengeInfo* haskwyn = Challenges::getChallengeInfoByID(ChallengeID::HASKWYN);
    EXPECT_EQ(haskwyn->achievements().size(), 3u);
    // A goal of another challenge is not this challenge's goal.
    EXPECT_EQ(haskwyn->getAchievementBy("warDrum_score1"), nullptr);
    EXPECT_EQ(haskwyn->getAchievementBy(""), nullptr);
    ASSERT_NE(haskwyn->getAchievementBy("haskwyn_bells2"), nullptr);
    EXPECT_EQ(haskwyn->getAchievementBy("haskwyn_bells2")->description, "Ring 5 bells.");
}

TEST(Challenges, PlayCountsBelongToTheOneRecordOfEachChallenge) {
    ChallengeInfo* kite = Challenges::getChallengeInfoByID(ChallengeID::FLY_KITE);
    ChallengeInfo* drum = Challenges::getChallengeInfoByID(ChallengeID::WAR_DRUM);
    // The records outlive a test and may already have plays, so the test measures growth from
    // these values instead of expecting 2 and 0.
    const int kitePlays = kite->playCount();
    const int drumPlays = drum->playCount();
    kite->addPlay();
    kite->addPlay();
    // Compares addresses: the lookup hands out one shared record, so a play added through one
    // pointer is seen through the next.
    EXPECT_EQ(Challenges::getChallengeInfoByID(ChallengeID::FLY_KITE), kite);
    EXPECT_EQ(Challenges::getChallengeInfoByID(ChallengeID::FLY_KITE)->playCount(), kitePlays + 2);
    EXPECT_EQ(drum->playCount(), drumPlays);
}

TEST(ChallengeInfo, TheFactTakesTheChallengesID) {
    // One object shows how two clashes are settled: the challenge's id replaces the one the fact
    // came with, and the earlier "quiz_a" hides the later.
    const ChallengeInfo info("quiz", "Quiz", "Answer.", ChallengeFact{"somethingElse", "A fact."},
                             {{"quiz_a", "First"}, {"quiz_b", "Second"}, {"quiz_a", "Repeated"}});
    EXPECT_EQ(info.fact().id, "quiz");
    EXPECT_EQ(info.fact().description, "A fact.");
    EXPECT_EQ(info.playCount(), 0);
    // The first goal of an id answers.
    ASSERT_NE(info.getAchievementBy("quiz_a"), nullptr);
    EXPECT_EQ(info.getAchievementBy("quiz_a")->description, "First");
    const ChallengeInfo noGoals("empty", "Empty", "", ChallengeFact{"", ""}, {});
    EXPECT_EQ(noGoals.fact().id, "empty");
    EXPECT_EQ(noGoals.getAchievementBy("quiz_a"), nullptr);
}

TEST(ChallengeResult, ScoresAreWholeNumbersInRange) {
    struct Row {
        double given;
        int score;
    };
    // The fraction is cut towards zero, so -3.7 gives -3 where rounding down would give -4. Values
    // beyond int stop at its limits and NaN becomes 0; a plain cast of such doubles to int is
    // undefined in C++, so the conversion has to deal with them first.
    const Row rows[] = {
        {12.9, 12},
        {-3.7, -3},
        {0.0, 0},
        {83456.0, 83456},
        {std::nan(""), 0},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChallengeResult(row.given, "POINTS").score, row.score) << row.given;

    const ChallengeResult plain(5, "CORN CAKES");
    EXPECT_TRUE(plain.passed);
    EXPECT_FALSE(plain.timeScore);
    EXPECT_EQ(plain.unit, "CORN CAKES");
    // The third argument is passed and the fourth timeScore. Both are the opposite of their
    // defaults, true and false, so an argument that was ignored would show.
    const ChallengeResult timed(6543.2, "SECONDS", false, true);
    EXPECT_EQ(timed.score, 6543);
    EXPECT_FALSE(timed.passed);
    EXPECT_TRUE(timed.timeScore);
}

TEST(Challenges, CreatingWithoutAClassRaisesTheError) {
    // Written out instead of taken from Challenges::NO_CLASS_FOUND, so that a change to the
    // constant's text fails here. The id follows directly, and an empty id leaves the bare prefix.
    const std::string prefix = "Era::onNewChallengeData: No Class Found For ID: ";
    EXPECT_EQ(creationError("nope"), prefix + "nope");
    EXPECT_EQ(creationError(""), prefix);
    EXPECT_EQ(creationError("welcome"), prefix + "welcome");

    // A listed id without a class gets the same message as an unknown one; with no such id left,
    // the check is passed over.
    if (const char* listed = challengeWithoutClass()) {
        EXPECT_EQ(creationError(listed), prefix + listed);
    }
}

TEST(Challenges, RegistrationRules) {
    platform::Log::Capture log;
    // The id is the reason for the refusal: the same kind of factory is accepted further down
    // under a listed id.
    EXPECT_FALSE(
        Challenges::registerClass("nope", [] { return std::shared_ptr<game::AbstractChallenge>(); }));
    EXPECT_FALSE(Challenges::hasClass("nope"));
    EXPECT_TRUE(log.contains("nope"));

    // The stand-ins go under a challenge that has no class, which they leave without one.
    const char* id = challengeWithoutClass();
    if (!id)
        GTEST_SKIP() << "every challenge has its class";
    EXPECT_FALSE(Challenges::registerClass(id, nullptr));
    EXPECT_FALSE(Challenges::hasClass(id));

    // The factory is asked on every creation; one that gives none counts as no class.
    int asked = 0;
    ASSERT_TRUE(Challenges::registerClass(id, [&asked] {
        ++asked;
        return std::shared_ptr<game::AbstractChallenge>();
    }));
    // hasClass answers for the registration alone, so it is true even though this factory gives no
    // object.
    EXPECT_TRUE(Challenges::hasClass(id));
    const std::string error = std::string(Challenges::NO_CLASS_FOUND) + id;
    EXPECT_EQ(creationError(id), error);
    EXPECT_EQ(creationError(id), error);
    // Two creations, two calls: neither registering nor hasClass ran the factory, and an empty
    // result is not remembered.
    EXPECT_EQ(asked, 2);
    // The factory holds a reference to the local counter, so it has to go before the test ends; a
    // later creation would otherwise write to a variable that no longer exists.
    Challenges::unregisterClass(id);
    EXPECT_FALSE(Challenges::hasClass(id));
    EXPECT_EQ(creationError(id), error);
    EXPECT_EQ(asked, 2);
}

namespace {
// A small type unrelated to challenges; serial tells which creation or which factory an object
// came from.
struct Game {
    int serial = 0;
};
} // namespace

TEST(ClassRegistry, EachCreationGivesANewObject) {
    game::ClassRegistry<Game> registry;
    int made = 0;
    ASSERT_TRUE(registry.add("mayflower", [&made] {
        auto g = std::make_shared<Game>();
        g->serial = ++made;
        return g;
    }));
    auto first = registry.create("mayflower");
    auto second = registry.create("mayflower");
    ASSERT_TRUE(first && second);
    // Both pointers are still held, so different addresses do mean two objects; the address of a
    // freed one could have been used again.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->serial, 1);
    EXPECT_EQ(second->serial, 2);

    // A name without a factory gives null here; it is Challenges that turns a missing class into
    // an exception.
    EXPECT_EQ(registry.create("plantCorn"), nullptr);
    EXPECT_FALSE(registry.add("plantCorn", nullptr));
    EXPECT_FALSE(registry.has("plantCorn"));

    // A later factory takes the place of the earlier one.
    ASSERT_TRUE(registry.add("mayflower", [] { return std::make_shared<Game>(Game{99}); }));
    // 99 cannot come from the first factory, which would number its next object 3.
    EXPECT_EQ(registry.create("mayflower")->serial, 99);
    // The second call finds nothing to remove, which is allowed.
    registry.remove("mayflower");
    registry.remove("mayflower");
    EXPECT_EQ(registry.create("mayflower"), nullptr);
}
