/*
 * Checks the list of eras, their thresholds and the rule that unlocks them. One test compares
 * ERA_LIST() with a table; others tie the eras to the challenges, which the first five share out
 * and whose goals and facts the last needs in full. applyUnlockRule() turns a number of goals and
 * of facts into flags on the shared era objects, which unlockedEraCount() and lastUnlockedEra()
 * then report. Flags stay set until resetUnlocked(), which the fixture calls around each test.
 */
#include "game/screens/era/Eras.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/EraID.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using game::Challenges;
using game::EraData;
using game::EraID;
using game::Eras;

namespace {

// The flags live for the whole process; each test starts from a fresh one.
class ErasTest : public ::testing::Test {
protected:
    void SetUp() override { Eras::resetUnlocked(); }
    // Clears the flags afterwards as well, so that tests outside this fixture do not find eras
    // left open.
    void TearDown() override { Eras::resetUnlocked(); }
};

} // namespace

TEST_F(ErasTest, TheSixErasInOrder) {
    struct Row {
        const char* id;
        const char* name;
        std::size_t challenges;
        int stars;
        int facts;
        int year;
        const char* dateRange;
    };
    const Row rows[] = {
        {EraID::EARLY_AMERICA, "Early America Era", 5, 0, 0, 1600, "1600"},
        {EraID::COLONIES, "The Colonies", 4, 3, 2, 1607, "1607 - 1755"},
        {EraID::REVOLUTION, "American Revolution", 4, 10, 4, 1776, "1765 - 1783"},
        {EraID::FRONTIER, "Frontier Era", 5, 20, 7, 1800, "1800 - 1848"},
        {EraID::GOLD_RUSH, "Gold Rush Era", 4, 40, 15, 1849, "1848 - 1865"},
        {EraID::FREE_FOR_ALL, "Land of the Free", 1, 71, 22, 1900, "1900"},
    };
    auto eras = Eras::ERA_LIST();
    ASSERT_EQ(eras.size(), std::size(rows));
    for (std::size_t i = 0; i < eras.size(); ++i) {
        const Row& row = rows[i];
        // A reference, not a copy, since the lookup below is compared with its address.
        const EraData& era = eras[i];
        EXPECT_EQ(era.id(), row.id);
        EXPECT_EQ(era.name(), row.name);
        EXPECT_EQ(era.challengeIDs().size(), row.challenges) << row.id;
        EXPECT_EQ(era.starCount(), row.stars) << row.id;
        EXPECT_EQ(era.dykCount(), row.facts) << row.id;
        EXPECT_EQ(era.year(), row.year) << row.id;
        EXPECT_EQ(era.dateRange(), row.dateRange) << row.id;
        EXPECT_FALSE(era.unlocked()) << row.id;
        EXPECT_EQ(Eras::getEraByID(row.id), &era);
    }
    EXPECT_EQ(&Eras::EARLY_AMERICA(), &eras[0]);
    EXPECT_EQ(&Eras::GOLD_RUSH(), &eras[4]);
    EXPECT_EQ(&Eras::FREE_FOR_ALL(), &eras[5]);
    EXPECT_EQ(Eras::FREE_FOR_ALL().challengeIDs(), std::vector<std::string>{"mayflower"});
    EXPECT_EQ(
        Eras::EARLY_AMERICA().challengeIDs(),
        (std::vector<std::string>{"bowAndArrow", "grindCorn", "startFire", "tomahawkThrow", "warDrum"}));
}

TEST_F(ErasTest, IDsThatNoEraHas) {
    ASSERT_NE(Eras::getEraByID("f4a"), nullptr);
    EXPECT_EQ(Eras::getEraByID("f4a")->name(), "Land of the Free");
    for (const char* id : {"welcome", "", "Colonies", "mayflower"})
        EXPECT_EQ(Eras::getEraByID(id), nullptr) << id;
}

