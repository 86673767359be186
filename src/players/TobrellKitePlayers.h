#pragma once

#include "players/Player.h"

#include <map>
#include <optional>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace players {

// The kite game's players, reading the sky as it shows: the kite's place (its speed from frame to
// frame), each cloud's glow and bolt and how fast it drifts, and the fact badge in flight. "pass"
// steers the kite into each bolt with swipes (while a cloud glows or strikes, towards its bolt, a
// little ahead of its drift; between strikes, to the middle of the bolts' band), swiping when the
// kite's velocity is far from the one wanted, in the direction of the difference; "fail" never
// swipes, so the kite sinks and no strike is scored; "fact" taps the badge once it is well inside
// the screen.
class TobrellKitePlayer final : public Player {
public:
    enum class Flying { IntoBolts, Never, Badge };
    // The middle of the bolts' band, in the scene's coordinates.
    static constexpr double BAND_Y = 180;
    // The velocity wanted: this many times the distance to the target, capped either way.
    static constexpr double GAIN = 4;
    static constexpr double MAX_WANT = 450;
    // A swipe goes out when the wanted and the seen velocity differ by more than this.
    static constexpr double SWIPE_AT = 300;
    // The bolt is aimed at where it will be this long ahead.
    static constexpr double LEAD_S = 0.3;
    // A swipe: a press, four moves of this many pixels a frame apart, each followed by a frame,
    // the release and a frame.
    static constexpr double SWIPE_STEP = 25;
    static constexpr int SWIPE_MOVES = 4;
    static constexpr int SWIPE_FRAMES = 2 * SWIPE_MOVES + 3;
    // Swipes start at the middle of the lower half, clear of the pause button.
    static constexpr double SWIPE_Y_SHARE = 0.6;
    // The badge is tapped once it is this far inside either side of the screen.
    static constexpr double BADGE_MARGIN = 100;
    // A badge still in flight this many frames after a tap is tapped again.
    static constexpr int BADGE_RETRY_FRAMES = 30;
    static constexpr const char* KITE = "kite";
    static constexpr const char* BADGE = "factoid";
    static constexpr const char* CLOUDS[] = {"cloud_0", "cloud_1", "cloud_2"};

    explicit TobrellKitePlayer(Flying flying) : _flying(flying) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    // The scene the kite flies in, or null.
    static platform::DisplayObjectContainer* sceneOf(const Turn& turn);
    void look(platform::DisplayObjectContainer& scene, double nowMs);
    void steer(const Turn& turn, platform::DisplayObjectContainer& scene, Pointer& pointer);
    void tapBadge(const Turn& turn, platform::DisplayObjectContainer& scene, Pointer& pointer);
    void swipeFrame(Pointer& pointer);

    Flying _flying;
    // The kite's place and velocity as seen, in the scene's coordinates.
    std::optional<platform::Point> _kiteAt;
    platform::Point _kiteSpeed;
    std::optional<double> _lastLookMs;
    // Each cloud's last x and its drift.
    std::map<std::string, double> _cloudX;
    std::map<std::string, double> _cloudSpeed;
    // The swipe under way: its start, its direction and its frame.
    platform::Point _swipeFrom;
    platform::Point _swipeDir;
    std::optional<int> _swipeFrame;
    std::optional<int> _sinceBadgeTap;
};

} // namespace players
