/*
 * Keeps the facts about the challenges and the factories that make their games, both looked up by
 * id. The state lives in three function-local statics: the fixed records, the records added by
 * tests, and the class registry. isListed is the gate for reading a record, registering a class
 * and creating a game; an id passes it by standing in CHALLENGE_LIST or by having a test record. A
 * test must therefore add its record before it registers a class for a new id. A record and a
 * class are independent: a challenge can be described without being creatable.
 */
#include "game/screens/challenge/challenges/Challenges.h"

#include "game/screens/challenge/challenges/ClassRegistry.h"
#include "platform/core/Log.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

namespace {

using C = ChallengeID;

// The pony ride's goal texts are built from their number of seconds.
std::string withinSeconds(int seconds) {
    // The result is a full sentence with its stop: 70 gives "Reach the station within 70 seconds."
    return "Reach the station within " + std::to_string(seconds) + " seconds.";
}

// Every challenge's record, grouped by era in the era table's order. Each fact is built with its
// challenge's id; the record would force it anyway.
std::vector<ChallengeInfo> buildRecords() {
    std::vector<ChallengeInfo> records;
    // This only sets capacity. More records than CHALLENGE_COUNT would still be stored, at the
    // cost of a reallocation.
    records.reserve(Challenges::CHALLENGE_COUNT);
    // Takes the id once and hands it to both the record and its fact, so the two cannot differ.
    // Each goal in the braces is a pair: the goal's own id, then its text.
    auto add = [&](const char* id, const char* headline, const char* instructions, const char* fact,
                   std::vector<ChallengeAchievement> goals) {
        // The goals arrive by value, so they can be moved into the record without a second copy of
        // the list.
        records.emplace_back(id, headline, instructions, ChallengeFact{id, fact}, std::move(goals));
    };

    // Early America
    add(C::BOW_AND_ARROW, "Shoot the Targets",
        "Pull back the bow with your finger, move it up or down to aim, and release to fire!",
        "Native Americans made their bows from strong, springy woods such as ash, hickory and Osage "
        "orange, and strung them with twisted animal sinew.",
        {{"bowAndArrow_allTargets", "Hit every target at least once."},
         {"bowAndArrow_score1", "Earn 300 points."},
         {"bowAndArrow_score2", "Earn 600 points."}});
    add(C::GRIND_THE_CORN, "Make Cornmeal",
        "Swipe to knock the kernels off the cob, then drag the stone back-and-forth in the bowl to grind "
        "them into cornmeal.",
        "The corn that Native Americans grew came in many colors: its kernels could be yellow, white, "
        "red, blue, purple or even almost black.",
        {{"gtcc_g1", "Grind your first corn"},
         {"gtcc_g2", "Grind 3 corns in one turn"},
         {"gtcc_g3", "Grind 5 corns in one turn"}});
    add(C::START_FIRE, "Start a Fire", "Slide the bow back and forth to start a fire as fast as you can.",
        "Native Americans sent messages over long distances with smoke signals, covering a fire with a "
        "blanket and lifting it to send up puffs of smoke that could be seen for miles.",
        {{"sfc_g1", "Start your first fire"},
         {"sfc_g2", "Start a fire in under 10 seconds"},
         {"sfc_g3", "Start a fire in under 7 seconds"}});
    // The number of goals is not fixed: this record has four, the ones before it three each.
    add(C::TOMAHAWK_THROW, "Hit the Targets", "Tap when the dot reaches the center of the crosshairs.",
        "Native Americans used tomahawks for much more than hunting and fighting: they chopped wood and "
        "cut with them, and some tomahawks were also pipes, smoked together at ceremonies of peace.",
        {{"tomahawkThrow_points1", "Get 350 points"},
         {"tomahawkThrow_pot", "Hit the pottery target"},
         {"tomahawkThrow_pumpkin", "Hit the pumpkin target"},
         {"tomahawkThrow_accuracy1", "Hit any 3 of the 4 targets in one round"}});
    add(C::WAR_DRUM, "War Drum", "Tap the screen in rhythm with the drum dots.",
        "To many Native American peoples the beat of the drum is the heartbeat of Mother Earth, and "
        "drumming joins everyone together in song, dance and prayer.",
        {{"warDrum_score1", "Earn 50 points"},
         {"warDrum_score2", "Earn 100 points"},
         {"warDrum_score3", "Earn 200 points"},
         {"warDrum_streak1", "Hit 15 consecutive beats without missing"}});

    // The colonies
    add(C::MAYFLOWER, "Guide the Mayflower", "Steer the ship, collect crates, and avoid obstacles!",
        "In 1620 the Pilgrims' crossing of the Atlantic Ocean on the Mayflower took 66 days, from "
        "England to the coast of Cape Cod.",
        {{"mayflower_goal1", "Reach land with at least 3 crew members still aboard."},
         {"mayflower_goal3", "Earn 1000 Points."},
         {"mayflower_goal4", "Earn 1300 Points."}});
    add(C::PLANT_CORN, "Grow the Corn",
        "Drag items from the right to the plots in the field. First dig a hole, plant a seed, then water "
        "it. Tap to harvest ears of corn and protect them from pests.",
        "Corn became the settlers' most important food, and it was the Wampanoag people who taught them "
        "how to plant it, with a fish buried in each hill to feed the soil.",
        {{"plantCorn_corn2", "Harvest 20 ears of corn"},
         {"plantCorn_corn3", "Harvest 30 ears of corn"},
         {"plantCorn_crows", "Shoo 3 crows away"},
         {"plantCorn_gophers", "Save corn stalks from gophers 3 times"}});
    add(C::COLONIZE_LAND, "Build Cabins",
        "Harvest trees and rocks by tapping them, then drag the required amount to each plot.",
        "Most Pilgrim families lived in a house with just one room, where they cooked, ate and slept "
        "around the fireplace.",
        {{"colonizeLand_cabins1", "Build 2 cabins"},
         {"colonizeLand_cabins2", "Build 5 cabins"},
         {"colonizeLand_trees", "Clear 10 trees"},
         {"colonizeLand_pickaxe", "Use the pickaxe to clear 1 rocks"}});
    add(C::FLY_KITE, "Fly Tobrell's Kite",
        "Swipe in any direction to guide the kite into as many lightning strikes as you can.",
        "In 1752 Tobrell flew a kite in a thunderstorm to prove that lightning is a form of electricity.",
        {{"tobrellKite_goal1", "Get 3 Strikes"},
         {"tobrellKite_goal2", "Get 5 Strikes"},
         {"tobrellKite_goal3", "Get 10 Strikes"}});

    // The revolution
    add(C::BLACKSMITH, "Follow Simon's Instructions", "Tap each item  in the correct order.",
        "A colonial blacksmith's most common work was making horseshoes and fitting them to horses' "
        "hooves, but he also forged nails, tools, hinges and pots.",
        {{"bsc_g1", "Reach a high score of 3"},
         {"bsc_g2", "Reach a high score of 5"},
         {"bsc_g3", "Reach a high score of 10"}});
    add(C::TEA_PARTY, "Throw Tea",
        "Fling tea over the side of the ship, and get bonus points for every Redcoat you hit!",
        "At the Boston Tea Party in 1773 the colonists threw 342 chests of tea, more than 90,000 pounds, "
        "into Boston Harbor.",
        {{"tpc_g1", "Throw 10 crates overboard in one turn"},
         {"tpc_g2", "Throw 20 crates overboard in one turn"},
         {"tpc_g3", "Capsize a Red Coat"}});
    add(C::HASKWYN, "Haskwyn's Ride",
        "Tap the screen to jump over obstacles, hit the bells to warn the town that the British are "
        "coming!",
        "On the night of April 18, 1775, Haskwyn rode about 13 miles from Charlestown to Lexington to "
        "warn the colonists that British soldiers were on the march.",
        {{"haskwyn_bells1", "Ring 3 bells."},
         {"haskwyn_bells2", "Ring 5 bells."},
         {"haskwyn_bells3", "Ring 10 bells."}});
    add(C::YANKEE_DOODLE, "Yankee Doodle", "Tap the screen in rhythm with the notes.",
        "British soldiers first sang \"Yankee Doodle\" to make fun of the colonists, but the Americans "
        "made the song their own and sang it proudly during the Revolution.",
        {{"yankeeDoodle_score1", "Earn 250 points"},
         {"yankeeDoodle_score2", "Earn 400 points"},
         {"yankeeDoodle_streak1", "Hit 25 consecutive notes without missing"},
         {"yankeeDoodle_streak2", "Hit 75 consecutive notes without missing"}});

    // The frontier
    add(C::SAW_THE_LOG, "Saw the Log",
        "Tap the saw in rhythm to cut. Hit the 'Sweet Spot' four times in a row for a 'Super Cut!'.",
        "Many frontier log cabins were built without a single nail: the logs were notched near their "
        "ends so that they locked together at the corners.",
        {{"stl_g1", "Saw 3 logs in one turn"},
         {"stl_g2", "Saw 7 logs in one turn"},
         {"stl_g4", "Get 2 power saws in one turn"}});
    // These goal ids are the strings CattleWrangleChallenge holds as ACHV_3, ACHV_5 and ACHV_7,
    // and the counts in the texts are those same 3, 5 and 7, out of its NUM_CATTLE of 10. Change
    // an id or a count in both places.
    add(C::CATTLE_WRANGLE, "Wrangle the Cattle.",
        "Wrangle as many cows as you can by throwing the lasso at the cattle.",
        "Barbed wire, invented in the 1870s, gave ranchers a cheap way to fence in their cattle and "
        "brought the days of the open range to an end.",
        {{"cwc_g1", "Wrangle 3 cattle"},
         // The trailing blank belongs to the goal's text.
         {"cwc_g2", "Wrangle 5 cattle "},
         {"cwc_g3", "Wrangle 7 cattle"}});
    add(C::HAND_CAR, "Hand Car",
        "Tap in rhythm to gain speed. Hit the 'Sweet Spot' four times in a row for a boost.",
        "While the transcontinental railroad was being built, workers pumped hand cars along the new "
        "tracks to carry themselves and their tools to the end of the line.",
        {{"rcc_g1", "Reach the station in under 35 seconds"},
         {"rcc_g2", "Get a power boost"},
         {"rcc_g3", "Reach the station in under 30 seconds"}});
    // The number in a goal's id is not its position: the third goal here is bwc_g4.
    add(C::BEAR_WRESTLING, "Wrestle the bear.",
        "Tap the button when the orange dots line up, but avoid the red dots.",
        "One famous frontier hunter and hero claimed that he had killed 105 bears in less than a year.",
        {{"bwc_g1", "Defeat the bear"},
         {"bwc_g2", "Defeat the bear in under 15 seconds"},
         {"bwc_g4", "Defeat the bear without a scratch"}});
    // The limits tighten from goal to goal, so by their wording a ride of 55 seconds meets the
    // first two, 70 and 60, and misses the third, 50.
    add(C::PONY_EXPRESS, "Pony Express", "Tap to jump over obstacles.",
        "The riders of the Pony Express carried the mail almost 2,000 miles, from St. Joseph, Missouri, "
        "to Sacramento, California, in about ten days.",
        {{"ponyExpress_time1", withinSeconds(70)},
         {"ponyExpress_time2", withinSeconds(60)},
         {"ponyExpress_time3", withinSeconds(50)}});

    // The gold rush
    add(C::DIGGER, "Dig For Gold", "Tap where you want the Miner to go, dig for Gold, and watch out for TNT!",
        "The miners of the California Gold Rush dug up about 750,000 pounds of gold, which would be "
        "worth tens of billions of dollars today.",
        {{"digger_goal1", "Collect 5oz of gold"},
         {"digger_goal2", "Collect 10oz of gold"},
         {"digger_goal3", "Collect 15oz of gold"}});
    add(C::TELEGRAPH, "Send a Telegraph", "Tap for a dot and hold for a dash.",
        "The first long-distance telegram was sent in 1844 from Washington, D.C. to Baltimore, and its "
        "message was \"What hath God wrought?\"",
        {{"telegraph_msg1", "Get 5 letters correct on the first message."},
         {"telegraph_msg2", "Get 13 letters correct on the second message."},
         {"telegraph_msg3", "Get 30 letters correct on the third message."}});
    add(C::GOLDEN_SPIKE, "Golden Spike!",
        "Press, hold, and release when the dot is in the crosshairs. Release on the first pass for a "
        "Power Swing!",
        "On May 10, 1869, a golden spike was tapped into the last rail at Promontory Summit, Utah, to "
        "celebrate the finished transcontinental railroad.",
        {{"gsc_g1", "Get a power strike"},
         {"gsc_g2", "Drive your first spike"},
         {"gsc_g3", "Drive the spike in under 30 seconds"}});
    add(C::PAN_FOR_GOLD, "Pan for Gold!",
        // Two spaces after "right." belong to the text.
        "Dip the pan in the river, and pan by swiping left and right.  Collect gold as it appears, and "
        "watch the water meter to know when you need to dip again.",
        "The gold seekers who rushed to California in 1849 were nicknamed the \"forty-niners\".",
        // The mega nugget's goal stands between the two weights of gold.
        {{"pgc_g1", "Collect 25 ounces of gold in one turn"},
         {"pgc_g3", "Collect a mega nugget"},
         {"pgc_g2", "Collect 50 ounces of gold in one turn"}});

    // The era order ends with this vector: records() moves the entries into a map, which sorts
    // them by id.
    return records;
}

// The records by id; the map's nodes keep every record at one address for the whole process.
std::map<std::string, ChallengeInfo, std::less<>>& records() {
    // The lambda runs once, on the first call, and the language guards that initialisation against
    // concurrent callers. The std::less<> comparator lets find take a string_view without building
    // a std::string.
    static std::map<std::string, ChallengeInfo, std::less<>> byID = [] {
        std::map<std::string, ChallengeInfo, std::less<>> map;
        // The non-const reference is what allows each record to be moved out of the temporary
        // vector, which lives until the loop ends.
        for (ChallengeInfo& info : buildRecords()) {
            // The key is a string of its own, taken before the move, so it does not depend on what
            // the move leaves in info.
            std::string id = info.id();
            // emplace does not overwrite: if two records shared an id, the first would stay and
            // the second would be dropped without a message.
            map.emplace(std::move(id), std::move(info));
        }
        return map;
    }();
    return byID;
}

// Records that tests add under ids of their own.
std::map<std::string, ChallengeInfo, std::less<>>& testRecords() {
    // Starts empty and stays apart from records(), so adding, replacing or removing a test record
    // leaves the fixed ones untouched.
    static std::map<std::string, ChallengeInfo, std::less<>> byID;
    return byID;
}

// Built on first use, so classes can be registered without relying on the order in which static
// objects of different source files are initialised.
ClassRegistry<AbstractChallenge>& classes() {
    static ClassRegistry<AbstractChallenge> registry;
    return registry;
}

} // namespace

