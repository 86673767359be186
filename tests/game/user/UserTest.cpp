/*
 * Runs a player profile over records held in memory and checks its defaults, the repair of stored
 * data, the unlocking of eras and the mute setting. A profile reads its preferences and progress
 * when it is built, so a second make() over the same storage stands for the next start of the
 * game. Changes are written back through the storage, whose bytes and save counts the tests
 * inspect. Eras, sound volume, device and application are process-wide state, which the fixture
 * resets around each test.
 */
#include "game/user/User.h"
#include "framework/app/App.h"
#include "framework/tracking/IGameTracker.h"
#include "framework/util/storage/ILocalStorage.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"
#include "game/user/UserEvent.h"
#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/fs/Amf3.h"
#include "platform/media/SoundMixer.h"

#include <gtest/gtest.h>

#include <map>

using framework::App;
using game::User;
using game::UserEvent;
using platform::Value;

namespace {

// Records kept in memory, but passed through the real record encoding as the file storage does.
class MemoryStorage : public framework::ILocalStorage {
public:
    // Holds encoded bytes, not values, so a type that the encoding does not preserve would show up
    // in the tests.
    std::map<std::string, std::vector<std::uint8_t>> files;
    // Counts the saves per record, so that tests can notice a needless write as well as a missing
    // one.
    std::map<std::string, int> saves;

    void setBasePath(const std::string&) override {}
    // Encoding at once means that later changes to the caller's value do not reach the record. A
    // second save under the same path replaces the first, and the callback runs before the call
    // returns.
    bool save(const std::string& path, const Value& data, SaveCallback cb) override {
        files[path] = platform::Amf3::encode(data);
        ++saves[path];
        if (cb)
            cb(path);
        return true;
    }
    // An absent record loads as null, which is how a first start looks. Each load decodes afresh,
    // so callers do not share a value.
    Value load(const std::string& path, LoadCallback cb) override {
        auto it = files.find(path);
        Value v = it == files.end() ? Value(nullptr) : platform::Amf3::decode(it->second);
        if (cb)
            cb(path, v);
        return v;
    }
    bool erase(const std::optional<std::string>& path, EraseCallback) override {
        // With a path, the result tells whether a record was there. Without one, the comma
        // expression clears everything and gives true.
        return path ? files.erase(*path) > 0 : (files.clear(), true);
    }
    void flush() override {}
    // Removes the record as well as noting the reason, so the next load finds nothing and the same
    // damage is not met twice.
    void setAside(const std::string& path, const std::string& why) override {
        asideWhy[path] = why;
        files.erase(path);
    }
    std::map<std::string, std::string> asideWhy;
    // Reads through load(), so a test sees what a later start would see.
    Value record(const std::string& key) { return load(key, nullptr); }
};

struct RecordingTracker : framework::IGameTracker {
    std::vector<std::string> events;
    void startSession(const std::string&) override {}
    void endSession() override {}
    // Keeps name and parameters as one text, such as "Fact Found {challenge: bowAndArrow}", so
    // that a single comparison covers both. The other calls are accepted and dropped.
    void logEvent(const std::string& name, const Value& p) override {
        events.push_back(name + " " + p.toString());
    }
    void logError(const std::string&, const std::string&) override {}
    void logTimedEvent(const std::string&, const Value&) override {}
    void endTimedEvent(const std::string&, const Value&) override {}
    void dispose() override {}
};

// Gathers the goal ids challenge by challenge in list order, so the test that earns them all needs
// no list of its own.
std::vector<std::string> allGoals() {
    std::vector<std::string> goals;
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        for (const auto& g : game::Challenges::getChallengeInfoByID(id)->achievements())
            goals.push_back(g.id);
    return goals;
}

Value textArray(std::initializer_list<const char*> items) {
    Value a = Value::array();
    for (const char* s : items)
        a.push(Value(s));
    return a;
}

class UserProfile : public testing::Test {
protected:
    // The tracker has to exist before App::init() receives it, and init() follows the reset that
    // would undo it. Volume 1 gives the mute tests a known start.
    void SetUp() override {
        App::reset();
        game::Eras::resetUnlocked();
        platform::Device::reset();
        platform::SoundMixer::setVolume(1);
        tracker = std::make_shared<RecordingTracker>();
        App::init("com.quorvale.game", nullptr, tracker);
    }
    // Repeats the resets because unlocked eras and a muted mixer would otherwise leak into
    // whichever test runs next.
    void TearDown() override {
        App::reset();
        game::Eras::resetUnlocked();
        platform::Device::reset();
        platform::SoundMixer::setVolume(1);
    }
    // Every profile made in one test shares the fixture's storage, so a later one reads what an
    // earlier one saved.
    std::unique_ptr<User> make() { return std::make_unique<User>(storage); }

    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<RecordingTracker> tracker;
    // Being a member, it captures from before SetUp(), so lines logged while a profile loads are
    // caught too.
    platform::Log::Capture log;
};

} // namespace

