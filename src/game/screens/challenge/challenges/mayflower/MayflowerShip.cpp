/*
 * Turns steering input into movement, pictures and damage for a ship whose crew figures are its
 * lives. Each tick derives speed from the stored input, corrects the next position, picks a turn
 * frame or runs the current animation, then updates the blink and the recovery time before it
 * moves the sprite. takeDamage removes a crew member, tells listeners and starts the crash, which
 * blocks steering until its last frame hands control back. build must come first, as it collects
 * the crew and the collision probes.
 */
#include "game/screens/challenge/challenges/mayflower/MayflowerShip.h"

#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Quad.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/digger/PlayerEvent.h"
#include "game/screens/challenge/challenges/ui/GameVibration.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double PROBE_SIZE = 1;

// The list must not be empty, since size() - 1 would wrap around; callers check first. The min
// covers a draw equal to the size.
template <class T> std::size_t randomIndex(const std::vector<T>& list) {
    const auto i =
        static_cast<std::size_t>(framework::Randomizer::getRandom(0, static_cast<double>(list.size())));
    return std::min(i, list.size() - 1);
}

} // namespace

MayflowerShip::MayflowerShip(std::shared_ptr<platform::MovieClip> mc) : AnimatedSprite(std::move(mc)) {}

int MayflowerShip::label(const char* name) const {
    const auto it = _frameLabels.find(name);
    // An unknown label falls back to frame 1.
    return it == _frameLabels.end() ? 1 : it->second;
}

void MayflowerShip::build() {
    AnimatedSprite::build();
    _speed = _input = {};
    _oldPosition = {};
    _alive = true;
    _colorTransform = _mc->colorTransform();
    for (const auto& child : _mc->children()) {
        if (child->name() == COLLIDER) {
            _collider = child;
            child->setAlpha(0);
            auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(child.get());
            // Dividing by the scale gives the collider's unscaled size. The probes become its
            // children, so they are placed in its own coordinates and follow its movement and
            // tilt.
            const double w = child->width() / child->scaleX();
            const double h = child->height() / child->scaleY();
            // Four corners plus the middle of the left and right sides, so contact halfway along a
            // side is noticed too.
            for (const platform::Point& p :
                 {platform::Point{0, 0}, platform::Point{w, 0}, platform::Point{0, h / 2},
                  platform::Point{w, h / 2}, platform::Point{0, h}, platform::Point{w, h}}) {
                auto probe = std::make_shared<platform::Shape>();
                auto& g = probe->graphics();
                g.lineStyle(0, 0, 0);
                g.beginFill(0, 0);
                g.drawRect(p.x - PROBE_SIZE / 2, p.y - PROBE_SIZE / 2, PROBE_SIZE, PROBE_SIZE);
                g.endFill();
                if (holder)
                    holder->addChild(probe);
                _probes.push_back(probe);
            }
        } else if (child->name().find(CREW) != std::string::npos) {
            _crew.push_back(child);
            _visibleCrew.push_back(child);
        }
    }
    _livesLeft = static_cast<int>(_crew.size());
    setMouseEnabled(false);
    setMouseChildren(false);
    enter(Anim::Forward);
}

void MayflowerShip::enter(Anim anim) {
    _anim = anim;
    if (anim == Anim::None)
        _animState = nullptr;
    else
        _animState = [this] { onFrameStep(); };
}

void MayflowerShip::onFrameStep() {
    const int frame = _mc->currentFrame();
    switch (_anim) {
    case Anim::Forward:
        if (frame == label(FORWARD_LOOP))
            _mc->gotoAndStop(label(FORWARD));
        if (!shipMoving) {
            _animate = false;
            enter(Anim::None);
        }
        break;
    case Anim::Crash:
        if (frame != label(IMPACT_CRASH_LOOP))
            break;
        // With no crew left the ship stops animating and _ignoreInput stays set, so steering never
        // comes back.
        if (!_alive) {
            _animate = false;
            enter(Anim::None);
            break;
        }
        // Ends the downward push that takeDamage put into _input, then lets tick bring the ship
        // back to its starting height while the player steers again.
        _input.y = 0;
        _speed.y = 0;
        _mc->gotoAndStop(label(FORWARD));
        enter(Anim::Forward);
        _returning = true;
        _ignoreInput = false;
        break;
    case Anim::Landing:
        if (frame == label(IMPACT_FINISH_LOOP)) {
            _animate = false;
            enter(Anim::None);
        }
        break;
    case Anim::None:
        break;
    }
}

