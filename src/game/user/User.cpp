/*
 * Keeps the player's achievements, facts, narrations, settings and rating state, and writes them
 * back as they change. `UserData` holds the fields and turns them into two stored records,
 * progress and preferences, plus one record per challenge. A new achievement or fact runs through
 * `saveGain`, which saves, applies the era unlock rule and counts interactions; tracking and
 * events follow, so listeners meet the finished state. The counted interactions lead to the rating
 * prompt, whose answer arrives later through a listener on the alert. The unlocked eras themselves
 * are held by `Eras`, not here.
 */
#include "game/user/User.h"

#include "framework/ane/MNAlertEvent.h"
#include "framework/ane/MNAlertExtension.h"
#include "framework/app/App.h"
#include "framework/app/AppOS.h"
#include "framework/app/AppSettings.h"
#include "framework/tracking/IGameTracker.h"
#include "framework/util/storage/ILocalStorage.h"
#include "game/StoreSettings.h"
#include "game/TrackingEvents.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/EraID.h"
#include "game/screens/era/Eras.h"
#include "game/user/StoredRecord.h"
#include "game/user/UserEvent.h"
#include "platform/core/Log.h"
#include "platform/device/InstallAttribution.h"
#include "platform/device/SocialNetwork.h"
#include "platform/device/StoreLinks.h"
#include "platform/fs/ClassAliasRegistry.h"
#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <set>

namespace game {

using platform::Log;
using platform::Value;

namespace {

constexpr const char* PREFERENCES = "preferences";
constexpr const char* PROGRESS = "progress";
constexpr const char* VERSION_ALIAS = "VersionData";
constexpr const char* COLONIES_ACTION = "Colonies Unlocked";
constexpr const char* SOCIAL_LEVEL_EVENT = "Mobile App Achievement";
constexpr const char* HIGHSCORE = "highscore";

std::string flag(bool b) {
    return b ? "true" : "false";
}

Value textArray(const std::vector<std::string>& list) {
    Value a = Value::array();
    for (const auto& s : list)
        a.push(Value(s));
    return a;
}

} // namespace

// One application version's rating record.
struct VersionData {
    std::string version;
    int interactions = 0;
    bool rated = false;
    bool rateLater = false;

    Value toValue() const {
        // The keys here, those read in `from` and those registered in the `User` constructor must
        // stay the same; a field added to one belongs in all three.
        return Value::typedObject(VERSION_ALIAS, {{"version", version},
                                                  {"interactions", interactions},
                                                  {"rated", rated},
                                                  {"rateLater", rateLater}});
    }
    // A stored record, or none when it is not a version record.
    static std::optional<VersionData> from(const Value& v) {
        // The class name and a text version are what make a version record; failing either rejects
        // the item, and `isVersionList` then rejects the whole list.
        if (!v.isObject() || v.className() != VERSION_ALIAS || !v.get("version").isString())
            return std::nullopt;
        VersionData d;
        d.version = v.get("version").asString();
        const Value& n = v.get("interactions");
        // A count of the wrong type does not reject the record: a version "1.2" with the text "7"
        // as its interactions reads as 1.2 with 0.
        d.interactions = n.isNumber() ? n.asInt() : 0;
        d.rated = v.get("rated").asBool();
        d.rateLater = v.get("rateLater").asBool();
        return d;
    }
};

// The stored fields, with the reading and writing of the records.
class UserData {
public:
    // May be null: loading then leaves the initial values, saves do nothing, and the user lives in
    // memory for the run.
    std::shared_ptr<framework::ILocalStorage> storage;
    std::vector<VersionData> versions;
    bool mute = false;
    bool vibrate = true;
    bool introduced = false;
    bool neverRate = false;
    std::vector<std::string> achievements;
    std::vector<std::string> facts;
    std::vector<std::string> narrations;

