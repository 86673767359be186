// The narrator on its own art, following scripts against a narration played by the null sink: cues in
// order, one per frame, none past the narration's end; the body's walk-ons and talk loop; the head;
// the looks.

#include "game/dakota/Dakota.h"
#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/dakota/DakotaEvent.h"
#include "game/dakota/NarrativeScriptEvent.h"
#include "game/dakota/NarrativeScripts.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/media/MediaTestSupport.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using framework::BasicSound;
using game::Dakota;
using game::DakotaEvent;
using game::NarrativeScriptMarker;
using game::NarrativeScripts;
using M = NarrativeScriptMarker;

std::shared_ptr<platform::MovieClip> narratorArt() {
    const auto file = std::filesystem::path(QUORVALE_GENERATED_DIR) / "app/assets/dakota/Dakota.art";
    auto package = platform::ArtPackage::load(file);
    if (!package)
        return nullptr;
    return package->createRoot()->getChildAs<platform::MovieClip>("dakota");
}

class DakotaTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
        auto art = narratorArt();
        ASSERT_TRUE(art) << "no narrator art";
        dakota = std::make_shared<Dakota>(art);
        dakota->addEventListener(DakotaEvent::NARRATION_EVENT, [this](platform::Event& e) {
            heard.push_back(e.data.asString());
            heardAtMs.push_back(narration ? narration->position() : 0);
        });
        dakota->addEventListener(DakotaEvent::NARRATION_COMPLETE, [this](platform::Event&) {
            heard.push_back("complete");
            heardAtMs.push_back(narration ? narration->position() : 0);
        });
    }
    void TearDown() override { platform::SoundMixer::stopAll(); }

    // A silent narration of `ms` milliseconds.
    static std::shared_ptr<BasicSound> narrationOf(double ms) {
        return std::make_shared<BasicSound>(media_test::constantSound(ms, 0, 0));
    }
    // One displayed frame, then the narrator's tick, as the map runs it.
    void frame() {
        driver.step();
        if (dakota->narrating)
            dakota->tick();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Runs the script over a narration of `ms`, played from the start, until `seconds` have passed.
    void run(const NarrativeScripts::Script& script, double ms, double seconds) {
        narration = narrationOf(ms);
        dakota->playNarritive(narration, script);
        narration->play();
        frames(static_cast<int>(seconds * 60));
    }
    int body() const { return dakota->timeline().currentFrame(); }
    int label(const char* name) const { return dakota->timeline().getLabelFrameNumber(name); }
    int head() const { return dakota->headline()->currentFrame(); }
    int headLabel(const char* name) const { return dakota->headline()->getLabelFrameNumber(name); }

    platform::HeadlessDriver driver;
    std::shared_ptr<Dakota> dakota;
    std::shared_ptr<BasicSound> narration;
    std::vector<std::string> heard;
    std::vector<double> heardAtMs;
};

TEST_F(DakotaTest, TheWelcomeCuesComeInOrderOnTheFrameTheirTimeIsReached) {
    const auto& script = NarrativeScripts::WELCOME();
    run(script, 10000, 8);
    ASSERT_EQ(heard, (std::vector<std::string>{"walkOn", "fadeout", "eraPan"}));
    const double times[] = {1, 7.4, 7.6};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_GE(heardAtMs[i], times[i] * 1000) << heard[i];
        EXPECT_LT(heardAtMs[i], times[i] * 1000 + media_test::FRAME_MS + 1e-6) << heard[i];
    }
    EXPECT_FALSE(dakota->currentMarker()); // the script is used up
    EXPECT_TRUE(dakota->narrating);        // until the owner closes the narrator
}

TEST_F(DakotaTest, TheHeadTalksBetweenSpeakAndSilence) {
    narration = narrationOf(10000);
    dakota->playNarritive(narration, NarrativeScripts::WELCOME());
    narration->play();
    struct Row {
        double seconds;
        bool talking;
    };
    // The welcome script speaks from 4 s to 5.3 s and from 5.7 s to 7.35 s.
    const Row rows[] = {{3.9, false}, {4.1, true}, {5.2, true}, {5.4, false}, {5.8, true}, {7.5, false}};
    for (const auto& row : rows) {
        while (narration->position() < row.seconds * 1000)
            frame();
        EXPECT_EQ(dakota->talking(), row.talking) << row.seconds << " s";
        EXPECT_EQ(head() == 1, !row.talking) << row.seconds << " s"; // silence rests the head on frame 1
    }
}

TEST_F(DakotaTest, CuesThatAllCameDueArePerformedOneAFrameInOrder) {
    const auto& script = NarrativeScripts::COLONIES();
    narration = narrationOf(12600);
    dakota->playNarritive(narration, script);
    // Starting late puts six cues (0.5 s to 6.5 s) behind the position at once.
    narration->play(0, 6700);
    frame();
    for (std::size_t performed = 1; performed <= 5; ++performed) {
        ASSERT_TRUE(dakota->currentMarker());
        EXPECT_EQ(*dakota->currentMarker(), script[performed]) << "after " << performed << " frames";
        EXPECT_EQ(heard.size(), performed >= 2 ? 1u : 0u); // the build-out was the second cue
        frame();
    }
    EXPECT_EQ(heard, std::vector<std::string>{"eraBuildout"});
    EXPECT_TRUE(dakota->talking()); // the last cue performed was a speak at 6.5 s
    // The next cue (silence at 9.7 s) waits for its time.
    frames(5);
    EXPECT_EQ(*dakota->currentMarker(), script[6]);
}