std::vector<platform::Point> MayflowerShip::getColliderPoints(const platform::DisplayObject* space) const {
    std::vector<platform::Point> points;
    for (const auto& probe : _probes) {
        const auto bounds = probe->getBounds(space);
        points.push_back({bounds.x, bounds.y});
    }
    return points;
}

void MayflowerShip::setInputDirection(const platform::Point& input) {
    if (_ignoreInput)
        return;
    const double x = std::clamp(input.x, -1.0, 1.0);
    const double y = std::clamp(input.y, -1.0, 1.0);
    // With the input going 0.8, 0.6, 0.4, 0.8, a sound is due at the first and last values only;
    // 0.6 is still above the re-arm level.
    if (_steerPlayed && std::abs(x) < STEER_REARM_INPUT)
        _steerPlayed = false;
    if (std::abs(x) > STEER_SOUND_INPUT && !_steerPlayed) {
        if (!sfxSteers.empty()) {
            const auto& steer = sfxSteers[randomIndex(sfxSteers)];
            if (steer && !steer->isPlaying())
                steer->play();
        }
        // Set even when the chosen sound was already playing, so a held turn does not try again on
        // each call.
        _steerPlayed = true;
    }
    _input = {x, y};
}

double MayflowerShip::towardsZero(double speed, double drag) {
    // The max and min stop drag from reversing the motion. Speeds under MIN_SPEED become 0: with a
    // drag of 20, 100 drops to 80, but 24 drops to 4 and so to 0.
    if (speed > 0)
        speed = std::max(0.0, speed - drag);
    else if (speed < 0)
        speed = std::min(0.0, speed + drag);
    return std::abs(speed) < MIN_SPEED ? 0 : speed;
}

void MayflowerShip::tick(double dt) {
    _oldPosition = {x(), y()};
    if (_input.x != 0) {
        // The boost acts, and wears off, only while there is sideways input. At full input and a
        // boost of 200 the speed is 500; after 0.1 seconds the boost is down to 185.
        _speed.x = (SAIL_SPEED_X + _boost) * _input.x;
        if (_boost > 0)
            _boost = std::max(0.0, _boost - BOOST_DECAY * dt);
    } else {
        _speed.x = towardsZero(_speed.x, WATER_DRAG * dt);
    }
    if (_input.y != 0)
        _speed.y = SAIL_SPEED_Y * _input.y;
    else
        _speed.y = towardsZero(_speed.y, WATER_DRAG * dt);

    platform::Point next{_oldPosition.x + _speed.x * dt, _oldPosition.y + _speed.y * dt};
    if (_returning && next.y != _startPosition.y) {
        next.y += (next.y < _startPosition.y ? 1 : -1) * RETURN_SPEED * dt;
        // Snapping to the exact height ends the return, as steps of RETURN_SPEED * dt would rarely
        // land on it.
        if (std::abs(next.y - _startPosition.y) <= START_POS_SNAP) {
            next.y = _startPosition.y;
            _returning = false;
        }
    }
    next.x = std::clamp(next.x, 0.0, ScreenArea::width());
    next.y = std::max(0.0, next.y);
    if (_alive) {
        next.y = std::min(next.y, ScreenArea::height());
        // Full sailing speed tilts the ship by 30 degrees. A boost can go beyond that, 50 degrees
        // at speed 500, which is why showTurnFrame clamps its frame.
        _mc->setRotation(_speed.x / SAIL_SPEED_X * MAX_SHIP_ROTATION);
    } else {
        // A sinking ship drops all the movement worked out above and drifts down with the water.
        // The bottom limit applies only to a living ship, so this one can leave the screen.
        _speed = {};
        next = {_oldPosition.x, _oldPosition.y + waterSpeed * dt};
        _mc->setRotation(_mc->rotation() + SINK_ROTATION * dt);
    }

    if (_speed.x != 0) {
        showTurnFrame();
    } else {
        // showTurnFrame leaves the state at Anim::None, so the forward loop is started again once
        // sideways speed is gone.
        if (_anim == Anim::None && !_animState) {
            _mc->gotoAndStop(label(FORWARD));
            enter(Anim::Forward);
        }
        tickAnimFrames(dt);
    }
    // Runs before the recovery time is updated, so the tint is cleared on the tick after the ship
    // can be hurt again.
    blink();
    if (_recoveryFuse) {
        if (*_recoveryFuse >= 0)
            *_recoveryFuse -= dt;
        if (*_recoveryFuse <= 0) {
            _canTakeDamage = true;
            _takingDamage = false;
        }
    }
    setX(next.x);
    setY(next.y);
}

