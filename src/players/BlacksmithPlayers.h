#pragma once

#include "players/Player.h"

#include <string>
#include <vector>

namespace players {

// The blacksmith's players watch the demonstration (each item's dot lights as it is shown) and answer
// it on the items' hit areas: "pass" repeats each sequence for ten turns and then taps a wrong item,
// so the run ends with ten turns; "fail" taps a wrong item in the first turn; "fact" presses the fact
// badge once, then taps wrong in the first turn.
class BlacksmithPlayer final : public Player {
public:
    enum class Answer { Repeat, Wrong, Fact };
    static constexpr int PASS_TURNS = 10;
    // The demonstration shows an item every 30 frames: this many quiet frames after a dot end it.
    static constexpr int QUIET_FRAMES = 40;
    // The dots of the player's own taps play on a while; the next demonstration starts 2 s into its
    // turn, so dots are ignored this long after the last tap of a turn.
    static constexpr int SETTLE_FRAMES = 60;
    // A tap: the press, its release on the next frame, and a wait before the next press.
    static constexpr int TAP_FRAMES = 8;
    static constexpr const char* ITEMS[] = {"fire", "anvil", "bucket", "blacksmith"};
    static constexpr const char* FACT_BADGE = "scene/factoid";

    explicit BlacksmithPlayer(Answer answer) : _answer(answer) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    void watch(const Turn& turn);
    bool pressFact(const Turn& turn, Pointer& pointer);
    // Presses the item's hit area; false when it is not on the screen.
    static bool pressItem(const Turn& turn, Pointer& pointer, const std::string& item);
    static std::string otherThan(const std::string& item);

    Answer _answer;
    int _turnsAnswered = 0;
    std::vector<std::string> _seen;
    int _quiet = 0;
    int _settle = 0;
    // The answer being tapped, and the frame within the current tap.
    std::vector<std::string> _taps;
    std::size_t _next = 0;
    int _tapFrame = 0;
    bool _factPressed = false;
    bool _factFound = false;
    bool _done = false;
};

} // namespace players
