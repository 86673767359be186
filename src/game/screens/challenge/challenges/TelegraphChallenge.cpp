/*
 * Runs one Morse game from art to payoff: the build lays a message out as a strip of dot, dash and
 * letter clips, and each update scrolls that strip past the hit line at x = 0. Presses and
 * releases go to a BeatMatcher, whose miss events mark the letter at the line as wrong, while a
 * letter that passes unmarked counts as correct. The last beat starts a chain in which each
 * timeline's COMPLETE event sets up the next phase, until a countdown in update() finishes and
 * closes the run. A null _matcher means the scene was not built, so the methods that use it test
 * it first. The letter, stretch and reveal lists share one index, and the output text gets one
 * character for each settled letter.
 */
#include "game/screens/challenge/challenges/TelegraphChallenge.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/beatMatch/BeatMatcher.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;

namespace {

constexpr const char* LETTERS = "codeUI/letters";
constexpr const char* DOTS = "codeUI/dots";
constexpr const char* DASHES = "codeUI/dashes";
constexpr const char* LABEL_FIELD = "a/textField";
constexpr const char* SPACE_LABEL = "*";
// Doubles as a marker: scribbleMisses() looks for this character in the output text, so it must be
// a single character that no message contains.
constexpr const char* MISSED_CHARACTER = "_";
constexpr const char* APPEAR = "appear";
constexpr const char* MISS = "miss";
constexpr const char* HIT = "hit";
constexpr const char* FACTOID = "factoid";
constexpr const char* FACTOID_MISS = "factoid_miss";
constexpr const char* FACTOID_HIT = "factoid_hit";
constexpr const char* BEEP_PLAY = "play";
constexpr const char* BEEP_STOP = "stop";
constexpr const char* READ = "read";
constexpr const char* HAPPY = "happy";
constexpr const char* SHOCKED = "shocked";
constexpr const char* CONFUSED = "confused";

// Only containers have a mouseChildren switch, hence the cast; without it, the children of a
// container could still be hit after the container itself is switched off.
void takeNoInput(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

} // namespace

// Keys are names rather than raw characters: digits carry an "n" prefix and punctuation is spelled
// out. The punctuation spellings must match those in codeOf() exactly, or the character is treated
// as having no code.
const std::map<std::string, std::string, std::less<>>& TelegraphChallenge::codeTable() {
    static const std::map<std::string, std::string, std::less<>> table = {{"A", ".-"},
                                                                          {"B", "-..."},
                                                                          {"C", "-.-."},
                                                                          {"D", "-.."},
                                                                          {"E", "."},
                                                                          {"F", "..-."},
                                                                          {"G", "--."},
                                                                          {"H", "...."},
                                                                          {"I", ".."},
                                                                          {"J", ".---"},
                                                                          {"K", "-.-"},
                                                                          {"L", ".-.."},
                                                                          {"M", "--"},
                                                                          {"N", "-."},
                                                                          {"O", "---"},
                                                                          {"P", ".--."},
                                                                          {"Q", "--.-"},
                                                                          {"R", ".-."},
                                                                          {"S", "..."},
                                                                          {"T", "-"},
                                                                          {"U", "..-"},
                                                                          {"V", "...-"},
                                                                          {"W", ".--"},
                                                                          {"X", "-..-"},
                                                                          {"Y", "-.--"},
                                                                          {"Z", "--.."},
                                                                          {"n0", "-----"},
                                                                          {"n1", ".----"},
                                                                          {"n2", "..---"},
                                                                          {"n3", "...--"},
                                                                          {"n4", "....-"},
                                                                          {"n5", "....."},
                                                                          {"n6", "-...."},
                                                                          {"n7", "--..."},
                                                                          {"n8", "---.."},
                                                                          {"n9", "----."},
                                                                          {"period", ".-.-.-"},
                                                                          {"comma", "--..--"},
                                                                          {"colon", "---..."},
                                                                          {"question", "..--.."},
                                                                          {"apostrophe", ".----."},
                                                                          {"hypen", "-....-"},
                                                                          {"slash", "-..-."}};
    return table;
}

// Goes from character to key name to code: 'w' becomes "W" and gives ".--", '7' becomes "n7" and
// gives "--...". A space or '!' has no key and gives nullopt, which layOutStrip() relies on to
// tell a space from a coded character.
std::optional<std::string> TelegraphChallenge::codeOf(char character) {
    // toupper() is undefined for negative values other than EOF, so the character goes through
    // unsigned char first.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    std::string key;
    if (c >= 'A' && c <= 'Z')
        key = std::string(1, c);
    else if (c >= '0' && c <= '9')
        key = std::string("n") + c;
    else {
        static const std::map<char, const char*> names = {
            {'.', "period"},      {',', "comma"}, {':', "colon"}, {'?', "question"},
            {'\'', "apostrophe"}, {'-', "hypen"}, {'/', "slash"}};
        const auto it = names.find(c);
        if (it == names.end())
            return std::nullopt;
        key = it->second;
    }
    const auto& table = codeTable();
    const auto found = table.find(key);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

// Dereferences the lookup result directly, so the ID must be registered with Challenges before
// this is called.
ChallengeInfo& TelegraphChallenge::challengeInfo() {
    return *Challenges::getChallengeInfoByID(ID);
}

// Built once, on first use. Labels named here are the ones the code later jumps to, so a new label
// or clip lookup in the scene code belongs here too.
const platform::ArtContract& TelegraphChallenge::artContract() {
    static const platform::ArtContract contract = [] {
        platform::ArtContract c;
        for (const char* path : {"background", "telegraph", "telegraph/arm", "telegraph/arm/spring",
                                 "payoff2", "payoff2/telegram", "payoff2/telegram/scribbles"})
            c.clip(path);
        for (const char* path : {"telegraph/shadow_tap", "telegraph/shadow_spring", "telegraph/arm_shadow"})
            c.child(path);
        c.clip("beep").labels("beep", {BEEP_PLAY, BEEP_STOP});
        c.minFrames("codeUI", 2);
        c.clip("payoff1").labels("payoff1", {READ, HAPPY, SHOCKED, CONFUSED}, true);
        c.text("payoff2/telegram/output");
        c.minChildren("payoff2/telegram/scribbles", 1);
        // The three pool minimums are exactly what MESSAGE3 uses: 42 characters with spaces, 44
        // dots and 40 dashes. A longer message needs these constants raised along with the art.
        c.minChildren(LETTERS, static_cast<int>(LONGEST_LETTERS));
        c.eachChild(LETTERS, "", {APPEAR});
        c.eachChild(LETTERS, "a");
        c.minChildren(DOTS, static_cast<int>(LONGEST_DOTS));
        c.eachChild(DOTS, "", {MISS, HIT});
        c.minChildren(DASHES, static_cast<int>(LONGEST_DASHES));
        // Dashes are handed out in pool order, so the one that carries the fact depends on the
        // message; every dash therefore needs the factoid labels as well as the plain ones.
        c.eachChild(DASHES, "", {FACTOID, FACTOID_MISS, FACTOID_HIT, MISS, HIT});
        return c;
    }();
    return contract;
}

TelegraphChallenge::TelegraphChallenge() : AbstractChallenge(ID, NAME, RESULT_UNIT) {}

// Covers an object destroyed without dispose(), so that the matcher keeps no listener pointing at
// it. After a dispose() this does nothing.
TelegraphChallenge::~TelegraphChallenge() {
    stopListening();
}

void TelegraphChallenge::init() {
    Voriri::setTimeLimit(TIME_LIMIT);
    addArt("challenges/Telegraph");
    AbstractChallenge::init();
}

// With no user the answer is false, so the first message is played.
bool TelegraphChallenge::holds(const char* goal) const {
    const auto* user = framework::App::user();
    return user && user->hasAchievement(goal);
}

// Build ---------------------------------------------------------------------------------------------

void TelegraphChallenge::build() {
    // The result of buildScene() is not needed here: if it stops early, _matcher stays null, and
    // open(), update() and onMouseDown() then return without touching the scene.
    if (auto lib = acceptArt())
        buildScene(lib);
    AbstractChallenge::build();
}

// Messages unlock in order: the first one whose goal is still missing is played, and once both
// earlier goals are held the third is played every time. onReactionComplete() walks the same chain
// to decide the award, so change the two together.
void TelegraphChallenge::chooseMessage() {
    if (!holds(ACHV_MSG1)) {
        _message = MESSAGE1;
        _rate = CODE_SCROLL_RATE1;
    } else if (!holds(ACHV_MSG2)) {
        _message = MESSAGE2;
        _rate = CODE_SCROLL_RATE2;
    } else {
        _message = MESSAGE3;
        _rate = CODE_SCROLL_RATE3;
    }
}

bool TelegraphChallenge::buildScene(const std::shared_ptr<MovieClip>& lib) {
    _lib = lib;
    const double s = ScreenArea::coverScale();
    // With children out of hit testing, a press anywhere on the scene arrives at the challenge
    // itself, and one setMouseEnabled() call turns all keying on or off.
    setMouseChildren(false);

    _background = lib->findAs<MovieClip>("background");
    _background->setScale(s);
    // Measured after scaling. The offset centres the background and goes negative when the scaled
    // art is wider than the area, which crops both sides equally.
    const double left = (ScreenArea::width() - _background->width()) / 2;
    const double top = (ScreenArea::height() - _background->height()) / 2;
    _background->setX(left);
    _background->setY(top);
    addChild(_background);

    _telegraph = lib->findAs<MovieClip>("telegraph");
    _arm = _telegraph->findAs<MovieClip>("arm");
    // The art's position is relative to the unscaled background, so it is scaled and then shifted
    // by the background's corner. With s = 2 and left = -100, an art x of 300 lands at 500.
    _telegraph->setX(left + _telegraph->x() * s);
    _telegraph->setY(top + _telegraph->y() * s);
    _telegraph->setScale(s);
    addChild(_telegraph);

    _beep = lib->findAs<MovieClip>("beep");
    _beep->gotoAndStop(BEEP_STOP);

    _codeUI = lib->findAs<MovieClip>("codeUI");
    _codeUI->setX(left + _codeUI->x() * s);
    _codeUI->setY(top + (_codeUI->y() + STRIP_DROP) * s);
    _codeUI->setScale(s);
    addChild(_codeUI);

    _scoreboard =
        std::make_shared<ChallengeScoreboard>(uiLib, nullptr, ChallengeScoreboard::DISPLAY_MODE_BASIC);
    _scoreboard->setUnitNameBasic(std::string());
    _scoreboard->setScale(s);
    _scoreboard->setX((ScreenArea::width() - _scoreboard->width()) / 2);
    _scoreboard->setY(0);
    takeNoInput(*_scoreboard);
    addChild(_scoreboard);

    // Placed now but not added to the display list; onLastBeat() and onReactionComplete() show
    // them in turn.
    for (const char* name : {"payoff1", "payoff2"}) {
        auto payoff = lib->findAs<MovieClip>(name);
        payoff->setScale(s);
        payoff->setX(left);
        payoff->setY(top);
        takeNoInput(*payoff);
    }
    _payoff1 = lib->findAs<MovieClip>("payoff1");
    _payoff2 = lib->findAs<MovieClip>("payoff2");
    _operator = std::make_shared<framework::Timeline>(_payoff1);
    _telegramScene = std::make_shared<framework::Timeline>(_payoff2);

    chooseMessage();
    if (!layOutStrip())
        return false;
    // Created only after the strip is complete, because a non-null _matcher is what the other
    // methods take as proof of a usable scene.
    _matcher = std::make_shared<BeatMatcher>(_codeUI, _symbols, GOOD_RANGE, PERFECT_RANGE);
    prepareTelegram();
    return true;
}

bool TelegraphChallenge::layOutStrip() {
    auto letters = _codeUI->findAs<MovieClip>("letters");
    auto dots = _codeUI->findAs<MovieClip>("dots");
    auto dashes = _codeUI->findAs<MovieClip>("dashes");
    // One Morse time unit, taken as a third of a dash and rounded to a whole number: a dash 62
    // wide gives 21. All gaps in the strip are multiples of it.
    _unit = std::round(dashes->getChildAt(0)->width() / 3);

    // What the message needs of each pool; short pools refuse the art before anything is moved.
    std::size_t needDots = 0, needDashes = 0;
    for (char ch : _message)
        if (const auto code = codeOf(ch)) {
            needDots += static_cast<std::size_t>(std::count(code->begin(), code->end(), '.'));
            needDashes += static_cast<std::size_t>(std::count(code->begin(), code->end(), '-'));
        }
    // A flag instead of an early return, so that every short pool is reported in one pass.
    bool enough = true;
    for (const auto& [pool, path, need] :
         {std::tuple{letters, LETTERS, _message.size()}, std::tuple{dots, DOTS, needDots},
          std::tuple{dashes, DASHES, needDashes}})
        if (pool->numChildren() < need) {
            rejectArt(std::string(path) + ": " + std::to_string(need) + " clips for \"" + _message + "\", " +
                      std::to_string(pool->numChildren()) + " in the pool");
            enough = false;
        }
    if (!enough)
        return false;

    // The pools leave the display list but stay alive through the local pointers, so clips can
    // still be drawn from them below.
    for (const auto& pool : {letters, dots, dashes})
        _codeUI->removeChild(pool.get());
    _codeHolder = std::make_shared<platform::Sprite>();
    _symbols = std::make_shared<platform::Sprite>();
    _lettersSprite = std::make_shared<platform::Sprite>();
    _codeHolder->addChild(_symbols);
    _codeHolder->addChild(_lettersSprite);
    // Index 0 puts the moving strip beneath whatever else codeUI holds.
    _codeUI->addChildAt(_codeHolder, 0);
    // The head start is distance, not a timer: at 150 units per second the holder starts at 450,
    // and update() brings it to 0 after 3 seconds.
    _codeHolder->setX(_rate * CODE_INITIAL_DELAY);

    const bool factOffered = !hasFact();
    // A clip drawn moves into the holder, so the next one is always the pool's first.
    double c = 0;
    const auto u = _unit;
    for (std::size_t i = 0; i < _message.size(); ++i) {
        const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(_message[i])));
        Letter letter;
        letter.clip = std::dynamic_pointer_cast<MovieClip>(letters->getChildAt(0));
        letter.character = ch;
        // Only MESSAGE3 is long enough to qualify: its R's stand at positions 5, 9 and 37, and
        // only the last is at 26 or later. MESSAGE2 ends at position 22.
        letter.factoid = factOffered && ch == FACT_CHARACTER && i + 1 >= FACT_FROM_POSITION;
        letter.clip->setVisible(false);
        auto field = letter.clip->findAs<platform::TextField>(LABEL_FIELD);
        if (!field) {
            // Each member is a clip, which the contract checks; the text field inside it it cannot name.
            rejectArt(std::string(LETTERS) + "/" + letter.clip->name() + "/" + LABEL_FIELD);
            return false;
        }
        field->setText(std::string(1, ch));
        _reveals.push_back(std::make_shared<framework::Timeline>(letter.clip));
        _lettersSprite->addChild(letter.clip);

        const double start = c;
        if (const auto code = codeOf(ch)) {
            for (char symbol : *code) {
                const bool dot = symbol == '.';
                auto clip =
                    std::dynamic_pointer_cast<MovieClip>(dot ? dots->getChildAt(0) : dashes->getChildAt(0));
                const double w = clip->width();
                // A dot is placed by its centre and a dash by its left edge, so both begin at c.
                clip->setX(dot ? c + w / 2 : c);
                clip->setY(0);
                auto timeline = std::make_shared<framework::Timeline>(clip);
                if (!dot && letter.factoid)
                    timeline->gotoAndStop(FACTOID);
                _symbols->addChild(clip);
                _symbolList.push_back({clip, timeline});
                // Each symbol leaves a gap of one unit behind it. The letter's end adds two more,
                // making three between letters, and a space adds four to that, making the standard
                // seven between words.
                c += w + u;
            }
            c += 2 * u;
        } else if (ch == ' ') {
            c += 4 * u;
            field->setText(SPACE_LABEL);
        }
        // Each label spans from u before its first symbol to 2u after its last, edge to edge.
        field->setWidth(c - start);
        field->setX(-(c - start));
        // The clip's origin sits at the right end of the stretch and the field extends left from
        // it. For an S starting at 0 with dots one unit wide, c ends at 8u: the clip stands at 7u
        // and the field covers -u to 7u.
        letter.clip->setX(c - u);
        letter.clip->setY(0);
        // Consecutive stretches share an edge, because the next letter's start equals this c. No
        // part of the strip between two letters is left without an owner.
        _stretches.emplace_back(start - u, c - u);
        _letters.push_back(std::move(letter));
    }
    return true;
}