TEST_F(UserProfile, FirstStartDefaults) {
    auto user = make();
    EXPECT_FALSE(user->mute());
    EXPECT_TRUE(user->vibrate());
    EXPECT_FALSE(user->introduced());
    EXPECT_EQ(user->achievementCount(), 0);
    EXPECT_EQ(user->factCount(), 0);
    EXPECT_FALSE(user->hasPlayedNarration("welcome"));
    // One era is open from the start, before any goal or fact.
    EXPECT_EQ(user->unlockedEraCount(), 1);
    EXPECT_EQ(user->currentEraID(), "earlyamerica");
    // The record for the running version exists in memory at this point, though nothing has been
    // written.
    EXPECT_EQ(user->versionCount(), 1u);
    EXPECT_TRUE(storage->files.empty()); // loading saves nothing
    EXPECT_TRUE(log.contains("VERSION: 1.0.0"));
    EXPECT_TRUE(log.contains("******USER DATA******"));
}

TEST_F(UserProfile, StoredRecordsRepairedAndVersionsAppended) {
    make(); // an earlier run registered the version alias before it wrote its records
    storage->save(
        "preferences",
        Value::object(
            {{"mute", false},
             {"vibrate", false},
             {"introduced", true},
             {"neverRate", false},
             {"versions",
              Value::vector("VersionData", {Value::typedObject("VersionData", {{"version", "0.9.0"},
                                                                               {"interactions", 12},
                                                                               {"rated", false},
                                                                               {"rateLater", false}})})}}),
        nullptr);
    // Mixes known and unknown ids on purpose: one of the three goals exists, and one of the two
    // facts names no challenge.
    storage->save(
        "progress",
        Value::object({{"achievements", textArray({"warDrum_score1", "no_such_goal", "bow_goal_x"})},
                       {"facts", textArray({"warDrum", "unknownChallenge"})},
                       {"narrations", textArray({"welcome"})}}),
        nullptr);
    storage->saves.clear();
    auto user = make();
    EXPECT_FALSE(user->vibrate());
    EXPECT_TRUE(user->introduced());
    EXPECT_EQ(user->versionCount(), 2u); // the update appended a record
    // The new record starts from 0; the 12 interactions belong to 0.9.0 and stay with it.
    EXPECT_EQ(user->currentVersionInteractions(), 0);
    EXPECT_EQ(user->achievementCount(), 1); // unknown goals do not count
    EXPECT_EQ(user->factCount(), 2);        // every stored fact counts
    EXPECT_TRUE(user->hasPlayedNarration("welcome"));
    // The unknown goal stays on disk until the next save of the progress.
    EXPECT_EQ(storage->record("progress").get("achievements").size(), 3u);
    // Any change to the progress would do here. It forces a save, and that save writes the one
    // known goal without the two others.
    user->playedNarration("colonies");
    EXPECT_EQ(storage->record("progress").get("achievements").size(), 1u);
    // Versions come back as a typed vector of version records.
    user->setMute(false);
    // The mute call above served to write the preferences. The appended version goes to the end,
    // so index 0 is still the older 0.9.0.
    const Value versions = storage->record("preferences").get("versions");
    ASSERT_TRUE(versions.arrayData());
    EXPECT_TRUE(versions.arrayData()->isVector);
    EXPECT_EQ(versions.at(0).className(), "VersionData");
    EXPECT_EQ(versions.at(0).get("interactions").asInt(), 12);
}

