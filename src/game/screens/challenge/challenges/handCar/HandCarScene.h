#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

// The pumped car: its pump clip steps a frame per pump position (wrapping with a squeak), and the
// boost clip runs its lead-in, two loops and its run back.
class HandCar {
public:
    static constexpr double SCALE = 0.7;
    static constexpr int BOOST_LOOPS = 2;

    HandCar(std::shared_ptr<platform::MovieClip> view, std::shared_ptr<platform::MovieClip> boostView);

    bool boosting() const { return _boosting; }
    void setBoosting(bool boosting);
    void tick();

    std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::MovieClip> boostView;
    double speed = 0;
    std::vector<std::shared_ptr<framework::BasicSound>> soundFX;
    double totalFrames = 1;
    int currentFrame = 1;
    int boostCount = 0;

private:
    void turnWheels(platform::MovieClip& clip) const;
    static void copyWheels(platform::MovieClip& from, platform::MovieClip& to);

    bool _boosting = false;
};

// The pursuing train: it gains on the car on screen while its own speed beats the car's.
struct HandCarTrain {
    explicit HandCarTrain(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {}
    void tick(double deltaTime);

    std::shared_ptr<platform::MovieClip> view;
    double speed = 0;
    double trainSpeed = 0;
};

struct HandCarStation {
    explicit HandCarStation(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {}
    void tick();

    std::shared_ptr<platform::MovieClip> view;
    double speed = 0;
};

struct HandCarTunnel {
    HandCarTunnel(std::shared_ptr<platform::MovieClip> frontClip,
                  std::shared_ptr<platform::MovieClip> backClip)
        : front(std::move(frontClip)), back(std::move(backClip)) {}
    void tick();

    std::shared_ptr<platform::MovieClip> front;
    std::shared_ptr<platform::MovieClip> back;
    double speed = 0;
};

// The race map: the train's and the car's markers along the track.
class HandCarProgress {
public:
    static constexpr double TRACK_LENGTH = 856;
    static constexpr double TRACK_START = 101;

    explicit HandCarProgress(std::shared_ptr<platform::MovieClip> view);
    void update(double trainPerc, double carPerc);

    std::shared_ptr<platform::MovieClip> view;

private:
    std::shared_ptr<platform::DisplayObject> _engine;
    std::shared_ptr<platform::DisplayObject> _rowers;
};

// The fact sign that scrolls past now and then until the player holds the fact.
class HandCarFactoid {
public:
    static constexpr int WAIT_MIN = 120;
    static constexpr int WAIT_SPREAD = 1000;
    static constexpr double ENTRY_MARGIN = 300;
    static constexpr double EXIT_X = -50;

    // `hasFact` tells whether the fact is held, `findFact` records it.
    HandCarFactoid(std::shared_ptr<platform::MovieClip> view,
                   std::shared_ptr<platform::DisplayObjectContainer> container, std::function<bool()> hasFact,
                   std::function<void()> findFact);

    void tick();
    // The sign was tapped: the fact is found and the sign leaves.
    void take();

    std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::DisplayObjectContainer> container;
    double speed = 0;
    bool active = false;
    int emitInterval = 0;

private:
    void place();
    void leave();

    std::function<bool()> _hasFact;
    std::function<void()> _findFact;
};

} // namespace game
