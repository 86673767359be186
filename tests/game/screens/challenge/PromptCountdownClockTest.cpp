// The notice strip, the resume countdown and the challenge clock, on the headless loop.

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/ChallengePrompt.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <map>

using game::ChallengeCountdown;
using game::ChallengePrompt;
using game::Voriri;
using platform::MovieClip;

namespace {

// Makes a clip from a bare timeline, without any art file. Label frames count from 1, so a clip of
// three frames can carry labels on 1 to 3.
std::shared_ptr<MovieClip> clipOf(int frames, std::vector<platform::FrameLabel> labels = {}) {
    auto timeline = std::make_shared<platform::TimelineData>();
    timeline->frames.resize(static_cast<std::size_t>(frames));
    timeline->labels = std::move(labels);
    return std::make_shared<MovieClip>(timeline);
}

// Returns the child with its own type, so a caller can add it and keep a typed pointer to it in
// one expression.
template <class T>
std::shared_ptr<T> child(const std::shared_ptr<MovieClip>& parent, const char* name, std::shared_ptr<T> c) {
    c->setName(name);
    parent->addChild(c);
    return c;
}

// Counts the plays of each sound it hands out: a play always starts a new channel.
class PlayCounter {
public:
    // The samples are all zero, so a play is silent but still has a length. Asking again for the
    // same id replaces the sound that look() watches.
    std::shared_ptr<framework::BasicSound> sound(const std::string& id) {
        auto pcm = std::make_shared<platform::Sound>();
        pcm->loadSamples(std::vector<std::int16_t>(2000, 0));
        auto s = std::make_shared<framework::BasicSound>(pcm);
        _sounds[id] = s;
        return s;
    }
    // Call after every step: notes the channels started since.
    void look() {
        // The first look at an id finds a null entry in _last, so its first channel counts as new.
        // Two plays of one sound between two looks are noted once. The map is walked in the order
        // of its ids, so sounds started in the same step are listed alphabetically, whichever came
        // first.
        for (auto& [id, s] : _sounds)
            if (s->channel() && s->channel() != _last[id]) {
                _last[id] = s->channel();
                order.push_back(id);
            }
    }
    int count(const std::string& id) const { return int(std::count(order.begin(), order.end(), id)); }
    std::vector<std::string> order;

private:
    std::map<std::string, std::shared_ptr<framework::BasicSound>> _sounds;
    // Holding the last channel keeps it alive, so a new channel cannot get the same address and be
    // taken for the old one.
    std::map<std::string, std::shared_ptr<platform::SoundChannel>> _last;
};

// App, Voriri and SoundMixer are reached through static calls, so their state would pass from one
// test to the next. SetUp and TearDown both reset them.
class ChallengePieces : public testing::Test {
protected:
    void SetUp() override {
        framework::App::reset();
        Voriri::reset();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        // The factory is in place before sfx() is first asked for below, where the three challenge
        // sounds are replaced by counted ones.
        framework::App::setServiceFactories(nullptr, [] { return std::make_shared<game::SoundFX>(); });
        framework::App::settings().setQuality(driver.stage());
        for (const char* id :
             {game::SFX::CHALLENGE_COUNTDOWN, game::SFX::CHALLENGE_GO, game::SFX::CHALLENGE_TICK})
            framework::App::sfx().addSFX(id, plays.sound(id));
    }
    void TearDown() override {
        driver.stage().removeChildren();
        Voriri::reset();
        platform::SoundMixer::stopAll();
        framework::App::reset();
    }
    // The order matters: look() runs before the prompt's tick, so a sound started by that tick is
    // noted one step later. What setPrompt() starts is noted in the very next step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            driver.step();
            plays.look();
            if (prompt)
                prompt->tick();
        }
    }

    // The strip clip with its icon and text.
    std::shared_ptr<MovieClip> stripClip() {
        auto strip = clipOf(1);
        auto bg = std::make_shared<platform::Sprite>();
        // The box runs from -80 to 0 in y, so the origin is at the middle of its bottom edge. A
        // view whose y equals the screen height therefore stands on the bottom of the screen.
        bg->graphics().beginFill(0xffffff);
        bg->graphics().drawRect(-200, -80, 400, 80);
        strip->addChild(bg);
        child(strip, "icon", clipOf(3, {{"star", 1}, {"lock", 2}, {"dyk", 3}}));
        text = child(strip, "labelText", std::make_shared<platform::TextField>());
        return strip;
    }
    void makePrompt() {
        prompt = std::make_shared<ChallengePrompt>(stripClip(), plays.sound("achievement"),
                                                   plays.sound("era"), plays.sound("panel"));
        prompt->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        driver.stage().addChild(prompt->view);
    }
    // The frames of the inner clip set the length of the countdown: a clip with three numbers
    // counts three seconds.
    std::shared_ptr<MovieClip> countdownClip(int numbers) {
        auto clip = clipOf(10);
        child(clip, "numbers", clipOf(numbers));
        return clip;
    }

    platform::HeadlessDriver driver{1280, 800};
    PlayCounter plays;
    std::shared_ptr<ChallengePrompt> prompt;
    std::shared_ptr<platform::TextField> text;
    int completes = 0;
};

