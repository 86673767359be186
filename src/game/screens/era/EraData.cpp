/*
 * Builds an era record by moving its text and id list into place; the unlocked flag keeps its
 * default of false.
 */
#include "game/screens/era/EraData.h"

#include <utility>

namespace game {

EraData::EraData(std::string id, std::string name, std::vector<std::string> challengeIDs, int starCount,
                 int dykCount, int year, std::string dateRange)
    : _id(std::move(id)), _name(std::move(name)), _challengeIDs(std::move(challengeIDs)),
      _starCount(starCount), _dykCount(dykCount), _year(year), _dateRange(std::move(dateRange)) {}

} // namespace game
