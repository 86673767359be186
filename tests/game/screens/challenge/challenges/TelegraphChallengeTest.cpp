// The telegraph's rules and art: the art contract at both art sizes, the Morse table, the strip's
// layout and the beat matcher's judgements.

#include "TelegraphTestSupport.h"

#include "platform/art/ArtContract.h"
#include "platform/display/Shape.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

using namespace telegraph_test;
using game::Beat;
using game::BeatMatcher;
using game::BeatMatchEvent;
using testing::IsEmpty;

// The art ------------------------------------------------------------------------------------------

TEST(TelegraphArt, ThePackageCarriesEveryNameLabelAndPoolTheGameReadsAtBothSizes) {
    platform::ArtContract pools;
    // The letter pool's floor of 42 equals the letter count that the longest message scores,
    // spaces included, so a smaller pool could not show that message whole.
    pools.minChildren("codeUI/letters", 42)
        .minChildren("codeUI/dots", 44)
        .minChildren("codeUI/dashes", 40)
        .labels("payoff1", {"read", "happy", "shocked", "confused"}, true)
        .labels("beep", {"play", "stop"})
        .text("payoff2/telegram/output");
    const auto app = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
    for (const char* definition : {"sd", "hd"}) {
        const auto art = app / "assets" / definition / "challenges/Telegraph.art";
        // checkFile returns its complaints as a list, so an empty list means the contract is met,
        // and a failure prints the complaints themselves.
        EXPECT_THAT(TelegraphChallenge::artContract().checkFile(art), IsEmpty()) << definition;
        EXPECT_THAT(pools.checkFile(art), IsEmpty()) << definition;
    }
}

// The code -----------------------------------------------------------------------------------------

TEST(TelegraphCode, TheTableIsInternationalMorse) {
    // The rows take a sample of letters in both cases, two digits and all seven punctuation marks
    // of the table.
    const struct {
        char character;
        const char* code;
    } rows[] = {{'S', "..."},    {'O', "---"},    {'s', "..."},    {'w', ".--"},
                {'E', "."},      {'T', "-"},      {'R', ".-."},    {'0', "-----"},
                {'7', "--..."},  {'?', "..--.."}, {'.', ".-.-.-"}, {',', "--..--"},
                {':', "---..."}, {'-', "-....-"}, {'/', "-..-."},  {'\'', ".----."}};
    for (const auto& row : rows) {
        const auto code = TelegraphChallenge::codeOf(row.character);
        // The code comes back as an optional, so it has to be known to hold a value before the
        // next line dereferences it.
        ASSERT_TRUE(code) << row.character;
        EXPECT_EQ(*code, row.code) << row.character;
    }
    // The space has no code because the strip shows it as a gap and not as a symbol to key.
    for (char none : {' ', '!', '"', '@'})
        EXPECT_FALSE(TelegraphChallenge::codeOf(none)) << none;
    // 26 letters, 10 digits and 7 punctuation marks. 's' and 'w' are found above although the
    // table has room for one case only, so the lookup folds case and the table stays at 43
    // entries.
    EXPECT_EQ(TelegraphChallenge::codeTable().size(), 26u + 10u + 7u);
}

// A character that has no code would put nothing on the strip to key, so its letter could not be
// sent. The space is the one exception. Any edit to a message has to keep to this.
TEST(TelegraphCode, EveryMessageIsFullyKeyable) {
    for (const char* message :
         {TelegraphChallenge::MESSAGE1, TelegraphChallenge::MESSAGE2, TelegraphChallenge::MESSAGE3})
        for (const char* c = message; *c; ++c)
            EXPECT_TRUE(*c == ' ' || TelegraphChallenge::codeOf(*c)) << message << ": " << *c;
}

// The strip ----------------------------------------------------------------------------------------