TEST_F(ErasTest, TheFirstFiveErasHoldEveryChallengeOnce) {
    std::map<std::string, int> seen;
    // Leaves out the last era, whose one challenge, mayflower, also belongs to an earlier era and
    // would be counted twice.
    for (std::size_t i = 0; i + 1 < Eras::ERA_COUNT; ++i)
        for (const std::string& id : Eras::ERA_LIST()[i].challengeIDs())
            ++seen[id];
    ASSERT_EQ(seen.size(), Challenges::CHALLENGE_COUNT);
    // With the sizes equal, a count of 1 for each listed id leaves no room for an id outside the
    // list. A missing one reads as 0.
    for (const char* id : Challenges::CHALLENGE_LIST)
        EXPECT_EQ(seen[id], 1) << id;
}

TEST_F(ErasTest, ThresholdsRiseAndTheLastEraNeedsEverything) {
    auto eras = Eras::ERA_LIST();
    for (std::size_t i = 1; i < eras.size(); ++i) {
        EXPECT_GT(eras[i].starCount(), eras[i - 1].starCount()) << eras[i].id();
        EXPECT_GT(eras[i].dykCount(), eras[i - 1].dykCount()) << eras[i].id();
    }
    int goals = 0;
    int facts = 0;
    for (const char* id : Challenges::CHALLENGE_LIST) {
        goals += static_cast<int>(Challenges::getChallengeInfoByID(id)->achievements().size());
        ++facts;
    }
    EXPECT_EQ(Eras::FREE_FOR_ALL().starCount(), goals);
    EXPECT_EQ(Eras::FREE_FOR_ALL().dykCount(), facts);
}

TEST_F(ErasTest, UnlockRule) {
    struct Row {
        int goals;
        int facts;
        int unlocked;
        const char* last;
    };
    // Both thresholds must be met: 100 goals with 3 facts stop at the second era, because the
    // third asks for 10 and 4. The first asks for 0 and 0, so it opens with nothing found.
    const Row rows[] = {
        {0, 0, 1, EraID::EARLY_AMERICA}, {2, 2, 1, EraID::EARLY_AMERICA}, {3, 1, 1, EraID::EARLY_AMERICA},
        {3, 2, 2, EraID::COLONIES},      {100, 3, 2, EraID::COLONIES},    {9, 22, 2, EraID::COLONIES},
        {10, 4, 3, EraID::REVOLUTION},   {20, 7, 4, EraID::FRONTIER},     {40, 15, 5, EraID::GOLD_RUSH},
        {71, 21, 5, EraID::GOLD_RUSH},   {70, 22, 5, EraID::GOLD_RUSH},   {71, 22, 6, EraID::FREE_FOR_ALL},
    };
    for (const Row& row : rows) {
        // Without the reset, the row {9, 22} could pass on the two eras that {3, 2} had opened
        // before it.
        Eras::resetUnlocked();
        Eras::applyUnlockRule(row.goals, row.facts);
        EXPECT_EQ(Eras::unlockedEraCount(), row.unlocked) << row.goals << " goals, " << row.facts << " facts";
        ASSERT_NE(Eras::lastUnlockedEra(), nullptr);
        EXPECT_EQ(Eras::lastUnlockedEra()->id(), row.last);
        // The unlocked eras are the first of the list, with no gap.
        auto eras = Eras::ERA_LIST();
        for (std::size_t i = 0; i < eras.size(); ++i)
            EXPECT_EQ(eras[i].unlocked(), static_cast<int>(i) < row.unlocked) << eras[i].id();
    }
}

TEST_F(ErasTest, FlagsOnlyGrowUntilReset) {
    EXPECT_EQ(Eras::unlockedEraCount(), 0);
    EXPECT_EQ(Eras::lastUnlockedEra(), nullptr);
    Eras::applyUnlockRule(10, 4);
    // Alone, this call would open one era; the three opened by the call before it remain.
    Eras::applyUnlockRule(0, 0);
    EXPECT_EQ(Eras::unlockedEraCount(), 3);
    EXPECT_TRUE(Eras::getEraByID(EraID::REVOLUTION)->unlocked());
    Eras::resetUnlocked();
    EXPECT_EQ(Eras::unlockedEraCount(), 0);
}