void MayflowerShip::showTurnFrame() {
    const double ratio = std::abs(_mc->rotation()) / MAX_SHIP_ROTATION;
    const int from = label(_speed.x < 0 ? LEFT_TURN : RIGHT_TURN);
    const int to = label(_speed.x < 0 ? LEFT_TURN_MID : RIGHT_TURN_MID);
    // Adding 0.5 before the floor rounds to the nearest frame: with labels at 10 and 20, a tilt of
    // 15 degrees gives 10 + floor(5.5) = 15. The clamp below works whichever label comes first.
    const int frame = from + static_cast<int>(std::floor((to - from) * ratio + 0.5));
    _mc->gotoAndStop(std::clamp(frame, std::min(from, to), std::max(from, to)));
    enter(Anim::None);
}

void MayflowerShip::blink() {
    if (_canTakeDamage) {
        auto ct = _mc->colorTransform();
        if (ct.greenMultiplier != 1 || ct.blueMultiplier != 1) {
            ct.greenMultiplier = ct.blueMultiplier = 1;
            _mc->setColorTransform(ct);
        }
        return;
    }
    if (!_blink)
        _blink.emplace(1, BLINK_CHANGE, BLINK_FRAMES, &framework::Quad::easeIn);
    else if (_blinkDirection > 0)
        _blink->nextFrame();
    else
        _blink->prevFrame();
    if (_blink->currentFrame() >= _blink->totalFrames())
        _blinkDirection = -1;
    else if (_blink->currentFrame() <= 0)
        _blinkDirection = 1;
    // Starts from the colours saved in build, not the current ones, so the shading does not build
    // up from tick to tick.
    auto ct = _colorTransform;
    ct.greenMultiplier = ct.blueMultiplier = _blink->value();
    _mc->setColorTransform(ct);
}

void MayflowerShip::crash() {
    if (_anim == Anim::Crash)
        return;
    // Input is refused from here on, so the push that takeDamage sets next cannot be overwritten
    // by steering.
    _ignoreInput = true;
    enter(Anim::Crash);
    _mc->gotoAndStop(label(IMPACT_CRASH));
    if (!sfxCrashes.empty())
        if (const auto& sound = sfxCrashes[randomIndex(sfxCrashes)])
            sound->play();
}

void MayflowerShip::takeDamage() {
    // Every contact restarts the recovery, so a scrape along one island costs one crew member.
    _recoveryFuse = DAMAGE_RECOVERY_TIME;
    if (!_canTakeDamage || _visibleCrew.empty())
        return;
    GameVibration::getInstance().vibrate();
    _canTakeDamage = false;
    _takingDamage = true;
    _speed = {};
    removeCrewMember();
    // A listener may destroy the ship while handling the event, so the token is checked before any
    // member is touched again.
    auto alive = aliveToken();
    platform::Event lost(LOST_CREW_MEMBER);
    dispatchEvent(lost);
    if (!*alive)
        return;
    crash();
    if (_visibleCrew.empty()) {
        _alive = false;
        PlayerEvent died(PlayerEvent::PLAYER_DIED);
        dispatchEvent(died);
        return;
    }
    // No sideways input lets the crash frames play instead of turn frames, while 0.5 *
    // SAIL_SPEED_Y pushes the ship down at 100 per second.
    _input = {0, CRASH_INPUT_Y};
}

void MayflowerShip::removeCrewMember() {
    if (_visibleCrew.empty())
        return;
    const auto i = randomIndex(_visibleCrew);
    // Kept so that listeners to the event sent by takeDamage can tell which figure was lost.
    lostCrewMember = _visibleCrew[i];
    lostCrewMember->setVisible(false);
    _visibleCrew.erase(_visibleCrew.begin() + static_cast<std::ptrdiff_t>(i));
    --_livesLeft;
}

void MayflowerShip::landShip() {
    if (_anim == Anim::Landing)
        return;
    enter(Anim::Landing);
    _mc->gotoAndStop(label(IMPACT_FINISH));
}

void MayflowerShip::setStartPosition(double px, double py) {
    setX(px);
    setY(py);
    // The y given here is also the height the ship returns to after a crash.
    _startPosition = _oldPosition = {px, py};
}

void MayflowerShip::dispose() {
    _animState = nullptr;
    _animate = false;
    sfxCrashes.clear();
    sfxSteers.clear();
    lostCrewMember.reset();
    removeChildren();
}

} // namespace game
