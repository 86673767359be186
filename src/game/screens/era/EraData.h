#pragma once

#include <string>
#include <vector>

namespace game {

// One era of the time line: its challenges, what it takes to unlock it, and where the map shows it.
// Everything but the unlocked flag is fixed when the record is built.
class EraData {
public:
    EraData(std::string id, std::string name, std::vector<std::string> challengeIDs, int starCount,
            int dykCount, int year, std::string dateRange);

    const std::string& id() const { return _id; }
    // The name shown to the player.
    const std::string& name() const { return _name; }
    // The era's challenge ids, in the order the player meets them.
    const std::vector<std::string>& challengeIDs() const { return _challengeIDs; }
    // Goals (stars) the player must hold in total to unlock the era.
    int starCount() const { return _starCount; }
    // Facts the player must hold in total to unlock the era.
    int dykCount() const { return _dykCount; }
    // The era's year on the map's time line.
    int year() const { return _year; }
    // The era's date range as the map labels it.
    const std::string& dateRange() const { return _dateRange; }

    // Whether the player's totals reach both of the era's thresholds.
    bool isEarnedBy(int goalCount, int factCount) const {
        return goalCount >= _starCount && factCount >= _dykCount;
    }

    bool unlocked() const { return _unlocked; }
    // Sets the flag. Progress only grows, so nothing clears it while the game runs.
    void unlock() { _unlocked = true; }

private:
    friend class Eras; // clears the flags between tests

    std::string _id;
    std::string _name;
    std::vector<std::string> _challengeIDs;
    int _starCount;
    int _dykCount;
    int _year;
    std::string _dateRange;
    bool _unlocked = false;
};

} // namespace game