TEST_F(DakotaTest, EachRunWorksOnACopyOfTheScript) {
    const auto before = NarrativeScripts::COLONIES();
    for (int visit = 1; visit <= 2; ++visit) {
        heard.clear();
        run(NarrativeScripts::COLONIES(), 12600, 12.2);
        EXPECT_EQ(heard, (std::vector<std::string>{"eraBuildout", "complete"})) << "visit " << visit;
        dakota->close();
    }
    EXPECT_EQ(NarrativeScripts::COLONIES(), before);
}

TEST_F(DakotaTest, ANarrationThatNeverPlaysReachesNoCue) {
    // A narration whose file failed to load holds no sound; its play does nothing.
    narration = std::make_shared<BasicSound>();
    dakota->playNarritive(narration, NarrativeScripts::WELCOME());
    narration->play();
    frames(600);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(dakota->currentMarker());
    EXPECT_EQ(*dakota->currentMarker(), NarrativeScripts::WELCOME().front());
    EXPECT_EQ(body(), 1);
}

TEST_F(DakotaTest, CuesTimedAfterTheNarrationsEndAreNeverPerformed) {
    // The position reads 0 once the narration has ended, so the build-out at 1 s is the last cue.
    run(NarrativeScripts::COLONIES(), 2000, 14);
    EXPECT_EQ(heard, std::vector<std::string>{"eraBuildout"});
    ASSERT_TRUE(dakota->currentMarker());
    EXPECT_EQ(dakota->currentMarker()->time, 3.3);
}

TEST_F(DakotaTest, ASpeakDuringTheWalkOnStartsTheTalkLoopOnArrival) {
    run({{M::TYPE_SPEAK, 0, ""}}, 60000, 0.1);
    EXPECT_GT(body(), 1);
    EXPECT_LT(body(), label(Dakota::WALKOUT));
    int previous = body();
    bool looped = false;
    for (int i = 0; i < 300; ++i) {
        frame();
        if (body() < previous)
            looped = true; // a jump back from "talk_end" to "talk"
        if (looped) {
            EXPECT_GE(body(), label(Dakota::TALK));
        }
        previous = body();
    }
    EXPECT_TRUE(looped);
    EXPECT_GE(body(), label(Dakota::TALK));
    EXPECT_LE(body(), label(Dakota::TALK_END));
}

TEST_F(DakotaTest, ASilenceDuringTheWalkOnLetsItArriveWithoutTheLoop) {
    run({{M::TYPE_SPEAK, 0, ""}, {M::TYPE_SILENCE, 0.1, ""}}, 60000, 2);
    EXPECT_FALSE(dakota->talking());
    EXPECT_EQ(body(), label(Dakota::WALKOUT));
    frames(30);
    EXPECT_EQ(body(), label(Dakota::WALKOUT));

    // The next speak, with the body at "walkout", jumps to "talk" and loops from there.
    run({{M::TYPE_SPEAK, 0, ""}}, 60000, 0.05);
    EXPECT_TRUE(dakota->talking());
    EXPECT_GE(body(), label(Dakota::TALK));
    EXPECT_LE(body(), label(Dakota::TALK_END));
}

TEST_F(DakotaTest, ASpeakAfterTheQuickWalkOnPlaysForwardsIntoTheLoop) {
    dakota->quickWalkOn();
    EXPECT_EQ(body(), label(Dakota::QUICK_WALKOUT));
    frames(10);
    run({{M::TYPE_SPEAK, 0, ""}}, 60000, 0);
    int previous = body();
    while (body() != label(Dakota::TALK_END)) {
        frame();
        ASSERT_GE(body(), previous) << "the body played backwards";
        previous = body();
    }
    frames(3);
    EXPECT_GE(body(), label(Dakota::TALK)); // looping
}

TEST_F(DakotaTest, TheWalkOnsTurnTheHeadToItsEntrance) {
    dakota->walkOn();
    frames(60);
    EXPECT_EQ(body(), label(Dakota::WALKOUT));
    EXPECT_EQ(head(), headLabel(Dakota::HEAD_OPEN));
}

TEST_F(DakotaTest, TheHatAndHairShowEachLook) {
    auto hat = dakota->view->getChildAs<platform::MovieClip>("head")->getChildAs<platform::MovieClip>("hat");
    auto hair = dakota->view->getChildAs<platform::MovieClip>("hair");
    for (const char* look : {"welcome", "earlyamerica", "colonies", "revolution", "frontier", "goldrush"}) {
        dakota->setupLooks(look);
        EXPECT_EQ(hat->currentFrameLabel(), look);
        EXPECT_EQ(hair->currentFrameLabel(), look);
        EXPECT_FALSE(hat->isPlaying());
    }
}

TEST(DakotaWithoutArt, SaysSoOnceAndStillFollowsItsScript) {
    platform::Log::Capture log;
    platform::HeadlessDriver driver;
    Dakota dakota(nullptr);
    EXPECT_TRUE(log.contains("[Dakota] missing 'dakota'"));
    int events = 0;
    dakota.addEventListener(DakotaEvent::NARRATION_EVENT, [&](platform::Event&) { ++events; });
    auto narration = std::make_shared<BasicSound>(media_test::constantSound(3000, 0, 0));
    dakota.playNarritive(narration,
                         {{M::TYPE_SPEAK, 0, ""}, {M::TYPE_EVENT, 0.5, game::NarrativeScriptEvent::WALK_ON}});
    dakota.walkOn();
    dakota.setupLooks("welcome");
    narration->play();
    for (int i = 0; i < 60; ++i) {
        driver.step();
        dakota.tick();
    }
    EXPECT_EQ(events, 1);
}

} // namespace