void TelegraphChallenge::prepareTelegram() {
    _telegram = _payoff2->findAs<MovieClip>("telegram");
    _output = _telegram->findAs<platform::TextField>("output");
    _output->setText("");
    auto scribbles = _telegram->findAs<MovieClip>("scribbles");
    // The scribbles serve only as templates: each becomes a bitmap shape to be cloned per missed
    // letter, and the originals are then taken off the telegram so that they don't show.
    for (const auto& scribble : scribbles->children())
        _scribbles.push_back(
            std::make_shared<framework::BitmapShape>(scribble.get(), std::nullopt, 1, 1, 0, true, "high"));
    _telegram->removeChild(scribbles.get());
}

// Run -----------------------------------------------------------------------------------------------

void TelegraphChallenge::open() {
    AbstractChallenge::open();
    if (artBroken() || disposed() || !_matcher)
        return;
    // Listeners go on before start(), so no beat event can be raised unheard.
    _matcher->addEventListener(BeatMatchEvent::MISS, this, &TelegraphChallenge::onMiss);
    _matcher->addEventListener(BeatMatchEvent::HIT, this, &TelegraphChallenge::onHit);
    _matcher->addEventListener(BeatMatchEvent::LAST_BEAT, this, &TelegraphChallenge::onLastBeat);
    _listening = true;
    _matcher->start();
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TelegraphChallenge::onMouseDown);
    _payoffFuse = 0;
}