    void load(std::shared_ptr<framework::ILocalStorage> s) {
        storage = std::move(s);
        if (!storage)
            return ensureVersion();
        {
            StoredRecord prefs(*storage, PREFERENCES);
            // Checked before the flags are read, because a bad version list damages the whole
            // record. The flags then all take their fallbacks instead of mixing stored values with
            // defaults.
            prefs.require("versions", isVersionList, "a list of version records");
            mute = prefs.flag("mute", false);
            vibrate = prefs.flag("vibrate", true);
            introduced = prefs.flag("introduced", false);
            neverRate = prefs.flag("neverRate", false);
            versions = readVersions(prefs.field("versions"));
        }
        {
            // Progress has no defaults to fall back on: a list of the wrong type damages the record,
            // which is then kept aside rather than overwritten by the next save.
            StoredRecord progress(*storage, PROGRESS);
            // All three lists are checked before one is kept. Were `facts` damaged after
            // `achievements` had been taken, the user would hold half of a record that has been
            // set aside; this way all three come back empty.
            for (const char* list : {"achievements", "facts", "narrations"})
                progress.texts(list);
            achievements = progress.texts("achievements");
            facts = progress.texts("facts");
            narrations = progress.texts("narrations");
        }
        ensureVersion();
    }

    void saveProgress() {
        // The record is replaced as a whole, so a list left out here would be lost at the next
        // gain.
        if (storage)
            storage->save(PROGRESS, Value::object({{"achievements", textArray(achievements)},
                                                   {"facts", textArray(facts)},
                                                   {"narrations", textArray(narrations)}}));
    }

    void savePreferences() {
        if (!storage)
            return;
        Value list = Value::vector(VERSION_ALIAS);
        for (const auto& v : versions)
            list.push(v.toValue());
        storage->save(PREFERENCES, Value::object({{"mute", mute},
                                                  {"vibrate", vibrate},
                                                  {"introduced", introduced},
                                                  {"versions", list},
                                                  {"neverRate", neverRate}}));
    }

    void saveChallengeData(const std::string& id, const Value& data) {
        if (storage)
            storage->save(id, data);
    }
    // A challenge's record: an object (anything else is set aside as damaged) whose best score,
    // when it is not a number, counts as no best (reported once a run).
    Value loadChallengeData(const std::string& id) {
        if (!storage)
            return Value(nullptr);
        StoredRecord record(*storage, id);
        // `insert` reports false when the id is already in the set, so the first reading of a
        // challenge in a run may log its defaults and later ones stay quiet.
        if (!reportedRecords.insert(id).second)
            record.quietDefaults();
        // Called for its note about a wrong type; the number itself is dropped. The record
        // returned below still holds the field as stored, so a caller has to check its type before
        // using it.
        record.number(HIGHSCORE, 0);
        return record.present() ? record.value() : Value(nullptr);
    }
    void replaceAchievements(std::vector<std::string> list) { achievements = std::move(list); }
    // Needs a version in the list, which `load` ensures on each of its paths by ending in
    // `ensureVersion`.
    VersionData& currentVersion() { return versions.back(); }
    const VersionData& currentVersion() const { return versions.back(); }

private:
    // The records whose defaulted fields were reported already.
    std::set<std::string> reportedRecords;

    // One bad item fails the list, because dropping it quietly would lose a rating record at the
    // next save.
    static bool isVersionList(const Value& v) {
        auto* a = v.arrayData();
        if (!a)
            return false;
        for (const auto& item : a->items)
            if (!VersionData::from(item))
                return false;
        return true;
    }
    // The version records of a checked list (absent: none).
    static std::vector<VersionData> readVersions(const Value& v) {
        std::vector<VersionData> out;
        if (auto* a = v.arrayData())
            for (const auto& item : a->items)
                out.push_back(*VersionData::from(item));
        return out;
    }

