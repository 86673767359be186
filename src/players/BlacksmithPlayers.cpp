/*
 * Plays by switching between watching and tapping: watch collects the lit dots in _seen and, after
 * a long enough quiet, fills _taps; play then works through _taps and, once they are used up,
 * starts the settling wait before watching resumes. It counts its waits in calls of play made
 * while the game is playing, so it needs one call per frame.
 */
#include "players/BlacksmithPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/testing/HeadlessDriver.h"

namespace players {

std::string BlacksmithPlayer::otherThan(const std::string& item) {
    return item == ITEMS[0] ? ITEMS[1] : ITEMS[0];
}

bool BlacksmithPlayer::pressItem(const Turn& turn, Pointer& pointer, const std::string& item) {
    const auto hit = turn.game->findByPath("scene/" + item + "_hit");
    if (!hit)
        return false;
    const auto box = hit->getBounds(nullptr);
    pointer.press(box.x + box.width / 2, box.y + box.height / 2);
    return true;
}

bool BlacksmithPlayer::pressFact(const Turn& turn, Pointer& pointer) {
    // The second call only lets go, which gives the press a frame of its own before watching
    // starts.
    if (_factPressed) {
        pointer.letGo();
        _factFound = true;
        return true;
    }
    const auto badge = turn.game->findByPath(FACT_BADGE);
    platform::Point p;
    if (!badge || !badge->visible() || !platform::HeadlessDriver::reachablePoint(turn.stage, *badge, p))
        return false;
    pointer.press(p.x, p.y);
    _factPressed = true;
    return true;
}

// Notes each dot that lights while no answer is being tapped; a long enough quiet after one ends the
// demonstration and gives the answer to tap.
void BlacksmithPlayer::watch(const Turn& turn) {
    if (_settle > 0) {
        --_settle;
        return;
    }
    for (const char* item : ITEMS) {
        const auto dot = turn.game->findAs<platform::MovieClip>(std::string("scene/tap_") + item);
        if (dot && dot->currentFrame() == 2) {
            _seen.emplace_back(item);
            _quiet = 0;
        }
    }
    // The dot's own frame already counts as 1, so the answer comes on the 40th frame after the
    // last dot.
    if (_seen.empty() || ++_quiet <= QUIET_FRAMES)
        return;
    const bool repeat = _answer == Answer::Repeat && _turnsAnswered < PASS_TURNS;
    // One tap is enough for a wrong answer, since it differs from the first item shown: "fire"
    // gives "anvil", anything else gives "fire".
    _taps = repeat ? _seen : std::vector<std::string>{otherThan(_seen.front())};
    _done = !repeat;
    _seen.clear();
    _next = 0;
    _tapFrame = 0;
}

void BlacksmithPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game)
        return;
    if (_answer == Answer::Fact && !_factFound && pressFact(turn, pointer))
        return;
    if (_taps.empty()) {
        pointer.letGo();
        if (!_done)
            watch(turn);
        return;
    }
    // With TAP_FRAMES at 8, frame 0 presses, 1 lets go, 2 to 6 wait and 7 moves on to the next
    // item.
    const int frame = _tapFrame++;
    if (frame == 0) {
        pressItem(turn, pointer, _taps[_next]);
    } else if (frame == 1) {
        pointer.letGo();
    } else if (frame + 1 >= TAP_FRAMES) {
        _tapFrame = 0;
        if (++_next == _taps.size()) {
            _taps.clear();
            ++_turnsAnswered;
            _settle = SETTLE_FRAMES;
        }
    }
}

} // namespace players
