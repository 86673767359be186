#pragma once

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {
class ILocalStorage;
class MNAlertEvent;
class MNAlertExtension;
} // namespace framework

namespace game {

class UserData;

// The one player profile: preferences, goals and facts earned, narrations heard, one record per
// challenge, and which eras are unlocked. Every change is saved at once; stored records that are
// missing, partial or damaged load as defaults, never as a crash.
class User : public platform::EventDispatcher {
public:
    static constexpr int RATE_INTERVAL = 30;
    // Interactions counted for a new goal or fact, and for a new era on top.
    static constexpr int ADDITION_INTERACTIONS = 1;
    static constexpr int NEW_ERA_INTERACTIONS = 5;

    explicit User(std::shared_ptr<framework::ILocalStorage> storage);
    ~User() override;

    void addAchievement(const std::string& achievementID);
    void addFact(const std::string& challengeID, bool notify = true);
    bool hasAchievement(const std::string& achievementID) const;
    bool hasFact(const std::string& challengeID) const;
    int achievementCount() const;
    int factCount() const;
    bool hasPlayedNarration(const std::string& id) const;
    void playedNarration(const std::string& id);
    void saveChallengeData(const std::string& challengeID, const platform::Value& data);
    platform::Value loadChallengeData(const std::string& challengeID) const;

    int unlockedEraCount() const;
    std::optional<std::string> currentEraID() const;
    void resetEraUnlocks();
    bool isNewEraUnlock(const std::string& eraID) const;
    bool isLastEraUnlocked(const std::string& eraID) const;
    // Eras unlocked since the last reset, in the order unlocked.
    std::vector<std::string> newEraUnlocks;

    bool mute() const;
    void setMute(bool mute);
    void toggleMute() { setMute(!mute()); }
    bool vibrate() const;
    void setVibrate(bool vibrate);
    void toggleVibrate() { setVibrate(!vibrate()); }
    bool introduced() const;
    void setIntroduced(bool introduced);

    void addInteraction(int value);
    bool previouslyRated() const;
    void checkInteractions();

    // The stored goal and fact lists as they stand (for tests and the fact book).
    const std::vector<std::string>& achievements() const;
    const std::vector<std::string>& facts() const;
    int currentVersionInteractions() const;
    std::size_t versionCount() const;

private:
    void applyUnlockRule();
    // Saves a new goal or fact and counts it; returns the era it unlocked, or null.
    platform::Value saveGain(int erasBefore);
    void recordNewEra(const std::string& eraID);
    void onRateAnswer(framework::MNAlertEvent& event);
    static void applyMute(bool mute);

    std::unique_ptr<UserData> _data;
    std::vector<std::string> _achievementList;
    std::weak_ptr<framework::MNAlertExtension> _alert;
};

} // namespace game