    void ensureVersion() {
        const std::string running = framework::App::version();
        // Only the last record is compared. With 1.0 and 1.1 stored, running 1.1 reuses its
        // record, while going back to 1.0 appends a third one with zero interactions. The new
        // record is not saved here; it goes out with the next preferences save.
        if (versions.empty() || versions.back().version != running)
            versions.push_back(VersionData{running, 0, false, false});
    }
};

User::User(std::shared_ptr<framework::ILocalStorage> storage) : _data(std::make_unique<UserData>()) {
    Log::write("VERSION: " + framework::App::version());
    auto& aliases = platform::ClassAliasRegistry::shared();
    // Done before `load`, since version records are recognised by this class name. The lookup
    // keeps a second `User` in the same process from registering the alias again.
    if (!aliases.find(VERSION_ALIAS))
        aliases.registerAlias({VERSION_ALIAS, {"version", "interactions", "rated", "rateLater"}, false});
    _data->load(std::move(storage));

    // Gathers the goal ids of the challenges that the eras list; an id with no challenge info adds
    // nothing.
    for (const auto& era : Eras::ERA_LIST())
        for (const auto& id : era.challengeIDs())
            if (auto* info = Challenges::getChallengeInfoByID(id))
                for (const auto& goal : info->achievements())
                    _achievementList.push_back(goal.id);

    Log::write("ACHIEVEMENTS BEFORE CLEANUP: " + std::to_string(_data->achievements.size()));
    for (const auto& a : _data->achievements)
        Log::write("-" + a);
    std::vector<std::string> known;
    // Stored ids that no listed challenge offers are dropped, so they do not count towards
    // unlocking eras. The stored record keeps them until the next progress save.
    for (const auto& a : _data->achievements)
        if (std::find(_achievementList.begin(), _achievementList.end(), a) != _achievementList.end())
            known.push_back(a);
    _data->replaceAchievements(std::move(known));

    Log::write("******USER DATA******");
    Log::write("MUTE: " + flag(_data->mute));
    Log::write("VIBE: " + flag(_data->vibrate));
    Log::write("ACHIEVEMENTS: " + std::to_string(_data->achievements.size()));
    for (const auto& a : _data->achievements)
        Log::write("-" + a);
    Log::write("FACTS");
    for (const auto& f : _data->facts)
        Log::write("-" + f);
    Log::write("NARRATIONS");
    for (const auto& n : _data->narrations)
        Log::write("-" + n);
    Log::write("*********************");

    // Runs after the cleanup, so that the counts hold known achievements only. Eras opened by this
    // first pass are not new: `recordNewEra` is reached from `saveGain` alone.
    applyUnlockRule();
    resetEraUnlocks();
    if (_data->mute)
        applyMute(true);
}

User::~User() {
    // The alert can outlive the user while its prompt is still unanswered; without this it would
    // call a destroyed listener.
    if (auto alert = _alert.lock())
        alert->removeEventListenersOf(this);
}

void User::applyMute(bool mute) {
    platform::SoundMixer::setVolume(mute ? 0 : 1);
}

void User::applyUnlockRule() {
    Eras::applyUnlockRule(achievementCount(), factCount());
}

bool User::hasAchievement(const std::string& id) const {
    const auto& a = _data->achievements;
    return std::find(a.begin(), a.end(), id) != a.end();
}

bool User::hasFact(const std::string& id) const {
    const auto& f = _data->facts;
    return std::find(f.begin(), f.end(), id) != f.end();
}

int User::achievementCount() const {
    return static_cast<int>(_data->achievements.size());
}
int User::factCount() const {
    return static_cast<int>(_data->facts.size());
}

void User::addAchievement(const std::string& achievementID) {
    if (hasAchievement(achievementID))
        return;
    // Taken before `saveGain` applies the unlock rule; afterwards the count would already include
    // an era opened by this achievement.
    const int before = unlockedEraCount();
    _data->achievements.push_back(achievementID);
    const Value newEra = saveGain(before);
    if (auto* tracker = framework::App::tracker())
        tracker->logEvent(TrackingEvents::ACHIEVEMENT, Value::object({{"achievement", achievementID}}));
    // Sent last, when the gain is saved and the eras are up to date. `newEra` is null unless this
    // achievement opened one.
    dispatchEvent(UserEvent(UserEvent::ACHIEVEMENT_ADDED,
                            Value::object({{"achievementID", achievementID}, {"newEra", newEra}})));
}

void User::addFact(const std::string& challengeID, bool notify) {
    if (hasFact(challengeID))
        return;
    const int before = unlockedEraCount();
    _data->facts.push_back(challengeID);
    const Value newEra = saveGain(before);
    if (auto* tracker = framework::App::tracker())
        tracker->logEvent(TrackingEvents::FACT_FOUND, Value::object({{"challenge", challengeID}}));
    // `notify` silences the event alone; the fact is still saved, tracked and counted towards the
    // eras.
    if (notify)
        dispatchEvent(UserEvent(UserEvent::FACT_FOUND,
                                Value::object({{"challengeID", challengeID}, {"newEra", newEra}})));
}

// Shared tail of both kinds of gain. The caller must have added the entry already, since the
// unlock rule works from the list sizes. Returns the id of the newly opened era, or null.
Value User::saveGain(int erasBefore) {
    _data->saveProgress();
    applyUnlockRule();
    Value newEra(nullptr);
    if (unlockedEraCount() > erasBefore) {
        // The count is one past the index of the last unlocked era: going from 2 to 3 picks index
        // 2, the third era. If one gain opens two eras at once, only the later one is recorded and
        // returned.
        auto& era = Eras::ERA_LIST()[static_cast<std::size_t>(unlockedEraCount() - 1)];
        addInteraction(NEW_ERA_INTERACTIONS);
        recordNewEra(era.id());
        newEra = Value(era.id());
    }
    // Added on top of the new-era amount, so a gain that opens an era counts for both.
    addInteraction(ADDITION_INTERACTIONS);
    return newEra;
}

void User::recordNewEra(const std::string& eraID) {
    // Kept free of duplicates and in order of unlocking, which `isLastEraUnlocked` relies on when
    // it looks at the back of the list.
    if (std::find(newEraUnlocks.begin(), newEraUnlocks.end(), eraID) == newEraUnlocks.end())
        newEraUnlocks.push_back(eraID);
    if (eraID == EraID::COLONIES) {
        platform::InstallAttribution::instance().measureAction(COLONIES_ACTION);
        if (platform::SocialNetwork::isSupported())
            platform::SocialNetwork::logEvent(SOCIAL_LEVEL_EVENT);
    }
    Log::write("NEW ERA! " + eraID);
}

bool User::hasPlayedNarration(const std::string& id) const {
    const auto& n = _data->narrations;
    return std::find(n.begin(), n.end(), id) != n.end();
}

void User::playedNarration(const std::string& id) {
    // A repeated narration returns before the save, so replaying one costs no write.
    if (hasPlayedNarration(id))
        return;
    _data->narrations.push_back(id);
    _data->saveProgress();
}

void User::saveChallengeData(const std::string& challengeID, const Value& data) {
    _data->saveChallengeData(challengeID, data);
}

Value User::loadChallengeData(const std::string& challengeID) const {
    return _data->loadChallengeData(challengeID);
}

int User::unlockedEraCount() const {
    return Eras::unlockedEraCount();
}

std::optional<std::string> User::currentEraID() const {
    if (auto* era = Eras::lastUnlockedEra())
        return era->id();
    return std::nullopt;
}

void User::resetEraUnlocks() {
    newEraUnlocks.clear();
}

bool User::isNewEraUnlock(const std::string& eraID) const {
    return std::find(newEraUnlocks.begin(), newEraUnlocks.end(), eraID) != newEraUnlocks.end();
}

bool User::isLastEraUnlocked(const std::string& eraID) const {
    // The emptiness test comes first because `back` on an empty vector is undefined.
    return !newEraUnlocks.empty() && newEraUnlocks.back() == eraID;
}

bool User::mute() const {
    return _data->mute;
}

void User::setMute(bool mute) {
    _data->mute = mute;
    _data->savePreferences();
    applyMute(mute);
}

bool User::vibrate() const {
    return _data->vibrate;
}

void User::setVibrate(bool vibrate) {
    _data->vibrate = vibrate;
    _data->savePreferences();
}

bool User::introduced() const {
    return _data->introduced;
}

void User::setIntroduced(bool introduced) {
    _data->introduced = introduced;
    _data->savePreferences();
}

void User::addInteraction(int value) {
    // Counts for the running version only, so an update starts again from zero. Each call writes
    // the preferences.
    _data->currentVersion().interactions += value;
    _data->savePreferences();
}

bool User::previouslyRated() const {
    // Looks across all recorded versions, but serves the log line only: a rating given to an older
    // version does not hold back the prompt for a new one.
    return std::any_of(_data->versions.begin(), _data->versions.end(), [](const auto& v) { return v.rated; });
}

void User::checkInteractions() {
    const auto& current = _data->currentVersion();
    Log::write("v" + current.version + " | INTERACTIONS: " + std::to_string(current.interactions) + " OF " +
               std::to_string(RATE_INTERVAL) + " | PREVIOUSLY RATED: " + flag(previouslyRated()));
    // `rated` belongs to the running version, while `neverRate` holds for all versions.
    if (current.rated || _data->neverRate)
        return;
    // Reaching the interval exactly is enough to prompt.
    if (current.interactions < RATE_INTERVAL)
        return;
    Log::write("RATING PROMPT!");
    if (!framework::MNAlertExtension::isSupported())
        return;
    auto alert = framework::MNAlertExtension::getInstance();
    if (!alert)
        return;
    // Kept before showing, so that the answer handler and the destructor can find the alert and
    // detach from it.
    _alert = alert;
    alert->addEventListener(framework::MNAlertEvent::ALERT_BUTTON_CLICKED, this, &User::onRateAnswer);
    // The order of the labels is what `onRateAnswer` switches on: 0 declines, 1 rates, 2
    // postpones.
    alert->show("Rate Quorvale", "If you are enjoying Quorvale, let us know by rating it in the app store.",
                {"No Thanks", "Rate Now", "Remind Me Later"});
}

void User::onRateAnswer(framework::MNAlertEvent& event) {
    // Detached first, so that a later click on the shared alert does not land here a second time.
    if (auto alert = _alert.lock())
        alert->removeEventListener(framework::MNAlertEvent::ALERT_BUTTON_CLICKED, this, &User::onRateAnswer);
    Log::write("BUTTON: " + std::to_string(event.buttonIndex));
    auto& current = _data->currentVersion();
    switch (event.buttonIndex) {
    case 0:
        _data->neverRate = true;
        break;
    case 1: {
        // Set on choosing to rate, whether or not a store page is opened below.
        current.rated = true;
        const std::string storeID = framework::App::storeID().value_or("");
        const auto& os = framework::App::settings().os;
        // The system decides for iOS; elsewhere the store id tells the two other stores apart, and
        // an empty or unknown id opens no page.
        if (os == framework::AppOS::IOS)
            platform::StoreLinks::open(std::string(StoreSettings::IOS_PAGE) + storeID);
        else if (!storeID.empty() && storeID == StoreSettings::STOREID_ANDROID)
            platform::StoreLinks::open(std::string(StoreSettings::ANDROID_PAGE) + storeID);
        else if (!storeID.empty() && storeID == StoreSettings::STOREID_KINDLE)
            platform::StoreLinks::open(std::string(StoreSettings::KINDLE_PAGE) + storeID);
        break;
    }
    case 2:
        current.rateLater = true;
        // Starting from zero puts the next prompt another full `RATE_INTERVAL` of interactions
        // away.
        current.interactions = 0;
        break;
    default:
        break;
    }
    // Shared by all the answers; an index outside the three labels saves the preferences
    // unchanged.
    _data->savePreferences();
}

const std::vector<std::string>& User::achievements() const {
    return _data->achievements;
}
const std::vector<std::string>& User::facts() const {
    return _data->facts;
}
int User::currentVersionInteractions() const {
    return _data->currentVersion().interactions;
}
std::size_t User::versionCount() const {
    return _data->versions.size();
}

} // namespace game