void TelegraphChallenge::update(double deltaTime) {
    if (_phase == Phase::Closed || !_matcher)
        return;
    // The strip moves before the tick, so the matcher and updateLetters() both work from this
    // update's position. It also keeps moving after the last beat, which lets a final letter that
    // is still undecided pass the line while the operator reads.
    _codeHolder->setX(_codeHolder->x() - _rate * deltaTime);
    _matcher->tick();
    // The tick can run handlers that lead to dispose(), so this is tested again before the scene
    // is used.
    if (disposed())
        return;
    updateLetters();
    updateKey();
    // Zero means not running; onReactionComplete() sets it to 4 seconds. The phase becomes Closed
    // before finish(), so a later update returns at the top and cannot finish twice.
    if (_payoffFuse > 0) {
        _payoffFuse -= deltaTime;
        if (_payoffFuse <= 0) {
            _phase = Phase::Closed;
            finish(ChallengeResult(correctLetters(), RESULT_UNIT, true));
            // Last: closing may hand the run over and dispose this game.
            close();
        }
    }
}

void TelegraphChallenge::setPaused(bool paused) {
    if (paused && _telegraphDown) {
        // The held press is abandoned: no release judgement, no report; a new press is needed, and
        // the key springs back up.
        stageDrag.end();
        _telegraphDown = false;
        if (_phase == Phase::Keying)
            setMouseEnabled(true);
        if (_beep)
            _beep->gotoAndStop(BEEP_STOP);
    }
    if (_matcher && _phase == Phase::Keying)
        _matcher->setPaused(paused);
    AbstractChallenge::setPaused(paused);
}