TEST_F(TelegraphTest, TheStripSpacesSymbolsOneUnitLettersThreeAndWordsSevenAndStartsThreeSecondsOut) {
    openGame();
    auto g = running();
    ASSERT_TRUE(g);
    ASSERT_EQ(Probe::message(*g), TelegraphChallenge::MESSAGE1);
    const double u = Probe::unit(*g);
    // With a unit of zero every expected gap below would be zero too, and symbols piled on one
    // another would pass.
    ASSERT_GT(u, 0);
    const auto& symbols = Probe::symbols(*g);
    // Six letters of three symbols each make 18. The space adds no child, it only widens a gap, so
    // there are 17 gaps to check.
    ASSERT_EQ(symbols.numChildren(), 18u);
    // "SOS SOS": 1u inside a letter, 3u between letters, 7u at the space.
    const std::vector<double> gaps = {1, 1, 3, 1, 1, 3, 1, 1, 7, 1, 1, 3, 1, 1, 3, 1, 1};
    const auto& children = symbols.children();
    // Bounds are taken in the strip's own coordinates, so the distance it still has to scroll does
    // not enter into them.
    const auto first = children.front()->getBounds(&symbols);
    EXPECT_NEAR(first.left(), 0, 1e-6) << "the first symbol starts the strip";
    for (std::size_t i = 1; i < children.size(); ++i) {
        const auto previous = children[i - 1]->getBounds(&symbols);
        const auto next = children[i]->getBounds(&symbols);
        // Gap i lies between children i - 1 and i, hence gaps[i - 1]. At i = 9 that is gaps[8] =
        // 7, the space between the last dot of the first SOS and the first dot of the second.
        EXPECT_NEAR(next.left() - previous.right(), gaps[i - 1] * u, 1e-6) << "gap " << i;
    }
    // Dots are three times narrower than dashes: an S's symbols are the first three, an O's the next.
    EXPECT_NEAR(children[3]->width(), 3 * u, 1);
    EXPECT_NEAR(children[0]->width(), u, 1);
    // 60 is twice the good range of 30. A tap released at once must have both the dot's origin and
    // its right edge within 30 of the line; a dot 60 wide manages that only with its origin at
    // exactly -30, and a wider one never does.
    EXPECT_LT(children[0]->width(), 60) << "a dot is narrow enough that a tap releases in range";
    // The holder starts 150 * 3 = 450 units to the right and moves left as play goes on.
    EXPECT_DOUBLE_EQ(Probe::holderX(*g),
                     TelegraphChallenge::CODE_SCROLL_RATE1 * TelegraphChallenge::CODE_INITIAL_DELAY)
        << "at 150 units/s the first symbol reaches the line after 3 s";
    EXPECT_DOUBLE_EQ(Probe::rate(*g), TelegraphChallenge::CODE_SCROLL_RATE1);
    // Six letters and the space, which has an entry of its own although it has no symbols.
    EXPECT_EQ(Probe::letters(*g).size(), 7u);
}

namespace {

// The goals the user holds before the game opens, and the message and scroll rate expected from
// them.
struct MessageChoice {
    std::vector<const char*> held;
    const char* message;
    double rate;
};
class TelegraphMessageChoice : public TelegraphTest, public testing::WithParamInterface<MessageChoice> {};

} // namespace

TEST_P(TelegraphMessageChoice, TheGoalsHeldChooseTheMessageAndItsSpeed) {
    // The goals must be in place before openGame, since the message and its rate are already
    // settled when it returns.
    for (const char* goal : GetParam().held)
        user().addAchievement(goal);
    openGame();
    auto g = running();
    ASSERT_TRUE(g);
    EXPECT_EQ(Probe::message(*g), GetParam().message);
    EXPECT_DOUBLE_EQ(Probe::rate(*g), GetParam().rate);
    // The distance grows with the rate, 495 units at 165 and 540 at 180, so the first symbol takes
    // three seconds to arrive whatever the message.
    EXPECT_DOUBLE_EQ(Probe::holderX(*g), GetParam().rate * TelegraphChallenge::CODE_INITIAL_DELAY);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TelegraphMessageChoice,
    testing::Values(MessageChoice{{}, TelegraphChallenge::MESSAGE1, 150},
                    MessageChoice{{TelegraphChallenge::ACHV_MSG1}, TelegraphChallenge::MESSAGE2, 165},
                    MessageChoice{{TelegraphChallenge::ACHV_MSG1, TelegraphChallenge::ACHV_MSG2},
                                  TelegraphChallenge::MESSAGE3,
                                  180}));