// Fields with defaults take them when their type is wrong; the record stays, with one line for it.
TEST_F(UserProfile, WrongTypedFieldsWithDefaultsKeepTheRecordWithOneLine) {
    // 'introduced' has the right type and must survive beside its two bad neighbours.
    storage->save("preferences", Value::object({{"mute", "yes"}, {"vibrate", 3}, {"introduced", true}}),
                  nullptr);
    storage->save("warDrum", Value::object({{"highscore", "lots"}, {"rounds", 4}}), nullptr);
    auto user = make();
    EXPECT_FALSE(user->mute());
    EXPECT_TRUE(user->vibrate());
    EXPECT_TRUE(user->introduced());
    // Both bad fields of the record share one line, so a badly damaged record does not flood the
    // log.
    EXPECT_EQ(log.count("[User] the record 'preferences' holds a text in 'mute', a number in 'vibrate'; they "
                        "take their defaults"),
              1u);
    const Value record = user->loadChallengeData("warDrum");
    // The repeated load is deliberate: the complaint about this record must still be counted once.
    user->loadChallengeData("warDrum");
    EXPECT_EQ(record.get("rounds").asInt(), 4);
    EXPECT_EQ(log.count("[User] the record 'warDrum' holds a text in 'highscore'; it takes its default"), 1u);
    EXPECT_TRUE(storage->asideWhy.empty());
    EXPECT_EQ(storage->files.count("preferences") + storage->files.count("warDrum"), 2u);
}

// One damaged record: the key it is stored under, what it holds, and the exact reason expected
// when it is set aside.
struct WrongTypedRow {
    const char* name;
    const char* key;
    // A function instead of a value, so the record is built when the test runs and not while the
    // tests are being registered. Lambdas without captures convert to it.
    Value (*stored)();
    const char* why;
    // Lets a failure print the row's name in place of its raw bytes.
    friend void PrintTo(const WrongTypedRow& row, std::ostream* os) { *os << row.name; }
};

class WrongTypedRecord : public UserProfile, public testing::WithParamInterface<WrongTypedRow> {};

// A record that is not an object, or holds a field of a type no default covers, is set aside as
// damaged with a line saying what was wrong, and the profile starts from the defaults.
TEST_P(WrongTypedRecord, IsSetAsideAndDefaultsAreUsed) {
    const auto& row = GetParam();
    // A good progress record goes in first. Rows that damage another record must leave its fact
    // alone, while rows for "progress" overwrite it with the next save.
    storage->save("progress", Value::object({{"facts", textArray({"warDrum"})}}), nullptr);
    storage->save(row.key, row.stored(), nullptr);
    auto user = make();
    // Also makes sure the challenge record has been read before the reasons are counted. In the
    // other rows there is no such record, and the answer is null as well.
    EXPECT_EQ(user->loadChallengeData("warDrum"), Value(nullptr));
    ASSERT_EQ(storage->asideWhy.size(), 1u);
    EXPECT_EQ(storage->asideWhy[row.key], row.why);
    EXPECT_EQ(storage->files.count(row.key), 0u);
    // The row with a good 'mute' of true but bad versions must give false here too: a damaged
    // record is dropped whole, not field by field.
    EXPECT_FALSE(user->mute());
    EXPECT_TRUE(user->vibrate());
    EXPECT_EQ(user->versionCount(), 1u);
    EXPECT_EQ(user->achievementCount(), 0);
    // Damage stays within its record: the fact is lost when the progress itself was bad and kept
    // otherwise.
    EXPECT_EQ(user->factCount(), std::string(row.key) == "progress" ? 0 : 1);
}