void TelegraphChallenge::dispose() {
    if (disposed())
        return;
    stopListening();
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TelegraphChallenge::onMouseDown);
    stageDrag.end();
    if (_beep)
        _beep->gotoAndStop(BEEP_STOP);
    // Detached before the rewind, so no COMPLETE event can carry on the payoff chain in a disposed
    // game.
    if (_operator)
        _operator->removeEventListenersOf(this);
    for (const auto& timeline : {_operator, _telegramScene})
        if (timeline)
            timeline->gotoAndStop(1);
    for (const auto& reveal : _reveals)
        reveal->gotoAndStop(1);
    for (const auto& symbol : _symbolList)
        symbol.timeline->gotoAndStop(1);
    if (_matcher)
        _matcher->stop();
    removeChildren();
    AbstractChallenge::dispose();
}

// May be called repeatedly: onLastBeat(), dispose() and the destructor all use it, and the flag
// turns later calls into no-ops.
void TelegraphChallenge::stopListening() {
    if (_listening && _matcher)
        _matcher->removeEventListenersOf(this);
    _listening = false;
}

// Keying --------------------------------------------------------------------------------------------

void TelegraphChallenge::onMouseDown(platform::MouseEvent& event) {
    if (paused() || disposed() || _phase != Phase::Keying || !_matcher)
        return;
    _telegraphDown = true;
    _beep->gotoAndStop(BEEP_PLAY);
    // No second press while one is held.
    setMouseEnabled(false);
    // The release is taken from the stage, so it arrives even though this object's own mouse input
    // is now off and wherever the pointer has moved. Moves are ignored.
    stageDrag.begin(
        stage(), [](platform::MouseEvent&) {}, [this](platform::MouseEvent& up) { onRelease(up); });
    // Press and release are judged separately; the last argument tells them apart.
    _matcher->matchPress(event.stageX, event.stageY, true);
}