// The beat matcher ---------------------------------------------------------------------------------

namespace {

// The form in which Strip::record writes a hit: the event type, a colon and the result, 1 for good
// and 2 for perfect.
const std::string HIT_GOOD = std::string(BeatMatchEvent::HIT) + ":1";
const std::string HIT_PERFECT = std::string(BeatMatchEvent::HIT) + ":2";

// Markers of the given origins and widths in a strip whose hit line is the music clip's x = 0.
struct Strip {
    std::shared_ptr<platform::MovieClip> music = std::make_shared<platform::MovieClip>();
    std::shared_ptr<platform::Sprite> beats = std::make_shared<platform::Sprite>();
    std::vector<std::string> events;
    std::vector<int> markers; // the child index each event names, -1 for none
    // Declared last and therefore destroyed first, while the clips and lists above still exist.
    std::unique_ptr<BeatMatcher> matcher;

    // Each pair is a marker's origin and width. The rectangle is drawn from the shape's own zero,
    // so x is the left edge that a press is judged by and x + w the right edge that a release is
    // judged by.
    explicit Strip(const std::vector<std::pair<double, double>>& markersAt) {
        for (const auto& [x, w] : markersAt) {
            auto marker = std::make_shared<platform::Shape>();
            marker->graphics().beginFill(0);
            marker->graphics().drawRect(0, 0, w, 10);
            marker->setX(x);
            beats->addChild(marker);
        }
        music->addChild(beats);
        matcher = std::make_unique<BeatMatcher>(music, beats, TelegraphChallenge::GOOD_RANGE,
                                                TelegraphChallenge::PERFECT_RANGE);
        // One handler takes all three types, so the lists also keep the order in which different
        // events arrive.
        for (const char* type : {BeatMatchEvent::HIT, BeatMatchEvent::MISS, BeatMatchEvent::LAST_BEAT})
            matcher->addEventListener(type, this, &Strip::record);
    }
    // The matcher knows this object by its address, so the listeners go before the members they
    // write to. The unique_ptr and this destructor also rule out copying and moving, which keeps
    // that address valid.
    ~Strip() { matcher->removeEventListenersOf(this); }
    void record(BeatMatchEvent& event) {
        events.push_back(event.type() + (event.type() == BeatMatchEvent::HIT
                                             ? ":" + std::to_string(event.result())
                                             : std::string()));
        // Pushed once for every event, so markers[i] belongs to events[i]. An event without a
        // display object, such as a press on a marker judged already, gives -1.
        markers.push_back(event.displayObject() ? beats->getChildIndex(event.displayObject().get()) : -1);
    }
    void scroll(double by) { beats->setX(beats->x() - by); }
    int state(std::size_t i) const { return matcher->beats()[i].state; }
};

// The worse of the two judgements decides. In "nearest" the origin is 10 off at the press, which
// is good, and the right edge stands at 10 + 10 - 20 = 0 at the release, which is perfect, so the
// result is good. In "pressOutOfRange" the release is exact as well (31 + 10 - 41 = 0), so the
// miss can only come from the press.
struct PressCase {
    const char* name;
    std::vector<std::pair<double, double>> markers;
    double heldFor; // scrolled between press and release
    int judged;     // the child index judged
    int state;
    std::string event; // reported at the release
};

class TelegraphBeatMatching : public testing::TestWithParam<PressCase> {};

} // namespace