TEST_F(ChallengePieces, NoticesShowOneAtATimeWithTheirSoundsAndCompleteAfterTheLastSlidesOut) {
    makePrompt();
    const double screen = framework::App::settings().screenDimensions->height;
    // Both notices are queued before any step, so the second one has to wait for the first to
    // leave.
    prompt->setPrompt("Earn 250 points");
    prompt->setPrompt("New Era Unlocked: The Colonies", ChallengePrompt::ICON_LOCK);
    step();
    EXPECT_EQ(plays.order, (std::vector<std::string>{"achievement", "panel"}));
    EXPECT_EQ(text->text(), "Earn 250 points");
    EXPECT_FALSE(prompt->complete()); // the era notice waits
    step(20);
    // The slide in is over by now, and the strip rests with its bottom edge on the bottom of the
    // screen.
    EXPECT_DOUBLE_EQ(prompt->view->y(), screen);
    step(150); // hold and slide out, then the next notice comes up
    EXPECT_EQ(text->text(), "New Era Unlocked: The Colonies");
    EXPECT_EQ(plays.order, (std::vector<std::string>{"achievement", "panel", "era", "panel"}));
    EXPECT_TRUE(prompt->complete()); // the one on screen does not count
    EXPECT_EQ(completes, 0);
    step(170);
    EXPECT_FALSE(prompt->view->visible());
    EXPECT_EQ(completes, 1);
}

TEST_F(ChallengePieces, ClosingDuringTheHoldLeavesTheStripUpAndSilent) {
    makePrompt();
    prompt->setPrompt("Earn 250 points");
    step(30);
    // The notice is up and holding at this point. The 300 steps that follow are far more than the
    // 171 or so in which the test above sees a notice off, so a strip still running would have
    // gone.
    prompt->close();
    step(300);
    EXPECT_TRUE(prompt->view->visible());
    EXPECT_EQ(completes, 0);
}

TEST_F(ChallengePieces, TheCountdownCentresOnceAndCountsEverySecond) {
    auto holder = std::make_shared<platform::Sprite>();
    // The offset shows that centring works on the stage and not in the holder: 640 - 100 gives x
    // 540, and 400 - 50 gives y 350.
    holder->setX(100);
    holder->setY(50);
    driver.stage().addChild(holder);
    ChallengeCountdown countdown(countdownClip(3));
    int done = 0;
    countdown.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++done; });
    holder->addChild(countdown.view());
    EXPECT_DOUBLE_EQ(countdown.view()->x(), 1280 / 2.0 - 100);
    EXPECT_DOUBLE_EQ(countdown.view()->y(), 800 / 2.0 - 50);
    countdown.view()->setX(0);
    holder->removeChild(countdown.view().get());
    holder->addChild(countdown.view());
    EXPECT_DOUBLE_EQ(countdown.view()->x(), 0); // later additions do not move it

    countdown.start();
    step(70);
    countdown.stop(); // after the second count
    EXPECT_FALSE(countdown.view()->visible());
    // Two more seconds would be enough for the remaining count to end, so a COMPLETE here would
    // mean that stop() left it running.
    step(120);
    EXPECT_EQ(done, 0);
    // Drops the counts of the stopped run, so the totals below belong to the second run alone.
    plays.order.clear();
    countdown.start();
    EXPECT_EQ(countdown.view()->getChildAs<MovieClip>("numbers")->currentFrame(), 1);
    // Three counts of 60 frames, with two frames to spare.
    step(3 * 60 + 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(plays.count(game::SFX::CHALLENGE_COUNTDOWN), 3);
    EXPECT_EQ(plays.count(game::SFX::CHALLENGE_GO), 1);
}

// The end is still announced after two counts, only without the last sound.
TEST_F(ChallengePieces, TwoCountsNeverSayGo) {
    ChallengeCountdown countdown(countdownClip(2));
    int done = 0;
    countdown.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++done; });
    countdown.start();
    step(2 * 60 + 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(plays.count(game::SFX::CHALLENGE_COUNTDOWN), 2);
    EXPECT_EQ(plays.count(game::SFX::CHALLENGE_GO), 0);
}

TEST_F(ChallengePieces, ATwentySecondClockRunsTwentyOneSecondsAndTicksThrice) {
    std::vector<int> announced;
    int completesSeen = 0;
    // Both listeners are registered under this test as their owner and refer to local variables,
    // so they are taken off together before the test returns.
    Voriri::dispatch().addEventListener(
        game::ChallengeEvent::TIMER_CHANGE,
        [&](platform::Event&) { announced.push_back(int(Voriri::timeRemaining)); }, this);
    Voriri::dispatch().addEventListener(
        game::ChallengeEvent::TIMER_COMPLETE, [&](platform::Event&) { ++completesSeen; }, this);
    Voriri::init("warDrum", "earlyamerica");
    Voriri::setTimeLimit(20);
    Voriri::setState(game::ChallengeState::PLAYING);
    Voriri::startTimer();
    int frames = 0;
    // The limit of 1800 frames, 30 seconds, makes a clock that never completes fail the test and
    // not hang it.
    while (completesSeen == 0 && frames < 60 * 30) {
        // The clock moves first, so a tick sound it starts is noted by the step of the same frame.
        Voriri::tick(1.0 / 60);
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 21 * 60, 1);
    // From 20 down to 0 there are 21 values. With a second for each, the clock runs 21 seconds, or
    // 1260 frames.
    std::vector<int> expected;
    for (int s = 20; s >= 0; --s)
        expected.push_back(s);
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(plays.count(game::SFX::CHALLENGE_TICK), 3);
    Voriri::dispatch().removeEventListenersOf(this);
}

} // namespace