void TelegraphChallenge::onRelease(platform::MouseEvent& event) {
    stageDrag.end();
    if (paused() || disposed())
        return;
    setMouseEnabled(true);
    _telegraphDown = false;
    _beep->gotoAndStop(BEEP_STOP);
    if (_matcher)
        _matcher->matchPress(event.stageX, event.stageY, false);
}

// Matches by pointer identity and returns a pointer into _symbolList, which stays valid because
// the list does not grow after the build. Null means no symbol to animate; the callers still do
// the rest of their work.
TelegraphChallenge::Symbol* TelegraphChallenge::symbolOf(const DisplayObject* clip) {
    for (auto& symbol : _symbolList)
        if (symbol.clip.get() == clip)
            return &symbol;
    return nullptr;
}

// Plays from one label to the frame before the next: if the following label is on frame 20, play
// stops at 19. The labels must therefore keep their order in the art. An empty beforeLabel passes
// 0 and is used for segments with no label given after them.
void TelegraphChallenge::playSegment(framework::Timeline& timeline, std::string_view from,
                                     std::string_view beforeLabel) {
    timeline.gotoAndStop(from);
    timeline.play(beforeLabel.empty() ? 0 : timeline.getLabelFrameNumber(beforeLabel) - 1);
}

void TelegraphChallenge::onMiss(BeatMatchEvent& event) {
    if (Symbol* symbol = symbolOf(event.displayObject().get())) {
        // A dash carrying the fact rests on the FACTOID frame, so its current label selects the
        // matching set of animations.
        if (symbol->clip->currentFrameLabel() == FACTOID)
            playSegment(*symbol->timeline, FACTOID_MISS, FACTOID_HIT);
        else
            playSegment(*symbol->timeline, MISS, HIT);
    }
    Letter* letter = currentLetter();
    // One miss settles the whole letter. Further misses in it still animate their symbols but add
    // no second mark to the output.
    if (letter && letter->state == Letter::STATE_UNKNOWN) {
        letter->state = Letter::STATE_MISS;
        _output->appendText(MISSED_CHARACTER);
    }
}