// The names become part of the test names, where the test library wants letters and digits without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrongTypedRecord,
    testing::Values(
        WrongTypedRow{"PreferencesAText", "preferences", [] { return Value("muted"); },
                      "the record holds a text where an object is stored"},
        WrongTypedRow{"VersionsNotVersionRecords", "preferences",
                      [] {
                          return Value::object({{"mute", true}, {"versions", textArray({"1.0.0"})}});
                      },
                      "the record holds a list in 'versions' where a list of version records is stored"},
        WrongTypedRow{"ProgressANumber", "progress", [] { return Value(42); },
                      "the record holds a number where an object is stored"},
        WrongTypedRow{"AchievementsAText", "progress",
                      [] {
                          // Names a goal that exists, yet a bare text is not accepted in place of
                          // a list of one.
                          return Value::object({{"achievements", "warDrum_score1"}});
                      },
                      "the record holds a text in 'achievements' where a list of texts is stored"},
        WrongTypedRow{"FactsWithANumber", "progress",
                      [] {
                          // A single number among the texts is enough to reject the list, even
                          // though the other entry is a known challenge.
                          return Value::object({{"facts", Value::array({7, "warDrum"})}});
                      },
                      "the record holds a list in 'facts' where a list of texts is stored"},
        WrongTypedRow{"ChallengeRecordAList", "warDrum", [] { return textArray({"1234"}); },
                      "the record holds a list where an object is stored"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserProfile, TheThirdGoalWithTwoFactsUnlocksTheColonies) {
    auto user = make();
    std::vector<std::string> heard;
    // 'newEra' is null unless this very goal opened an era, so the unlocking is settled before the
    // event goes out.
    user->addEventListener(UserEvent::ACHIEVEMENT_ADDED, [&](platform::Event& e) {
        heard.push_back("goal " + e.data.get("achievementID").asString() + " " +
                        e.data.get("newEra").toString());
    });
    user->addEventListener(UserEvent::FACT_FOUND, [&](platform::Event& e) {
        heard.push_back("fact " + e.data.get("challengeID").asString());
    });
    user->addFact("warDrum");
    user->addFact("bowAndArrow", false); // recorded and reported, no event
    user->addAchievement("warDrum_score1");
    user->addAchievement("warDrum_score1"); // held already: nothing
    user->addAchievement("warDrum_score2");
    // The counters are read just before the third goal, so the differences below belong to that
    // one call.
    const int before = user->currentVersionInteractions();
    const auto prefSaves = storage->saves["preferences"];
    const auto progressSaves = storage->saves["progress"];
    user->addAchievement("warDrum_score3");
    // Pins what one unlocking goal costs: 6 interactions, two writes of the preferences and one of
    // the progress. A step added to or removed from that path shows up here.
    EXPECT_EQ(user->currentVersionInteractions() - before, 6);
    EXPECT_EQ(storage->saves["preferences"] - prefSaves, 2);
    EXPECT_EQ(storage->saves["progress"] - progressSaves, 1);
    EXPECT_EQ(user->newEraUnlocks, (std::vector<std::string>{"colonies"}));
    EXPECT_TRUE(user->isLastEraUnlocked("colonies"));
    EXPECT_EQ(user->currentEraID(), "colonies");
    // The fact added with 'false' and the goal added twice leave no entry of their own.
    EXPECT_EQ(heard, (std::vector<std::string>{"fact warDrum", "goal warDrum_score1 null",
                                               "goal warDrum_score2 null", "goal warDrum_score3 colonies"}));
    EXPECT_EQ(platform::CallRecord::count("installAttribution", "measureAction"), 1u);
    EXPECT_EQ(platform::CallRecord::count("socialNetwork", "logEvent"), 1u);
    EXPECT_TRUE(log.contains("NEW ERA! colonies"));
    // Two facts and three goals make five; the repeated goal is not reported again. The silent
    // fact is, and stands at index 1.
    EXPECT_EQ(tracker->events.size(), 5u);
    EXPECT_EQ(tracker->events[1], "Fact Found {challenge: bowAndArrow}");
    EXPECT_EQ(tracker->events.back(), "Achievement {achievement: warDrum_score3}");
}

TEST_F(UserProfile, EveryGoalAndFactUnlocksEveryEra) {
    auto user = make();
    for (const auto& g : allGoals())
        user->addAchievement(g);
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        user->addFact(id);
    // These totals are written out, so adding or removing a goal, challenge or era means changing
    // them here.
    EXPECT_EQ(user->achievementCount(), 71);
    EXPECT_EQ(user->factCount(), 22);
    EXPECT_EQ(user->unlockedEraCount(), 6);
    EXPECT_EQ(user->currentEraID(), "f4a");
    // A new profile over the same records sees the same, without reporting new eras.
    game::Eras::resetUnlocked();
    auto again = make();
    EXPECT_EQ(again->unlockedEraCount(), 6);
    // Eras restored from stored progress are not news, so a restart does not announce them again.
    EXPECT_TRUE(again->newEraUnlocks.empty());
}

TEST_F(UserProfile, AStoredMuteSilencesFromTheStart) {
    make()->setMute(true);
    // Turns the sound back up, so that the silence checked below can only come from building the
    // new profile.
    platform::SoundMixer::setVolume(1);
    auto user = make();
    EXPECT_TRUE(user->mute());
    EXPECT_EQ(platform::SoundMixer::volume(), 0);
    // Unmuting has to reach both the mixer and the stored preferences.
    user->toggleMute();
    EXPECT_EQ(platform::SoundMixer::volume(), 1);
    EXPECT_FALSE(storage->record("preferences").get("mute").asBool());
}

TEST_F(UserProfile, ChallengeRecordsAreStoredUnchanged) {
    auto user = make();
    EXPECT_TRUE(user->loadChallengeData("warDrum").isNull());
    user->saveChallengeData("warDrum", Value::object({{"highscore", 1234}}));
    // Read through a second profile, so the score must have come from the storage and not from the
    // first one's memory.
    EXPECT_EQ(make()->loadChallengeData("warDrum").get("highscore").asInt(), 1234);
}
