#pragma once

#include "players/Player.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace players {

// Corn planting's players, reading the field as it shows: each plot's stage, the ears on their
// stalks (a ripe one stands at its last frame), the gophers' and crows' frame labels and the tool
// copies on their way. A tool is dragged from its icon to a plot's middle; a tap hits a cob, a crow
// or a gopher. "pass" tends four plots (digs, sows and waters them, waters each again every 12 s),
// harvests every ripe ear and shoos each crow while it pecks and each gopher while it eats; "early"
// plays the same but shoos crows while they fly in, before they land; "fact" digs the plots one by
// one and taps the fact when it pops out; "fail" does nothing and harvests no corn.
class PlantCornPlayer final : public Player {
public:
    enum class Tending { Pass, EarlyCrows, Fact, Nothing };
    static constexpr std::size_t TENDED_PLOTS = 4;
    static constexpr int WATER_EVERY_FRAMES = 12 * 60;
    // A tap that did not take is tried again on the same thing this many frames later at the soonest.
    static constexpr int RETAP_FRAMES = 20;
    // The fact is tapped this long after it is first seen out of its plot.
    static constexpr int FACT_NOTICED_FRAMES = 40;
    // Points inside a cob, a gopher's body and a crow, in their own coordinates.
    static constexpr platform::Point EAR_POINT{-20, -22};
    static constexpr platform::Point GOPHER_POINT{0, -14};
    static constexpr platform::Point CROW_POINT{0, -36};
    static constexpr const char* PLOTS = "backLayer/plots";
    static constexpr const char* COPIES = "midLayer";
    static constexpr const char* ICONS[] = {"hudLayer/uiDig", "hudLayer/uiSeed", "hudLayer/uiWater"};
    static constexpr const char* COPY_NAMES[] = {"shovel1",     "shovel2",    "cornKernel1",
                                                 "cornKernel2", "waterDrop1", "waterDrop2"};

    explicit PlantCornPlayer(Tending tending) : _tending(tending) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    enum class Tool { Shovel, Seed, Water };
    struct Step {
        enum class Kind { Press, Move, Release } kind;
        platform::Point at;
    };

    bool decide(const Turn& turn);
    bool tendPlots(const Turn& turn, platform::DisplayObject& plots);
    bool digForFact(const Turn& turn, platform::DisplayObject& plots);
    // The fact clip out of a plot, or null.
    static const platform::DisplayObject* factOut(platform::DisplayObject& plots);
    bool shooCrows(platform::DisplayObject& plots);
    bool harvestAndShooGophers(platform::DisplayObject& plots);
    void drag(const Turn& turn, Tool tool, const platform::DisplayObject& plot);
    // Queues a tap on `at` unless `what` was tapped too lately; whether it did.
    bool tap(const platform::DisplayObject& what, platform::Point at);
    static bool copyShown(const Turn& turn);

    Tending _tending;
    std::deque<Step> _steps;
    int _frame = 0;
    std::map<std::size_t, int> _lastWatered;
    std::map<const platform::DisplayObject*, int> _lastTapped;
    // Crows seen pecking while still on screen: one flying off with an ear is not flying in.
    std::set<const platform::DisplayObject*> _pecked;
    std::optional<int> _factSeenAt;
};

} // namespace players