// A hit leaves the letter's state alone, since a later symbol of the same letter may still be
// missed. The scoreboard thus counts hit events, whereas the result counts letters from
// correctLetters().
void TelegraphChallenge::onHit(BeatMatchEvent& event) {
    if (Symbol* symbol = symbolOf(event.displayObject().get())) {
        if (symbol->clip->currentFrameLabel() == FACTOID)
            playSegment(*symbol->timeline, FACTOID_HIT, MISS);
        else
            playSegment(*symbol->timeline, HIT, "");
    }
    const auto from = _codeUI->localToGlobal({0, 0});
    _scoreboard->boostScoreManual(1, from, {from.x, from.y - BOOST_RISE});
}

std::pair<double, double> TelegraphChallenge::stretchOf(std::size_t index) const {
    const double x = _codeHolder->x();
    return {_stretches[index].first + x, _stretches[index].second + x};
}

// Returns the earliest letter within GOOD_RANGE of the line. When two letters share an edge at
// -10, both are in range and the first is returned; the second takes over once the edge is below
// -30. Null before the first letter comes within 30, so a very early miss costs no letter.
TelegraphChallenge::Letter* TelegraphChallenge::currentLetter() {
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        const auto [left, right] = stretchOf(i);
        if (left <= GOOD_RANGE && right >= -GOOD_RANGE)
            return &_letters[i];
    }
    return nullptr;
}

