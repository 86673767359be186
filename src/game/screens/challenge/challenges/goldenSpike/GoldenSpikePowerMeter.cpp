/*
 * Runs a power meter that fills while its button is held. A press asks the _hold callback for the
 * hold and opens the cells through the build list; when that list completes, power becomes full
 * and OPEN is sent. Letting go arrives through the function handed to _hold, which sends CLOSE and
 * empties the meter, while cancelHold empties it without that event. The needle follows the power
 * separately in tick.
 */
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikePowerMeter.h"

#include "framework/app/App.h"
#include "framework/display/AbstractBuildable.h"
#include "framework/display/BuildList.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

namespace game {

// The clip must contain "needle", "button" and a clip for every name in CELLS.
GoldenSpikePowerMeter::GoldenSpikePowerMeter(std::shared_ptr<platform::MovieClip> clip, Hold hold)
    : view(std::move(clip)), _hold(std::move(hold)) {
    needle = view->findAs<platform::MovieClip>("needle");
    needle->setY(0);
    button = view->findAs<platform::MovieClip>("button");
    _buttonTimeline = std::make_shared<framework::Timeline>(button);
    _buildList = std::make_unique<framework::BuildList>(0, true);
    for (std::size_t i = 0; i < CELLS.size(); ++i) {
        _cells[i] =
            std::make_shared<framework::AbstractBuildable>(view->findAs<platform::MovieClip>(CELLS[i]));
        _buildList->addItem(_cells[i], CELL_DELAYS[i]);
    }
    setEnabled(true);
}

GoldenSpikePowerMeter::~GoldenSpikePowerMeter() {
    // The button belongs to the clip, which can outlive the meter, so its listener on this object
    // has to go.
    setEnabled(false);
    _buildList->removeEventListener(platform::Event::COMPLETE, this, &GoldenSpikePowerMeter::onFull);
}

void GoldenSpikePowerMeter::tick() {
    // Power counts from 1 and cells from 0, so power 3 aims at cell 2. Power 0 aims at the
    // needle's starting height.
    const double aim = _power == 0 ? 0 : _cells[std::size_t(_power - 1)]->view->y();
    needle->setY(needle->y() + (aim - needle->y()) * NEEDLE_EASE);
}

void GoldenSpikePowerMeter::setPower(int power) {
    if (power == _power)
        return;
    // Any change to a level below full ticks, the drop back to 0 included.
    if (power < FULL_POWER && sfx.tick) {
        sfx.tick->setVolume(TICK_VOLUME);
        sfx.tick->play();
    }
    _power = power;
    for (int i = 0; i < int(_cells.size()); ++i) {
        auto& cell = *_cells[std::size_t(i)];
        // At power 2, cells 0 and 1 play to their last frame and the rest close.
        if (i < power)
            cell.timeline->play(cell.view->totalFrames());
        else
            cell.close(true);
    }
}

void GoldenSpikePowerMeter::setEnabled(bool enabled) {
    const bool changed = enabled != _enabled;
    _enabled = enabled;
    view->setMouseEnabled(false);
    view->setMouseChildren(enabled);
    button->setMouseEnabled(enabled);
    button->setMouseChildren(false);
    // The mouse flags are written on every call, but the listener changes only with the state, so
    // repeated calls do not register it twice.
    if (!changed)
        return;
    if (enabled)
        button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &GoldenSpikePowerMeter::onPress);
    else
        button->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &GoldenSpikePowerMeter::onPress);
}

void GoldenSpikePowerMeter::onPress(platform::Event&) {
    // _holding is tested first, so _hold is not asked again during a hold. If _hold returns false,
    // the press leaves the meter as it was.
    if (_holding || !_hold([this] { release(); }))
        return;
    _holding = true;
    _buttonTimeline->gotoAndStop("down");
    if (auto shared = framework::App::sfx().getSFX(SFX::BUTTON_LG_PRESS))
        shared->play();
    _buildList->reset();
    _buildList->open();
    // The flag pairs this registration with the removal in powerDown, so there is one listener per
    // hold.
    if (!_listeningFull) {
        _listeningFull = true;
        _buildList->addEventListener(platform::Event::COMPLETE, this, &GoldenSpikePowerMeter::onFull);
    }
    button->setMouseEnabled(false);
}

void GoldenSpikePowerMeter::onFull(platform::Event&) {
    setPower(FULL_POWER);
    if (sfx.suspense)
        sfx.suspense->play();
    dispatchEvent(GoldenSpikeEvent(GoldenSpikeEvent::OPEN));
}

void GoldenSpikePowerMeter::buttonUp() {
    _holding = false;
    if (sfx.suspense)
        sfx.suspense->stop();
    _buttonTimeline->play("up");
    // Restores the enabled state instead of plain true, so a meter disabled during the hold stays
    // unclickable.
    button->setMouseEnabled(_enabled);
}

void GoldenSpikePowerMeter::release() {
    buttonUp();
    // Sent before powerDown, so listeners run while _power still has the level reached. _holding
    // is already false here, so a cancelHold from a listener does nothing.
    dispatchEvent(GoldenSpikeEvent(GoldenSpikeEvent::CLOSE));
    powerDown();
}

void GoldenSpikePowerMeter::cancelHold() {
    if (!_holding)
        return;
    buttonUp();
    powerDown();
}

void GoldenSpikePowerMeter::powerDown() {
    _buildList->close();
    // Cells may be partly open while _power is still 0, and setPower(0) then returns early, so
    // they are closed here directly.
    for (auto& cell : _cells)
        cell->close(true);
    setPower(0);
    if (_listeningFull) {
        _listeningFull = false;
        _buildList->removeEventListener(platform::Event::COMPLETE, this, &GoldenSpikePowerMeter::onFull);
    }
}

} // namespace game
