/*
 * Reads obstacles and bells as distances ahead of the rider and turns them into one press with a
 * counted hold. While a hold is counting down no new press is weighed, and its last frame releases
 * the pointer. Otherwise, with the rider galloping, the length of the hold is settled once, at the
 * press, with obstacles put before bells.
 */
#include "players/HaskwynPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace players {

namespace {

constexpr const char* OBSTACLES = "obstacles";
constexpr const char* BELLS = "objectives";
constexpr const char* RIDER = "haskwyn";
// The rider gallops at full speed in this gait, on the ground.
constexpr const char* GALLOP = "run3";

// The visible objects' places ahead of the rider, in course units, nearest first.
std::vector<double> ahead(const platform::MovieClip& layer, double riderX, double from) {
    std::vector<double> out;
    for (const auto& o : layer.children())
        if (o->visible() && o->x() - riderX >= from)
            out.push_back(o->x() - riderX);
    std::sort(out.begin(), out.end());
    return out;
}

bool showsFact(const platform::DisplayObject& bell) {
    const auto* clip = dynamic_cast<const platform::MovieClip*>(&bell);
    const auto body = clip ? clip->getChildAs<platform::MovieClip>("bellBody") : nullptr;
    return body && body->currentFrameLabel() == "factoid";
}

} // namespace

int HaskwynPlayer::holdFor(const platform::MovieClip& obstacles, const platform::MovieClip& bells,
                           double riderX) const {
    const auto next = ahead(obstacles, riderX, EARLIEST);
    // The furthest obstacle one jump can pass: about 292.7 plus 15 hover frames of 18.33, or
    // 567.7.
    const double reach = REACH + MAX_HOVER * STEP;
    if (!next.empty() && next.front() <= LATEST) {
        double last = next.front();
        for (double d : next)
            if (d <= reach)
                last = d;
        // With obstacles at 100 and 400 ahead, last is 400; (400 - 292.7) / 18.33 is about 5.85,
        // so hover is 6 and the hold 17 frames. An obstacle alone at 100 clamps to 0 and gives a
        // hold of 1.
        const int hover = std::clamp(static_cast<int>(std::ceil((last - REACH) / STEP)), 0, MAX_HOVER);
        // Let go in the take-off for no hover; else after the hover's frames.
        return hover <= 1 ? 1 : TAKE_OFF + hover;
    }
    if (_aim != Aim::EveryBell && _aim != Aim::FactBell)
        return -1;
    for (const auto& bell : bells.children()) {
        const double d = bell->x() - riderX;
        if (!bell->visible() || d < EARLIEST || d > BELL_PRESS ||
            (_aim == Aim::FactBell && !showsFact(*bell)))
            continue;
        // A bell's jump uses the full hover, so the nearest obstacle must lie within its reach or
        // at least 85 beyond the landing, 38 * 18.33 + 85 or about 781.7 ahead. One at 650 rules
        // the bell out.
        const double obstacle = next.empty() ? std::numeric_limits<double>::infinity() : next.front();
        if (obstacle <= reach || obstacle - (LANDED + MAX_HOVER + 1) * STEP >= SAFE_AHEAD)
            return TAKE_OFF + MAX_HOVER;
    }
    return -1;
}

void HaskwynPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game) {
        _held = 0;
        return;
    }
    const double x = turn.stage.stageWidth() * PRESS_X_SHARE;
    const double y = turn.stage.stageHeight() * PRESS_Y_SHARE;
    if (_held > 0) {
        if (--_held == 0)
            pointer.release(x, y);
        return;
    }
    if (_aim == Aim::Never)
        return;
    const auto obstacles = turn.game->getChildAs<platform::MovieClip>(OBSTACLES);
    const auto bells = turn.game->getChildAs<platform::MovieClip>(BELLS);
    const auto rider = turn.game->getChildAs<platform::MovieClip>(RIDER);
    if (!obstacles || !bells || !rider || obstacles->scaleX() <= 0 ||
        rider->currentLabel().rfind(GALLOP, 0) != 0)
        return;
    // Dividing by the layer's scale puts the rider in the same units as the layer's children; the
    // check above keeps the divisor positive.
    const int hold = holdFor(*obstacles, *bells, rider->x() / obstacles->scaleX());
    if (hold > 0) {
        pointer.press(x, y);
        _held = hold;
    }
}

} // namespace players
