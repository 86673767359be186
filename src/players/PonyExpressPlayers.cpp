/*
 * Plays the pony ride by pressing one fixed spot of the stage, where the length of the hold
 * decides how far the jump carries. Each frame in play either counts down a running hold, starts a
 * new jump when holdFor() asks for one, or, with nothing to jump, may tap the fact marker.
 */
#include "players/PonyExpressPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace players {

namespace {

constexpr const char* OBSTACLES = "obstacles";
constexpr const char* RIDER = "mailCarrier";
constexpr const char* FACTOID = "factoid";
// The rider gallops in this gait, on the ground.
constexpr const char* GALLOP = "run1";

// The visible obstacles' places ahead of the rider, in course units, nearest first.
std::vector<double> ahead(const platform::MovieClip& layer, double riderX, double from) {
    std::vector<double> out;
    for (const auto& o : layer.children())
        if (o->visible() && o->x() - riderX >= from)
            out.push_back(o->x() - riderX);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Returns the number of frames to hold, or -1 when no obstacle lies between EARLIEST and LATEST
// ahead. In the last formula a quotient of 3.4 gives 3 + 2 = 5 frames, four to cover the distance
// and one spare, before the clamp.
int PonyExpressPlayer::holdFor(const platform::MovieClip& obstacles, double riderX) const {
    const auto next = ahead(obstacles, riderX, EARLIEST);
    if (next.empty() || next.front() > LATEST)
        return -1;
    // The furthest obstacle a hover can still carry the rider past; one beyond it is jumped anew.
    double last = next.front();
    // The list is sorted, so the last match is the furthest; with no match, the nearest obstacle
    // stays the target.
    for (double d : next)
        if (d <= HOVER_REACH)
            last = d;
    if (last <= NO_HOVER_REACH)
        return 1;
    // Held one frame more than the least, for safety.
    return std::clamp(static_cast<int>(std::floor((last - LAND_OFFSET) / STEP)) + 2, TAKE_OFF, MAX_HOLD);
}

// Sets x and y to the marker's middle in stage coordinates, and only when it returns true. The
// marker must lie within the stage's full width.
bool PonyExpressPlayer::markerOnScreen(const Turn& turn, double& x, double& y) const {
    const auto factoid = turn.game->getChildAs<platform::MovieClip>(FACTOID);
    if (!factoid || !factoid->visible())
        return false;
    const auto box = factoid->getBounds(&turn.stage);
    if (box.width <= 0 || box.x < 0 || box.x + box.width > turn.stage.stageWidth())
        return false;
    x = box.x + box.width / 2;
    y = box.y + box.height / 2;
    return true;
}

void PonyExpressPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game) {
        _held = 0;
        return;
    }
    const double x = turn.stage.stageWidth() * PRESS_X_SHARE;
    const double y = turn.stage.stageHeight() * PRESS_Y_SHARE;
    // A hold of 3 is released on the third call after the press; until then no new decision is
    // made.
    if (_held > 0) {
        if (--_held == 0)
            pointer.release(x, y);
        return;
    }
    if (_aim == Aim::Never)
        return;
    const auto obstacles = turn.game->getChildAs<platform::MovieClip>(OBSTACLES);
    const auto rider = turn.game->getChildAs<platform::MovieClip>(RIDER);
    // The rfind call is a prefix test, and the scale is checked because it divides below.
    if (!obstacles || !rider || obstacles->scaleX() <= 0 || rider->currentLabel().rfind(GALLOP, 0) != 0)
        return;
    const double riderX = rider->x() / obstacles->scaleX();
    const int hold = holdFor(*obstacles, riderX);
    if (hold > 0) {
        pointer.press(x, y);
        _held = hold;
        return;
    }
    double mx = 0, my = 0;
    if (_aim == Aim::FactToo && markerOnScreen(turn, mx, my)) {
        // Looks from 100 units behind the rider, so an obstacle just passed can still hold back
        // the tap, which is a press too.
        const auto near = ahead(*obstacles, riderX, -100);
        if (near.empty() || near.front() > TAP_CLEAR)
            pointer.tap(mx, my);
    }
}

} // namespace players
