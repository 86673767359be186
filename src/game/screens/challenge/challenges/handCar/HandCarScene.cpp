/*
 * Moves the pieces of the hand-car ride, each through its own tick: the car plays in place while
 * the train, station, tunnel and fact sign slide along x. Their speed fields are read at every
 * tick, so new values have to be set before it. The car swaps between two clips, one shown at a
 * time. The race map has no tick and moves when update is called.
 */
#include "game/screens/challenge/challenges/handCar/HandCarScene.h"

#include "framework/media/BasicSound.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

namespace {

std::shared_ptr<platform::DisplayObject> wheel(platform::MovieClip& clip, const char* side) {
    auto holder = clip.findAs<platform::MovieClip>(side);
    return holder ? holder->getChildByName("wheel") : nullptr;
}

} // namespace

HandCar::HandCar(std::shared_ptr<platform::MovieClip> pump, std::shared_ptr<platform::MovieClip> boost)
    : view(std::move(pump)), boostView(std::move(boost)) {
    for (const auto& clip : {view, boostView}) {
        clip->setScaleX(SCALE);
        clip->setScaleY(SCALE);
        clip->setMouseEnabled(false);
        clip->setMouseChildren(false);
    }
    totalFrames = view->totalFrames();
    view->gotoAndStop(1);
    setBoosting(false);
}

void HandCar::copyWheels(platform::MovieClip& from, platform::MovieClip& to) {
    for (const char* side : {"wheel_left", "wheel_right"}) {
        auto a = wheel(from, side);
        auto b = wheel(to, side);
        if (a && b)
            b->setRotation(a->rotation());
    }
}

void HandCar::turnWheels(platform::MovieClip& clip) const {
    for (const char* side : {"wheel_left", "wheel_right"})
        if (auto w = wheel(clip, side))
            w->setRotation(w->rotation() + speed);
}

// Wheel angles pass to the clip coming into view, so the wheels don't jump at the swap.
// currentFrame is left alone, so pumping resumes at the frame where the boost broke in.
void HandCar::setBoosting(bool boosting) {
    _boosting = boosting;
    if (boosting) {
        boostCount = 0;
        boostView->gotoAndStop(1);
        boostView->setVisible(true);
        view->setVisible(false);
        copyWheels(*view, *boostView);
    } else {
        boostView->setVisible(false);
        boostView->stop();
        view->setVisible(true);
        copyWheels(*boostView, *view);
    }
}

void HandCar::tick() {
    const auto sparks = boostView->findAs<platform::MovieClip>("sparks");
    if (!_boosting) {
        if (sparks)
            sparks->stop();
        // With 30 frames and speed 2 the step is 2 * 60 / 30 + 1 = 5: frame 10 goes to 15, and 28
        // goes to 33, which wraps to 1 + 3 = 4. The floor drops fractions, so speed 0.4 gives a
        // step of 0.8 and the clip stands still.
        const double step = speed * 60 / totalFrames + (speed >= 1 ? 1 : 0);
        const auto frames = static_cast<int>(totalFrames);
        int next = static_cast<int>(std::floor(currentFrame + step));
        if (next > frames) {
            next = 1 + (next - frames);
            // A step past a whole cycle still lands inside the clip.
            if (next > frames)
                next = (next - 1) % frames + 1;
            if (!soundFX.empty()) {
                const auto pick = static_cast<std::size_t>(
                    framework::Randomizer::getRandom(0, static_cast<double>(soundFX.size())));
                // The clamp keeps a draw equal to size() on the last sound.
                soundFX[std::min(pick, soundFX.size() - 1)]->play();
            }
        }
        view->gotoAndStop(next);
        currentFrame = view->currentFrame();
        turnWheels(*view);
        return;
    }
    if (sparks)
        sparks->play();
    // The second loop end brings boostCount to 2; from the next tick the clip steps back from
    // "boost_loop" to frame 1, where the pump returns.
    if (boostCount < BOOST_LOOPS) {
        boostView->gotoAndStop(boostView->currentFrame() % boostView->totalFrames() + 1);
        if (boostView->currentFrameLabel() == "boost_loop_end") {
            boostView->gotoAndStop("boost_loop");
            ++boostCount;
        }
    } else if (boostView->currentFrame() > 1) {
        boostView->gotoAndStop(boostView->currentFrame() - 1);
    } else {
        setBoosting(false);
    }
    turnWheels(*boostView);
}

void HandCarTrain::tick(double deltaTime) {
    // Scaled by deltaTime, unlike the station and the tunnel: with speed 5, trainSpeed 8 and a
    // tick of 1/60 s, x grows by 3.
    view->setX(view->x() - (speed - trainSpeed) * 60 * deltaTime);
}

void HandCarStation::tick() {
    view->setX(view->x() - speed);
}

void HandCarTunnel::tick() {
    front->setX(front->x() - speed);
    back->setX(back->x() - speed);
}

HandCarProgress::HandCarProgress(std::shared_ptr<platform::MovieClip> clip)
    : view(std::move(clip)), _engine(view->getChildByName("engine")),
      _rowers(view->getChildByName("rowers")) {
    update(0, 0);
}

// Shares run from 0 to 1 between the track's ends and aren't clamped: 0.5 gives 0.5 * 856 + 101 =
// 529.
void HandCarProgress::update(double trainPerc, double carPerc) {
    _engine->setX(trainPerc * TRACK_LENGTH + TRACK_START);
    _rowers->setX(carPerc * TRACK_LENGTH + TRACK_START);
}

HandCarFactoid::HandCarFactoid(std::shared_ptr<platform::MovieClip> clip,
                               std::shared_ptr<platform::DisplayObjectContainer> box,
                               std::function<bool()> hasFact, std::function<void()> findFact)
    : view(std::move(clip)), container(std::move(box)), _hasFact(std::move(hasFact)),
      _findFact(std::move(findFact)) {
    view->setX(0);
    view->setY(0);
    place();
}

// Sets the next wait, 120 to 1120 ticks (a draw of 0.5 gives 620). With the fact held it changes
// nothing, so leave() has to clear active first.
void HandCarFactoid::place() {
    if (_hasFact())
        return;
    active = false;
    emitInterval = static_cast<int>(WAIT_MIN + framework::Randomizer::getRandom(0, 1) * WAIT_SPREAD);
    view->setX(ScreenArea::width() + ENTRY_MARGIN);
}

void HandCarFactoid::leave() {
    if (view->parent())
        container->removeChild(view.get());
    active = false;
}

void HandCarFactoid::tick() {
    if (active) {
        view->setX(view->x() - speed);
        if (view->x() < EXIT_X) {
            leave();
            place();
        }
        return;
    }
    --emitInterval;
    if (emitInterval < 0 && !_hasFact()) {
        container->addChild(view);
        active = true;
    }
}

// findFact must make hasFact true: the spent wait isn't renewed here, so the sign would otherwise
// return on the next tick.
void HandCarFactoid::take() {
    _findFact();
    leave();
}

} // namespace game
