/*
 * Steers the ship by closing a loop every frame: the scene is read into a snapshot of boxes, the
 * course picks a target x from it, and the distance to that target sets how far the held pointer
 * is dragged. All boxes are measured in the scene's own space, so they compare directly with the
 * ship's x; only the final pointer position is turned into stage pixels. The press point is the
 * one thing remembered between frames, and it stands for a centred helm.
 */
#include "players/MayflowerPlayers.h"

#include "game/screens/challenge/challenges/MayflowerChallenge.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace players {

using game::MayflowerChallenge;
using platform::Rectangle;

namespace {

constexpr const char* CRATE_PREFIX = "barrel";

// What the helmsman sees of the sea, in scene pixels.
struct Sea {
    double width = 0;
    double shipX = 0;
    Rectangle shipBox;
    std::vector<Rectangle> islands;
    std::vector<Rectangle> crates;
};

std::optional<Sea> look(const platform::Sprite& scene, double width) {
    const auto ship = scene.getChildAs<platform::DisplayObjectContainer>(MayflowerChallenge::SHIP);
    const auto layer = scene.getChildAs<platform::DisplayObjectContainer>(MayflowerChallenge::ISLAND_LAYER);
    // The collider sits under a child that bears the same name as the ship itself, hence the name
    // at the head of the path.
    const auto collider =
        ship ? ship->findByPath(std::string(MayflowerChallenge::SHIP) + "/" + "collider") : nullptr;
    if (!ship || !layer || !collider)
        return std::nullopt;
    Sea sea{width, ship->x(), collider->getBounds(&scene), {}, {}};
    for (const auto& piece : layer->children()) {
        const bool crate = piece->name().rfind(CRATE_PREFIX, 0) == 0;
        const bool island = piece->name().rfind("island", 0) == 0 || piece->name().rfind("rocks", 0) == 0;
        if (crate || island)
            (crate ? sea.crates : sea.islands).push_back(piece->getBounds(&scene));
    }
    return sea;
}

// The free x for the ship's centre nearest to `from`, clear of the pieces coming down.
double clearOf(const Sea& sea, const std::vector<const Rectangle*>& pieces, double from) {
    // Widening each piece by half the ship plus the margin lets the ship be treated as a point.
    // With a collider 48 wide, half is 50 and a piece from 200 to 260 blocks centres between 150
    // and 310.
    const double half = sea.shipBox.width / 2 + MayflowerPlayer::MARGIN;
    std::vector<std::pair<double, double>> blocked;
    for (const Rectangle* b : pieces)
        if (b->bottom() >= sea.shipBox.top() - MayflowerPlayer::LOOK_AHEAD &&
            b->top() <= sea.shipBox.bottom() + 10)
            blocked.push_back({b->left() - half, b->right() + half});
    const auto free = [&](double x) {
        return std::none_of(blocked.begin(), blocked.end(),
                            [&](const auto& r) { return x > r.first && x < r.second; });
    };
    // Returning the very same value matters: callers compare the result with what they passed in
    // to learn whether that x was free.
    if (free(from))
        return from;
    double best = from;
    double bestDistance = INFINITY;
    // In the example above a ship at 220 goes to 150, 70 away, rather than 310, 90 away. The edges
    // of a blocked span count as free, a tie goes to the left, and with no free x the starting one
    // is kept.
    for (double x = half; x <= sea.width - half; x += MayflowerPlayer::SCAN_STEP)
        if (free(x) && std::abs(x - from) < bestDistance) {
            best = x;
            bestDistance = std::abs(x - from);
        }
    return best;
}

// The centre x of the nearest of `pieces` still above the ship's stern, or none.
std::optional<double> nearest(const Sea& sea, const std::vector<Rectangle>& pieces) {
    std::optional<double> best;
    double nearestGap = INFINITY;
    for (const auto& b : pieces) {
        if (b.top() > sea.shipBox.bottom())
            continue;
        // The gap turns negative once a piece overlaps the ship's height, so a piece alongside
        // wins over those still above.
        const double gap = sea.shipBox.top() - b.bottom();
        if (gap < nearestGap) {
            nearestGap = gap;
            best = b.left() + b.width / 2;
        }
    }
    return best;
}

// The result points into the given vectors, so they must outlive it and not change size meanwhile.
std::vector<const Rectangle*> pointers(const std::vector<Rectangle>& a,
                                       const std::vector<Rectangle>* b = nullptr) {
    std::vector<const Rectangle*> out;
    for (const auto& r : a)
        out.push_back(&r);
    if (b)
        for (const auto& r : *b)
            out.push_back(&r);
    return out;
}

double markOf(MayflowerPlayer::Course course, const Sea& sea) {
    switch (course) {
    case MayflowerPlayer::Course::KeepClear:
        return clearOf(sea, pointers(sea.islands, &sea.crates), sea.shipX);
    case MayflowerPlayer::Course::RamIslands:
        return nearest(sea, sea.islands).value_or(sea.shipX);
    case MayflowerPlayer::Course::GatherCrates: {
        const auto islands = pointers(sea.islands);
        // Dodging islands comes first; a crate is considered only when the ship's present x is
        // already clear.
        const double here = clearOf(sea, islands, sea.shipX);
        if (here != sea.shipX)
            return here;
        // Heads for the next crate only when its column and the way there are clear.
        const auto crate = nearest(sea, sea.crates);
        // The way there is judged by its midpoint alone: from 100 to a crate at 300, both 300 and
        // 200 must be free.
        if (crate && clearOf(sea, islands, *crate) == *crate &&
            clearOf(sea, islands, (*crate + sea.shipX) / 2) == (*crate + sea.shipX) / 2)
            return *crate;
        return sea.shipX;
    }
    }
    return sea.shipX;
}

} // namespace

void MayflowerPlayer::play(const Turn& turn, Pointer& pointer) {
    const auto scene =
        turn.playing && turn.game ? turn.game->findAs<platform::Sprite>(MayflowerChallenge::SCENE) : nullptr;
    const auto sea = scene ? look(*scene, game::ScreenArea::width()) : std::nullopt;
    if (!sea) {
        // Paused or gone: the press ends; a new one starts the next drag.
        pointer.letGo();
        _pressX.reset();
        return;
    }
    const double y = turn.stage.stageHeight() * PRESS_Y_SHARE;
    const auto toStage = [&](double x) { return scene->localToGlobal({x, 0}).x; };
    if (!_pressX) {
        _pressX = toStage(sea->shipX);
        pointer.press(*_pressX, y);
        return;
    }
    // Within 60 pixels the helm eases off in proportion: a mark 30 to the right gives 0.5, half
    // the full drag, and one 200 away is clamped to 1.
    const double helm = std::clamp((markOf(_course, *sea) - sea->shipX) / FULL_HELM_DISTANCE, -1.0, 1.0);
    const double drag = helm * MayflowerChallenge::STEERING_DRAG;
    // Subtracting the stage x of scene 0 leaves only the scaled length of the drag, without the
    // scene's own offset.
    pointer.move(*_pressX + toStage(drag) - toStage(0), y);
}

} // namespace players