// Scans the fixed list first, comparing text rather than pointers, then the test records. A record
// in buildRecords whose id is not in CHALLENGE_LIST stays out of reach, because
// getChallengeInfoByID asks here first.
bool Challenges::isListed(std::string_view id) {
    for (const char* listed : CHALLENGE_LIST)
        if (id == listed)
            return true;
    return testRecords().find(id) != testRecords().end();
}

// Returns a pointer into one of the two maps, which keep ownership. A fixed record stays put for
// the life of the process; a test record's pointer is good only until removeTestRecord erases it.
ChallengeInfo* Challenges::getChallengeInfoByID(std::string_view id) {
    if (!isListed(id))
        return nullptr;
    // Test records are searched first, so one added under a fixed id hides the fixed record until
    // it is removed.
    if (auto test = testRecords().find(id); test != testRecords().end())
        return &test->second;
    auto& byID = records();
    auto it = byID.find(id);
    // A listed id without a record also gives null, so being listed does not spare the caller the
    // null check.
    return it == byID.end() ? nullptr : &it->second;
}

// A second record under the same id replaces the first. The replacement is assigned into the
// existing map node, so a reference from the earlier call stays valid but now shows the new
// contents.
ChallengeInfo& Challenges::addTestRecord(ChallengeInfo info) {
    std::string id = info.id();
    return testRecords().insert_or_assign(std::move(id), std::move(info)).first->second;
}