void TelegraphChallenge::updateLetters() {
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        Letter& letter = _letters[i];
        // The exact complement of the right-hand test in currentLetter(): a letter is settled here
        // only once it can no longer be charged with a miss. With no miss recorded it becomes a
        // hit.
        if (letter.state != Letter::STATE_UNKNOWN || stretchOf(i).second >= -GOOD_RANGE)
            continue;
        letter.state = Letter::STATE_HIT;
        _output->appendText(letter.character == ' ' ? " " : std::string(1, letter.character));
        // A space is settled like any other character and counts as correct, but its label is
        // never revealed.
        if (letter.character != ' ') {
            _reveals[i]->gotoAndStop(APPEAR);
            letter.clip->setVisible(true);
            _reveals[i]->play();
        }
        if (letter.factoid)
            findFact();
    }
}

void TelegraphChallenge::updateKey() {
    _targetArmRotation = _telegraphDown ? ARM_DOWN_ROTATION : 0;
    // Each update closes 35% of the remaining gap, so a press takes the arm from 0 to -1.4, then
    // -2.31, approaching -4.
    const double r = _arm->rotation() + (_targetArmRotation - _arm->rotation()) * ARM_EASING;
    _arm->setRotation(r);
    auto spring = _arm->findAs<MovieClip>("spring");
    // Turning the spring back by the arm's own angle keeps it upright while the arm tilts. At r =
    // -4 it is also squeezed to 0.92 of its height, and the tap shadow grows to 1.08.
    spring->setRotation(-r);
    spring->setScaleY(1 + r / 50);
    _telegraph->findAs<DisplayObject>("shadow_tap")->setScale(1 - r / 50);
    for (const char* name : {"shadow_spring", "arm_shadow"}) {
        auto shadow = _telegraph->findAs<DisplayObject>(name);
        shadow->setScale(1 + r / 50);
        shadow->setAlpha(1 - r / 10);
    }
}

// Spaces are included and undecided letters are not, so a flawless "SOS SOS" counts 7.
int TelegraphChallenge::correctLetters() const {
    return static_cast<int>(std::count_if(_letters.begin(), _letters.end(),
                                          [](const Letter& l) { return l.state == Letter::STATE_HIT; }));
}

// The end ------------------------------------------------------------------------------------------

