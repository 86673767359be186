/*
 * Shows a finished run on the scoreboard and times the animation that follows. A build reads the
 * run's marks in `Voriri`, stores a new best, fills the texts and queues steps, each with a fuse
 * counted in frames. `tick` then runs the queue, and a fired step plays a clip, a sound or the
 * fact collection. The drum roll starts at the end of the build if a star or a fact is new, and
 * stops when the last queued timeline or the first part of the fact collection completes.
 */
#include "game/screens/gamepanel/GamePanelScoreboard.h"

#include "framework/app/App.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/screens/GamePanel.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/gamepanel/BestScore.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

using framework::App;
using framework::Timeline;
using platform::Log;
using platform::MovieClip;

namespace {

// `toupper` is defined only for unsigned char values and EOF, so a byte above 127 must not reach
// it as a negative char.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A number in its shortest decimal form ("120", "12.5").
std::string decimal(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

} // namespace

GamePanelScoreboard::GamePanelScoreboard(Parts parts, SoundLookup sounds, ScreenArt art)
    : _parts(std::move(parts)), _sounds(std::move(sounds)), _art(std::move(art)) {}

GamePanelScoreboard::~GamePanelScoreboard() {
    stopListening();
}

// Listeners are registered under `this`, so they must go before the object does. `_lastStep` stays
// null unless the queue ended in a timeline.
void GamePanelScoreboard::stopListening() {
    if (_parts.factCollectTimeline)
        _parts.factCollectTimeline->removeEventListenersOf(this);
    if (_lastStep)
        _lastStep->removeEventListenersOf(this);
}

void GamePanelScoreboard::play(const std::string& id) {
    if (auto sound = _sounds(id))
        sound->play();
}

void GamePanelScoreboard::build() {
    auto& board = *_parts.scoreboard;
    board.setX(CENTRE_X);
    board.setY(CENTRE_Y - std::trunc(board.height() / 2));
    _queue.clear();
    _nextFuse = FIRST_FUSE;
    _eraID = Voriri::currentEraID.value_or("");

    const auto& stored = Voriri::challengeResult();
    if (!stored)
        Log::write("[GamePanel] the run has no result; it shows as a failed run of 0");
    const ChallengeResult result = stored.value_or(ChallengeResult(0, "", false));
    _passed = result.passed;

    auto failed = _art.clip(&board, "failed");
    if (_passed) {
        _parts.redbanner->setVisible(false);
        failed->setVisible(false);
    } else {
        _art.stopAt(*_parts.header, FAILED_LABEL);
        _parts.redbanner->setVisible(true);
        failed->setVisible(true);
    }
    auto badge = std::make_shared<Timeline>(_art.clip(&board, "highScore"));
    auto stamp = std::make_shared<Timeline>(failed);
    _timelines = {badge, stamp};

    // A new best counts against the best as it stood when the run began, so a game that wrote its
    // own record still earns one; it is stored and celebrated once per run.
    _best = BestScore::read(Voriri::highscoreAtStart);
    int score = result.score;
    if (_passed) {
        if (BestScore::isNewBest(result, _best)) {
            // The shown best is raised even when the badge has been shown before, so building the
            // board again in the same run shows the new best without storing or celebrating it
            // twice.
            _best = score;
            if (!Voriri::sbNewBestShown) {
                Voriri::sbNewBestShown = true;
                if (auto* user = App::user()) {
                    const std::string id = Voriri::currentChallengeID.value_or("");
                    user->saveChallengeData(id, BestScore::merged(user->loadChallengeData(id), score));
                }
                // A step takes the next free fuse and moves it on. With a new best, two new stars
                // and a fact, the badge fires at 10, the stars at 20 and 35, and the fact at 50 +
                // 5 = 55.
                _queue.emplace_back(_nextFuse, badge);
                _nextFuse += STEP_GAP;
            }
        }
    } else {
        _queue.emplace_back(_nextFuse, stamp);
        _nextFuse += STEP_GAP;
        score = 0;
    }
    Log::write("SCORE: " + std::to_string(score));
    Log::write("HIGHSCORE: " + decimal(_best));
    Log::write(std::string("PASSED: ") + (_passed ? "true" : "false"));
    fillScores(score, _best, result.unit, result.timeScore);

    buildStars();

    if (Voriri::newFactFound) {
        _art.stopAt(*_parts.factButtonTop, _eraID);
        _parts.factCollect->setVisible(true);
        _queue.emplace_back(_nextFuse + FACT_DELAY, nullptr,
                            [this](const std::any& param) { onFact(param); });
        _drama = true;
    } else if (!_queue.empty() && _queue.back().timeline) {
        // With no fact to collect, the last clip in the queue ends the drama. For a lone badge or
        // stamp the build has ended it already, and the second call does nothing.
        _lastStep = _queue.back().timeline;
        _lastStep->addEventListener(platform::Event::COMPLETE, this,
                                    &GamePanelScoreboard::onLastStepComplete);
    }

    // Zeroed only after `buildStars` has read it; on a later build the same stars count as old and
    // stand finished.
    Voriri::newAchievementCount = 0;
    if (_drama)
        play(SFX_DRUMROLL);
    else
        endDrama();
}

void GamePanelScoreboard::fillScores(int score, double best, const std::string& unit, bool timeScore) {
    auto& board = *_parts.scoreboard;
    // A timed score of 0, which a failed run also gets, shows as a plain 0, while the best is
    // formatted as a time even at 0.
    const std::string scoreText =
        timeScore && score != 0 ? GamePanel::formatMS(score) : std::to_string(score);
    const std::string bestText =
        timeScore ? GamePanel::formatMS(static_cast<std::int64_t>(best)) : decimal(best);
    const std::pair<const char*, const std::string*> boxes[] = {{"scoreDetails", &scoreText},
                                                                {"highScoreDetails", &bestText}};
    for (const auto& [box, text] : boxes) {
        auto details = _art.clip(&board, box);
        _art.text(details.get(), "typeText")->setText(upper(unit));
        for (const char* field : {"score/scoreDarkText", "score/scoreLightText"}) {
            auto number = _art.text(details.get(), field);
            number->setAutoSize(platform::TextFieldAutoSize::Center);
            number->setText(*text);
        }
    }
}

void GamePanelScoreboard::buildStars() {
    auto row = _art.clip(_parts.scoreboard.get(), "achievements");
    const ChallengeInfo* info = Challenges::getChallengeInfoByID(Voriri::currentChallengeID.value_or(""));
    const int goals = info ? static_cast<int>(info->achievements().size()) : 0;
    int held = 0;
    if (auto* user = App::user(); user && info)
        for (const auto& goal : info->achievements())
            held += user->hasAchievement(goal.id) ? 1 : 0;
    // Stars count goals from the left; they are not tied to particular goals.
    const int old = std::clamp(held - Voriri::newAchievementCount, 0, held);
    for (int k = 0; k < STAR_COUNT; ++k) {
        auto star = _art.clip(row.get(), "star" + std::to_string(k));
        star->setVisible(k < goals);
        auto timeline = std::make_shared<Timeline>(star);
        _timelines.push_back(timeline);
        // With 4 goals, 3 held and 1 of them new, stars 0 and 1 stand on their last frame, star 2
        // is queued, star 3 shows unplayed and star 4 is hidden.
        if (k < old) {
            timeline->gotoAndStop(timeline->totalFrames());
        } else if (k < held) {
            _queue.emplace_back(
                _nextFuse, timeline, [this](const std::any& param) { onStar(param); }, StarParam{star, k});
            _nextFuse += STAR_GAP;
            _drama = true;
        }
    }
    // Centred on the stars shown: hidden stars still count in the row's own width.
    platform::Rectangle shown;
    for (int k = 0; k < std::min(goals, STAR_COUNT); ++k)
        shown = shown.united(_art.clip(row.get(), "star" + std::to_string(k))->getBounds(row.get()));
    // Bounds are in the row's own coordinates: shown stars starting at x 10 with a width of 200
    // put the row at -110.
    row->setX(-std::trunc(shown.x + shown.width / 2));
}

// The whole queue is ticked each frame, so the fuses all run from the build and not one after
// another.
void GamePanelScoreboard::tick() {
    for (std::size_t i = 0; i < _queue.size(); ++i)
        _queue[i].tick();
}

void GamePanelScoreboard::onStar(const std::any& param) {
    const auto* star = std::any_cast<StarParam>(&param);
    if (!star)
        return;
    auto burst = std::make_shared<Timeline>(_art.clip(star->view.get(), "starburst"));
    _timelines.push_back(burst);
    burst->play();
    play(SFX_STAR + std::to_string(star->index));
}

void GamePanelScoreboard::onFact(const std::any&) {
    // Cleared when the step fires and not in the build, so a board built again before this still
    // queues the collection.
    Voriri::newFactFound = false;
    play(SFX_DYK);
    _collecting = true;
    _parts.factCollectTimeline->addEventListener(platform::Event::COMPLETE, this,
                                                 &GamePanelScoreboard::onFactCollectStep);
    _parts.factCollectTimeline->play(SYMBOL_LABEL);
}

// Hears two completions of the same timeline, told apart by `_collecting`: after the symbol part
// it ends the drum roll and starts the done part; after that it stops listening, swaps the
// button's art and hides the clip.
void GamePanelScoreboard::onFactCollectStep(platform::Event&) {
    if (_collecting) {
        _collecting = false;
        endDrama();
        _parts.factCollectTimeline->play(DONE_LABEL);
        return;
    }
    _parts.factCollectTimeline->removeEventListener(platform::Event::COMPLETE, this,
                                                    &GamePanelScoreboard::onFactCollectStep);
    _art.stopAt(*_parts.factButtonTop, _eraID + COLLECTED_SUFFIX);
    _parts.factCollect->setVisible(false);
}

void GamePanelScoreboard::onLastStepComplete(platform::Event&) {
    _lastStep->removeEventListener(platform::Event::COMPLETE, this, &GamePanelScoreboard::onLastStepComplete);
    endDrama();
}

// Reached from the build, the last step or the fact collection; once the flag in `Voriri` is set,
// further calls do nothing, so the sting sounds once.
void GamePanelScoreboard::endDrama() {
    if (Voriri::sbDramaPlayed)
        return;
    if (auto roll = _sounds(SFX_DRUMROLL))
        roll->stop();
    play(_passed ? SFX_COMPLETE : SFX_FAIL);
    Voriri::sbDramaPlayed = true;
}

} // namespace game