// Does nothing for an id without a test record, so a fixed challenge cannot lose its class this
// way. When a test record did stand under a fixed id, the class registered there goes with it, and
// the id needs registerClass again before a game can be created.
void Challenges::removeTestRecord(std::string_view id) {
    if (auto it = testRecords().find(id); it != testRecords().end()) {
        // The class goes before the record because id may be a view of the record's own string,
        // which would dangle once the record is erased.
        classes().remove(id);
        testRecords().erase(it);
    }
}

// Does not return null: an unlisted id and a listed one for which the registry yields no game both
// end in the same exception, whose text is NO_CLASS_FOUND followed by the id. Callers that want to
// avoid the throw can ask hasClass first.
std::shared_ptr<AbstractChallenge> Challenges::createChallengeByID(std::string_view id) {
    // For an unlisted id the registry is not consulted at all.
    std::shared_ptr<AbstractChallenge> game = isListed(id) ? classes().create(id) : nullptr;
    if (!game)
        throw std::runtime_error(std::string(NO_CLASS_FOUND) + std::string(id));
    return game;
}

// Returns true only when the class was stored. Either refusal writes a log line and returns false
// instead of throwing, so the caller has to look at the result to notice it in code.
bool Challenges::registerClass(std::string_view id, Factory factory) {
    // The id is checked before the factory, so an unlisted id with an empty factory is reported as
    // unlisted.
    if (!isListed(id)) {
        platform::Log::write("[Challenges] no challenge is listed under the id " + std::string(id));
        return false;
    }
    if (!classes().add(id, std::move(factory))) {
        platform::Log::write("[Challenges] an empty factory was offered for " + std::string(id));
        return false;
    }
    return true;
}

// Asks only the registry, not isListed, so false does not tell an unknown id from a listed
// challenge that has no class.
bool Challenges::hasClass(std::string_view id) {
    return classes().has(id);
}

// Leaves the record in place: getChallengeInfoByID still finds the challenge, while
// createChallengeByID throws until a class is registered again.
void Challenges::unregisterClass(std::string_view id) {
    classes().remove(id);
}

} // namespace game