void TelegraphChallenge::onLastBeat(BeatMatchEvent&) {
    stopListening();
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TelegraphChallenge::onMouseDown);
    stageDrag.end();
    _phase = Phase::Reading;
    // This empties only the display list. The strip, arm and letters are still held by members, so
    // update() can go on moving and settling them.
    removeChildren();
    addChild(_payoff1);
    _operator->addEventListener(platform::Event::COMPLETE, this, &TelegraphChallenge::onReadingComplete);
    _operator->gotoAndStop(1);
    // Plays the reading section only, from the first frame to the one before HAPPY.
    _operator->play(_operator->getLabelFrameNumber(HAPPY) - 1);
}

void TelegraphChallenge::onReadingComplete(platform::Event&) {
    // Both stages wait for the same COMPLETE event on the same timeline, so this handler must come
    // off before the reaction plays, or it would run again at its end.
    _operator->removeEventListener(platform::Event::COMPLETE, this, &TelegraphChallenge::onReadingComplete);
    const int count = correctLetters();
    Voriri::setChallengeResult(ChallengeResult(count, RESULT_UNIT, true));
    _phase = Phase::Reacting;
    _operator->addEventListener(platform::Event::COMPLETE, this, &TelegraphChallenge::onReactionComplete);
    // The share is taken of all characters, spaces included: MESSAGE1 needs 6.3 and so all 7,
    // MESSAGE2 needs 20 of 22, MESSAGE3 needs 38 of 42. This is stricter than the award totals, so
    // a confused operator can still be followed by an award.
    if (count >= GOOD_REACTION_SHARE * static_cast<double>(_letters.size())) {
        if (_message == MESSAGE1)
            playSegment(*_operator, SHOCKED, CONFUSED);
        else
            playSegment(*_operator, HAPPY, SHOCKED);
    } else {
        playSegment(*_operator, CONFUSED, "");
    }
}

void TelegraphChallenge::scribbleMisses() {
    if (_scribbles.empty())
        return;
    const std::string& text = _output->text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != MISSED_CHARACTER[0])
            continue;
        // The min() guards the top of the range: with 3 scribbles a random value of 0.99 gives
        // index 2, and a value of 1 would give 3, which is held at 2.
        const auto pick = std::min(_scribbles.size() - 1,
                                   static_cast<std::size_t>(platform::Random::next() * _scribbles.size()));
        // A display object has one parent at a time, so reusing the template would move it from
        // miss to miss instead of marking each.
        auto copy = _scribbles[pick]->clone();
        const auto bounds = _output->getCharBoundaries(i);
        copy->setX(_output->x() + _output->width() / 2 + bounds.x);
        copy->setY(_output->y() + bounds.y);
        _telegram->addChild(copy);
    }
}

void TelegraphChallenge::onReactionComplete(platform::Event&) {
    _operator->removeEventListener(platform::Event::COMPLETE, this, &TelegraphChallenge::onReactionComplete);
    // Done before the telegram is shown, when the output text holds the marks of the whole run.
    scribbleMisses();
    removeChildren();
    addChild(_payoff2);
    _telegramScene->gotoAndStop(1);
    _telegramScene->play();
    _payoffFuse = PAYOFF2_TIME;
    _phase = Phase::Telegram;

    // Only the played message's goal can be granted: the chain is the message choice's.
    const int count = correctLetters();
    // The else-if chain grants at most one goal per run, because the goals are tested before any
    // award. The totals count spaces too: 5 of the 7 characters in "SOS SOS" are enough.
    if (!holds(ACHV_MSG1)) {
        if (count >= MESSAGE1_TOTAL)
            award(ACHV_MSG1);
    } else if (!holds(ACHV_MSG2)) {
        if (count >= MESSAGE2_TOTAL)
            award(ACHV_MSG2);
    } else if (!holds(ACHV_MSG3) && count >= MESSAGE3_TOTAL) {
        award(ACHV_MSG3);
    }
}

} // namespace game