TEST_P(TelegraphBeatMatching, APressJudgesTheNearestOriginAndItsReleaseTheRightEdge) {
    const auto& c = GetParam();
    Strip strip(c.markers);
    strip.matcher->start();
    EXPECT_FALSE(strip.matcher->matchPress(0, 0, true))
        << "a press on an undecided marker waits for its release";
    EXPECT_TRUE(strip.events.empty());
    // Scrolling between press and release stands for the time the key is held, so no clock is
    // needed.
    strip.scroll(c.heldFor);
    const auto released = strip.matcher->matchPress(0, 0, false);
    ASSERT_TRUE(released);
    ASSERT_EQ(strip.events.size(), 1u) << "one report, at the release";
    EXPECT_EQ(strip.events[0], c.event);
    EXPECT_EQ(strip.markers[0], c.judged);
    EXPECT_EQ(strip.state(static_cast<std::size_t>(c.judged)), c.state);
    // No tick runs here, and only a tick misses markers on its own. In "nearest" the first marker
    // ends at -70, well out of range, and still has to be undecided.
    for (std::size_t i = 0; i < c.markers.size(); ++i)
        if (static_cast<int>(i) != c.judged) {
            EXPECT_EQ(strip.state(i), Beat::STATE_UNDECIDED) << "only the judged marker changes";
        }
}

