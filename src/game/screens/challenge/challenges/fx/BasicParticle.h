#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace game {

// The base of every particle kind: a view it moves and a flag it sets when it is done. Each kind sets
// its own start values (`reset`) and its own motion (`tick`); motion constants are amounts per 1/60 s,
// scaled by k = 60 × deltaTime so the motion keeps its speed at any frame rate.
class BasicParticle {
public:
    static constexpr double STEPS_PER_SECOND = 60;

    explicit BasicParticle(std::shared_ptr<platform::DisplayObject> view);
    virtual ~BasicParticle();
    BasicParticle(const BasicParticle&) = delete;
    BasicParticle& operator=(const BasicParticle&) = delete;

    // New start values.
    virtual void reset();
    // One step of motion.
    virtual void tick(double deltaTime);
    // Start values for a field that is full from the outset.
    virtual void place();

    std::shared_ptr<platform::DisplayObject> view;
    bool complete = false;

protected:
    static double stepsIn(double deltaTime) { return STEPS_PER_SECOND * deltaTime; }
    // A view mirrored at random: its horizontal scale is negated on a fair draw.
    void mirrorAtRandom();
};

} // namespace game
