/*
 * Flies the kite by comparing the velocity it has with the one it should have, and swiping along
 * the difference. Each frame in play first measures the kite and the clouds, even in the middle of
 * a swipe, so the speeds are fresh when the next swipe is chosen. A swipe then runs over several
 * frames, and no steering is done until it ends. The badge tapper shares the measuring step but
 * not the swipes.
 */
#include "players/TobrellKitePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace players {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Point;

// The scene is known by what it holds: a child of the game, one of whose own children contains the
// kite. The pointer returned is not owning and is fetched anew each frame.
platform::DisplayObjectContainer* TobrellKitePlayer::sceneOf(const Turn& turn) {
    for (const auto& child : turn.game->children()) {
        auto* scene = dynamic_cast<DisplayObjectContainer*>(child.get());
        if (!scene)
            continue;
        for (const auto& item : scene->children())
            if (auto* holder = dynamic_cast<DisplayObjectContainer*>(item.get());
                holder && holder->getChildByName(KITE))
                return scene;
    }
    return nullptr;
}

void TobrellKitePlayer::look(DisplayObjectContainer& scene, double nowMs) {
    // Zero on the first look, or when the clock has not moved; the speeds then stay as they were
    // and nothing is divided by zero.
    const double dt = _lastLookMs ? (nowMs - *_lastLookMs) / 1000 : 0;
    _lastLookMs = nowMs;
    for (const auto& item : scene.children()) {
        auto* holder = dynamic_cast<DisplayObjectContainer*>(item.get());
        if (!holder)
            continue;
        if (holder->getChildByName(KITE)) {
            const Point at{item->x(), item->y()};
            if (_kiteAt && dt > 0)
                _kiteSpeed = {(at.x - _kiteAt->x) / dt, (at.y - _kiteAt->y) / dt};
            _kiteAt = at;
        }
        for (const char* name : CLOUDS)
            if (item->name() == name) {
                if (const auto last = _cloudX.find(name); last != _cloudX.end() && dt > 0)
                    _cloudSpeed[name] = (item->x() - last->second) / dt;
                _cloudX[name] = item->x();
            }
    }
}

void TobrellKitePlayer::swipeFrame(Pointer& pointer) {
    // Frame 0 presses; 1, 3, 5 and 7 move to 25, 50, 75 and 100 pixels out; 9 releases there. The
    // even frames between and frame 10 only wait, and after frame 10 the swipe is over.
    const int f = (*_swipeFrame)++;
    if (f == 0) {
        pointer.press(_swipeFrom.x, _swipeFrom.y);
    } else if (f <= 2 * SWIPE_MOVES && f % 2 == 1) {
        const int i = (f + 1) / 2;
        pointer.move(_swipeFrom.x + SWIPE_STEP * i * _swipeDir.x,
                     _swipeFrom.y + SWIPE_STEP * i * _swipeDir.y);
    } else if (f == 2 * SWIPE_MOVES + 1) {
        pointer.release(_swipeFrom.x + SWIPE_STEP * SWIPE_MOVES * _swipeDir.x,
                        _swipeFrom.y + SWIPE_STEP * SWIPE_MOVES * _swipeDir.y);
    }
    if (*_swipeFrame >= SWIPE_FRAMES)
        _swipeFrame.reset();
}

void TobrellKitePlayer::steer(const Turn& turn, DisplayObjectContainer& scene, Pointer& pointer) {
    if (!_kiteAt)
        return;
    // With no strike coming the target is at the kite's own x, so the wanted sideways speed is 0.
    Point target{_kiteAt->x, BAND_Y};
    for (const char* name : CLOUDS) {
        const auto cloud = scene.findAs<DisplayObjectContainer>(name);
        const auto strike = cloud ? cloud->findByPath(std::string(name) + "/strike") : nullptr;
        const auto bolt = cloud ? cloud->findByPath(std::string(name) + "/lightning") : nullptr;
        // A cloud about to strike glows; then its bolt flashes.
        if (!strike || !bolt || (strike->alpha() == 0 && bolt->alpha() == 0))
            continue;
        const auto box = bolt->getBounds(&scene);
        // A drift of 100 units a second moves the aim 30 units ahead. If several clouds glow, the
        // last in the list wins.
        target = {box.x + box.width / 2 + _cloudSpeed[name] * LEAD_S, box.y + box.height / 2};
    }
    // A target 50 units off asks for 200 units a second; from 112.5 units on, the cap of 450
    // holds.
    const Point want{std::clamp(GAIN * (target.x - _kiteAt->x), -MAX_WANT, MAX_WANT),
                     std::clamp(GAIN * (target.y - _kiteAt->y), -MAX_WANT, MAX_WANT)};
    Point diff{want.x - _kiteSpeed.x, want.y - _kiteSpeed.y};
    const double length = std::hypot(diff.x, diff.y);
    if (length <= SWIPE_AT)
        return;
    // The length is above SWIPE_AT here, so it can't be zero.
    diff = {diff.x / length, diff.y / length};
    // Only a sideways move opens a swipe.
    if (std::abs(diff.x) < 0.01)
        diff.x = 0.01;
    _swipeFrom = {turn.stage.stageWidth() / 2.0, turn.stage.stageHeight() * SWIPE_Y_SHARE};
    _swipeDir = diff;
    _swipeFrame = 0;
    // The press goes out in this same frame; later calls to play carry the swipe on.
    swipeFrame(pointer);
}

void TobrellKitePlayer::tapBadge(const Turn& turn, DisplayObjectContainer& scene, Pointer& pointer) {
    // The tap is a press let go on the next call. The counter starts at 0, so 29 calls let go and
    // the 30th may press again.
    if (_sinceBadgeTap && ++*_sinceBadgeTap < BADGE_RETRY_FRAMES)
        return pointer.letGo();
    const auto badge = scene.getChildByName(BADGE);
    if (!badge || !badge->visible())
        return;
    const auto box = badge->getBounds(nullptr);
    if (box.x <= BADGE_MARGIN || box.x + box.width >= turn.stage.stageWidth() - BADGE_MARGIN)
        return;
    pointer.press(box.x + box.width / 2, box.y + box.height / 2);
    _sinceBadgeTap = 0;
}

void TobrellKitePlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _flying == Flying::Never)
        return;
    auto* scene = sceneOf(turn);
    if (!scene)
        return;
    look(*scene, turn.nowMs);
    if (_flying == Flying::Badge)
        return tapBadge(turn, *scene, pointer);
    if (_swipeFrame)
        return swipeFrame(pointer);
    steer(turn, *scene, pointer);
}

} // namespace players
