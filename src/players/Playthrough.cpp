/*
 * Once a frame the app's state is sampled into a Turn, which goes either to the panel player or to
 * the game's player, never to both.
 */
#include "players/Playthrough.h"

#include "framework/app/AbstractApp.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"

#include <utility>

namespace players {

Playthrough::Playthrough(std::unique_ptr<Player> player, Pointer& pointer)
    : _player(std::move(player)), _pointer(pointer) {}

Turn Playthrough::turnOf(const framework::AbstractApp& app, platform::Stage& stage, double nowMs) {
    Turn turn{stage};
    turn.nowMs = nowMs;
    if (auto host = std::dynamic_pointer_cast<game::EraChallenge>(app.currentScreen())) {
        turn.game = host->activeChallenge().get();
        // The null test comes first because the later terms call into the game.
        turn.playing = turn.game && turn.game->active && !turn.game->paused() && !host->paused() &&
                       !app.currentOverlay() && game::Voriri::state() == game::ChallengeState::PLAYING;
    }
    return turn;
}

void Playthrough::frame(const framework::AbstractApp& app, platform::Stage& stage, double nowMs) {
    const Turn turn = turnOf(app, stage, nowMs);
    if (!turn.playing) {
        // Done before the panel player acts, so that a hold begun in play does not run on into its
        // input.
        _pointer.letGo();
        _panels.play(turn, _pointer);
        return;
    }
    // A null player is allowed and leaves play without input.
    if (_player)
        _player->play(turn, _pointer);
}

} // namespace players