// The lambda turns a case's name into the end of its test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TelegraphBeatMatching,
    testing::Values(
        // A dot tapped on its origin and let go as its right edge (10 on) passes the line.
        PressCase{"perfectDot", {{0, 10}}, 10, 0, Beat::STATE_HIT_PERFECT, HIT_PERFECT},
        // Pressed 20 early and released at once: the right edge 30 off is still in range.
        PressCase{"goodInRange", {{20, 10}}, 0, 0, Beat::STATE_HIT_GOOD, HIT_GOOD},
        // The press on the origin is perfect, but a dash let go at once ends 90 off: missed.
        PressCase{"dashLetGoEarly", {{0, 90}}, 0, 0, Beat::STATE_MISSED, BeatMatchEvent::MISS},
        // The same dash held until its end reaches the line.
        PressCase{"dashHeld", {{0, 90}}, 90, 0, Beat::STATE_HIT_PERFECT, HIT_PERFECT},
        // Held 40 past its end: out of range.
        PressCase{"heldTooLong", {{0, 10}}, 50, 0, Beat::STATE_MISSED, BeatMatchEvent::MISS},
        // The press is judged at the origin: 31 off misses whatever the release.
        PressCase{"pressOutOfRange", {{31, 10}}, 41, 0, Beat::STATE_MISSED, BeatMatchEvent::MISS},
        // The nearest of three markers is judged, wherever it stands in the child order.
        PressCase{"nearest", {{-50, 10}, {80, 10}, {10, 10}}, 20, 2, Beat::STATE_HIT_GOOD, HIT_GOOD},
        // Two markers equally near: the lower child index is judged.
        PressCase{"tieTakesTheLowerIndex", {{20, 10}, {-20, 10}}, 0, 0, Beat::STATE_HIT_GOOD, HIT_GOOD},
        PressCase{
            "tieTakesTheLowerIndexBehind", {{-20, 10}, {20, 10}}, 0, 0, Beat::STATE_HIT_GOOD, HIT_GOOD}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(TelegraphBeatMatcher, APressOnAMarkerJudgedAlreadyIsAMissOfNoMarker) {
    Strip strip({{0, 10}, {200, 10}});
    strip.matcher->start();
    strip.matcher->matchPress(0, 0, true);
    strip.scroll(10);
    strip.matcher->matchPress(0, 0, false);
    ASSERT_EQ(strip.events, std::vector<std::string>{HIT_PERFECT});
    // The judged marker's origin is now at -10 and the other's at 190. The nearest one is still
    // chosen, judged or not, so the press does not pass on to the next marker.
    strip.matcher->matchPress(0, 0, true);
    ASSERT_EQ(strip.events.size(), 2u);
    EXPECT_EQ(strip.events[1], BeatMatchEvent::MISS);
    EXPECT_EQ(strip.markers[1], -1) << "the judged marker keeps its hit";
    EXPECT_EQ(strip.state(0), Beat::STATE_HIT_PERFECT);
    EXPECT_FALSE(strip.matcher->matchPress(0, 0, false)) << "that press leaves no release to judge";
    EXPECT_EQ(strip.events.size(), 2u);
}

TEST(TelegraphBeatMatcher, MarkersPastTheRangeUnjudgedAreMissedOnceAndTheLastBeatIsSentOnce) {
    Strip strip({{0, 10}, {100, 10}});
    strip.matcher->start();
    // Passing is measured at the origin: at -30 the marker is still in range and at -31 it is
    // missed, although its right edge is then only 21 past the line.
    strip.scroll(30);
    strip.matcher->tick();
    EXPECT_TRUE(strip.events.empty()) << "30 past the line is still in range";
    strip.scroll(1);
    strip.matcher->tick();
    ASSERT_EQ(strip.events, std::vector<std::string>{BeatMatchEvent::MISS});
    EXPECT_EQ(strip.markers[0], 0);
    EXPECT_EQ(strip.state(0), Beat::STATE_MISSED);
    EXPECT_DOUBLE_EQ(strip.matcher->targetVolume(), 0) << "the music falls silent on a miss";
    strip.matcher->tick();
    EXPECT_EQ(strip.events.size(), 1u) << "a marker is missed once";
    EXPECT_FALSE(strip.matcher->lastBeat());

    // The second origin goes from 69 to -31, just over the same bound. Its miss must be reported
    // before the last beat, and both come in one tick.
    strip.scroll(100);
    strip.matcher->tick();
    ASSERT_EQ(strip.events.size(), 3u);
    EXPECT_EQ(strip.events[1], BeatMatchEvent::MISS);
    EXPECT_EQ(strip.markers[1], 1);
    EXPECT_EQ(strip.events[2], BeatMatchEvent::LAST_BEAT);
    EXPECT_TRUE(strip.matcher->lastBeat());
    for (int i = 0; i < 3; ++i)
        strip.matcher->tick();
    // Neither repeated ticks nor a strip far past the line may send anything more.
    strip.scroll(500);
    strip.matcher->tick();
    EXPECT_EQ(strip.events.size(), 3u) << "the last beat is sent once";
    EXPECT_FALSE(strip.matcher->matchPress(0, 0, true)) << "after the last beat presses judge nothing";
    EXPECT_FALSE(strip.matcher->matchTap(0, 0));
    EXPECT_EQ(strip.events.size(), 3u);
}

TEST(TelegraphBeatMatcher, AHitMarkerIsNotMissedAgainOnceItPasses) {
    Strip strip({{0, 10}});
    strip.matcher->start();
    strip.matcher->matchPress(0, 0, true);
    strip.scroll(10);
    strip.matcher->matchPress(0, 0, false);
    // The marker now stands at -110. The tick leaves its hit alone but still sends the last beat,
    // which depends on the markers having passed and not on how they were judged.
    strip.scroll(100);
    strip.matcher->tick();
    EXPECT_EQ(strip.events, (std::vector<std::string>{HIT_PERFECT, BeatMatchEvent::LAST_BEAT}));
    EXPECT_EQ(strip.state(0), Beat::STATE_HIT_PERFECT);
}

TEST(TelegraphBeatMatcher, WhilePausedNothingIsJudgedOrMissed) {
    Strip strip({{0, 10}});
    strip.matcher->start();
    strip.matcher->setPaused(true);
    EXPECT_FALSE(strip.matcher->matchPress(0, 0, true));
    strip.scroll(100);
    strip.matcher->tick();
    EXPECT_TRUE(strip.events.empty());
    EXPECT_EQ(strip.state(0), Beat::STATE_UNDECIDED);
    // A pause only puts the judgement off: the marker still stands at -100, so the first tick
    // afterwards misses it and ends the strip.
    strip.matcher->setPaused(false);
    strip.matcher->tick();
    EXPECT_EQ(strip.events, (std::vector<std::string>{BeatMatchEvent::MISS, BeatMatchEvent::LAST_BEAT}));
}
