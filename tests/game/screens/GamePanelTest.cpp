/*
 * Opens the challenge panel over a prepared run and checks which view it starts in, where its
 * buttons lead, how its header and goal lines animate, and when the narration plays. The starting
 * view depends on both the overlay params and the player's saved record, so a test must store the
 * record before the panel is shown. After that a test taps a button or steps the driver frame by
 * frame and reads the result from the panel or the application state. The panel is fetched anew
 * through panel() after it has been closed and opened again.
 */
#include "FrontEndTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "framework/display/TouchyButton.h"
#include "game/screens/gamepanel/GamePanelScoreboard.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

using front_end_test::FrontEndTest;
using game::GamePanel;
using platform::MovieClip;
using platform::Value;

namespace {

// Yields an empty string when the button has no text field at that path, so a missing label fails
// the comparison instead of being dereferenced.
std::string labelOf(const game::FoldedButton& button) {
    auto text = std::dynamic_pointer_cast<platform::TextField>(button.view()->findByPath("top/labelText"));
    return text ? text->text() : "";
}

// The goals and instructions views, over a run of the stub's challenge that has not ended.
class GamePanelTest : public FrontEndTest {
protected:
    // The record goes in first, because the panel reads it when it opens. An undefined record
    // leaves whatever is already stored, which lets a test save its own beforehand.
    void openPanel(const Value& params, const Value& record = Value(),
                   const std::string& id = host_test::StubChallenge::ID) {
        if (!record.isUndefined())
            user().saveChallengeData(id, record);
        prepareRun(std::nullopt, id);
        showOverlay(game::ScreenID::GAME_PANEL, params);
    }
    // Judged by the parent and not by visibility: a hidden toggle is one that has been taken off
    // the panel.
    bool toggleShown() const { return panel()->contentToggle()->parent() == panel().get(); }
    // Finds the line's clip in the panel's lib by a name that counts from 0, such as achievement0.
    // The content area itself holds bitmaps, so the text and frame of a line can be read only from
    // here.
    std::shared_ptr<MovieClip> goalLine(int i) const {
        return panel()->lib()->getChildAs<MovieClip>("achievement" + std::to_string(i));
    }
};

TEST_F(GamePanelTest, FormatsTimesAsCutSeconds) {
    // Whole seconds have no decimals, and other times get two that are cut, not rounded: 12349
    // gives 12.34. That is why 5 gives 0.00 while 0 gives plain 0. Minutes are not split off, so
    // 60010 is 60.01.
    const std::pair<std::int64_t, const char*> rows[] = {
        {12000, "12"}, {12300, "12.30"}, {12345, "12.34"}, {12349, "12.34"}, {5, "0.00"},
        {0, "0"},      {999, "0.99"},    {60010, "60.01"}, {1, "0.00"},      {123456789, "123456.78"}};
    for (const auto& [ms, text] : rows)
        EXPECT_EQ(GamePanel::formatMS(ms), text) << ms;
}

TEST_F(GamePanelTest, OpeningRuleDecidesWhoFirstGetsTheInstructions) {
    // The shown value is compared with both the panel's mode and the header's frame label, so each
    // mode constant must also name a frame of the header.
    struct Row {
        const char* what;
        Value params;
        Value record;
        const char* shown;
        bool firstTime;
        const char* right;
    };
    const Value goals = Value::object({{"mode", "achievements"}});
    // Only a numeric best above 0 counts as having played. A best of 0, the text "120" and a
    // record holding just a score all lead to the first-time view, and bypassNoob skips that test
    // even with no record.
    const Row rows[] = {
        {"no record", goals, Value(), GamePanel::INSTRUCTIONS, true, GamePanel::CONTINUE},
        {"a best of 0", goals, Value::object({{"highscore", 0}}), GamePanel::INSTRUCTIONS, true,
         GamePanel::CONTINUE},
        {"a best stored as text", goals, Value::object({{"highscore", "120"}}), GamePanel::INSTRUCTIONS, true,
         GamePanel::CONTINUE},
        {"a record without a best", goals, Value::object({{"score", 40}}), GamePanel::INSTRUCTIONS, true,
         GamePanel::CONTINUE},
        {"a best", goals, Value::object({{"highscore", 120}}), GamePanel::ACHIEVEMENTS, false,
         GamePanel::PLAY},
        {"from the pause menu", Value::object({{"mode", "achievements"}, {"bypassNoob", true}}), Value(),
         GamePanel::ACHIEVEMENTS, false, GamePanel::PLAY},
        {"the instructions asked for", Value::object({{"mode", "instructions"}, {"bypassNoob", true}}),
         Value(), GamePanel::INSTRUCTIONS, false, GamePanel::PLAY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one player, so a row without a record writes null over the one before;
        // otherwise the pause menu row would run with the best of 120 from the row above it. The
        // record is saved here because openPanel would skip an undefined one.
        user().saveChallengeData(host_test::StubChallenge::ID,
                                 row.record.isUndefined() ? Value(nullptr) : row.record);
        openPanel(row.params);
        auto p = panel();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->currMode().value_or(""), row.shown);
        EXPECT_EQ(p->firstTime(), row.firstTime);
        EXPECT_EQ(p->header()->currentFrameLabel(), row.shown);
        EXPECT_EQ(labelOf(*p->leftButton()), GamePanel::QUIT);
        EXPECT_EQ(labelOf(*p->rightButton()), row.right);
        EXPECT_EQ(toggleShown(), !row.firstTime);
        // The next row needs a newly opened panel, so this one is closed and given two frames to
        // go.
        framework::App::state().closeOverlay();
        driver.step(2);
    }
}

TEST_F(GamePanelTest, FirstTimeContinueLeadsToTheGoalsWithToggleAndPlay) {
    openPanel(Value::object({{"mode", "achievements"}}));
    tap(*panel()->rightButton());
    auto p = panel();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->currMode().value_or(""), GamePanel::ACHIEVEMENTS);
    // CONTINUE turns the bypass on in the panel itself. The player still has no best, so without
    // it the toggle below would bring back the first-time view and its CONTINUE button.
    EXPECT_TRUE(p->bypassNoob());
    EXPECT_FALSE(p->firstTime());
    EXPECT_TRUE(toggleShown());
    EXPECT_EQ(labelOf(*p->rightButton()), GamePanel::PLAY);

    // The toggle now goes back and forth without the first-time view.
    tap(*p->contentToggle());
    EXPECT_EQ(p->currMode().value_or(""), GamePanel::INSTRUCTIONS);
    EXPECT_EQ(labelOf(*p->rightButton()), GamePanel::PLAY);
    tap(*p->contentToggle());
    EXPECT_EQ(p->currMode().value_or(""), GamePanel::ACHIEVEMENTS);
}

TEST_F(GamePanelTest, InstructionsBuiltAgainKeepTheArtsTitleAndDescription) {
    openPanel(Value::object({{"mode", "achievements"}}));
    auto p = panel();
    // Collects the fields from the groups directly inside the content area. Names form the outer
    // loop, so index 0 is the title and index 1 the description whatever the order of the
    // children. A second copy left behind by a rebuild would push the count above two.
    const auto fields = [&] {
        std::vector<std::shared_ptr<platform::TextField>> found;
        auto content =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(p->findByPath("panel/content"));
        for (const char* name : {"titleText", "descriptionText"})
            for (const auto& item : content->children())
                if (auto group = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(item))
                    if (auto field = group->getChildAs<platform::TextField>(name))
                        found.push_back(field);
        return found;
    };
    ASSERT_EQ(p->currMode().value_or(""), GamePanel::INSTRUCTIONS) << "the first-time view";
    const auto first = fields();
    // The right button is CONTINUE here and leads to the goals; the toggle then builds the
    // instructions a second time.
    tap(*p->rightButton());
    tap(*p->contentToggle());
    ASSERT_EQ(p->currMode().value_or(""), GamePanel::INSTRUCTIONS);
    const auto again = fields();
    ASSERT_EQ(again.size(), 2u);
    ASSERT_EQ(first.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Compares pointers, not text: the second build must reuse the same field object, and with
        // the same font size as before.
        EXPECT_EQ(again[i], first[i]) << "the art's own field";
        EXPECT_EQ(again[i]->defaultTextFormat().size, first[i]->defaultTextFormat().size);
    }
    EXPECT_EQ(again[1]->text(), stubInfo().instructions());
    EXPECT_FALSE(log.contains("[GamePanel] the art has no"));
}

TEST_F(GamePanelTest, HeaderPopsOnlyOnAModeChangeAndComesToRest) {
    // The bypass makes the goals the first view with the toggle on the panel, which the first-time
    // view would not offer.
    openPanel(Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    auto p = panel();
    EXPECT_DOUBLE_EQ(p->header()->scaleX(), 1) << "the first view has no pop";
    ASSERT_TRUE(driver.tapOn(*p->contentToggle()));
    // Stops on the first frame in which the mode has changed, so the scale below is read while the
    // pop is still running.
    driver.stepUntil([&] { return p->currMode() == GamePanel::INSTRUCTIONS; }, 20);
    EXPECT_LT(p->header()->scaleX(), 1);
    // A second change while the first pop runs starts it again; it still ends at rest.
    ASSERT_TRUE(driver.tapOn(*p->contentToggle()));
    driver.stepUntil([&] { return p->currMode() == GamePanel::ACHIEVEMENTS; }, 20);
    // Counted from the second change, since the pop started again there. One frame more than its
    // length must bring both scales to exactly 1.
    driver.step(GamePanel::HEADER_POP_FRAMES + 1);
    EXPECT_DOUBLE_EQ(p->header()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(p->header()->scaleY(), 1);
    // Asks for the mode that is already shown. A rebuild would start another pop, and the scale
    // would be below 1 after the next frame.
    p->buildUI(GamePanel::ACHIEVEMENTS);
    driver.step();
    EXPECT_DOUBLE_EQ(p->header()->scaleX(), 1) << "the view already shown is not rebuilt";
}

TEST_F(GamePanelTest, GoalLinesShowWhatThePlayerHolds) {
    // Given before the panel opens, so that the second goal is drawn as held from the start.
    user().addAchievement(stubInfo().achievements()[1].id);
    openPanel(Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    const auto& goals = stubInfo().achievements();
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
        SCOPED_TRACE(i);
        auto line = goalLine(i);
        auto label = line->getChildAs<platform::TextField>("labelText");
        EXPECT_EQ(label->text(), goals[static_cast<std::size_t>(i)].description);
        // Only index 1 was added above. A held goal stands on frame 2 and has its own text colour,
        // the others stay on frame 1.
        const bool held = i == 1;
        EXPECT_EQ(line->currentFrame(), held ? 2 : 1);
        if (held) {
            EXPECT_EQ(label->defaultTextFormat().color, GamePanel::HELD_GOAL_COLOR);
        }
    }
    // The lines are bitmaps down the content area, each 5 below the one before.
    std::vector<const platform::DisplayObject*> lines;
    auto content = panel()->findByPath("panel/content");
    auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(content.get());
    ASSERT_NE(holder, nullptr);
    // The content area may hold other children too, so the lines are picked out by their type, in
    // child order, which must also be their order from top to bottom.
    for (std::size_t i = 0; i < holder->numChildren(); ++i)
        if (dynamic_cast<const framework::BitmapShape*>(holder->getChildAt(i).get()))
            lines.push_back(holder->getChildAt(i).get());
    ASSERT_EQ(lines.size(), goals.size());
    EXPECT_DOUBLE_EQ(lines[0]->x(), GamePanel::CONTENT_X + GamePanel::LINE_INSET_X);
    EXPECT_DOUBLE_EQ(lines[0]->y(), GamePanel::CONTENT_Y + GamePanel::LINE_INSET_Y);
    // Each position follows from the height of the line above, not from a fixed pitch: a line at
    // 100 that is 40 high puts the next one at 145. Descriptions of different lengths therefore do
    // not overlap.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i]->y(), lines[i - 1]->y() + lines[i - 1]->height() + GamePanel::LINE_GAP, 1e-9);
}

TEST_F(GamePanelTest, AnimatedGoalLinesRiseInTurn) {
    // Starts on the instructions so that the call below is a real change of mode, which is what
    // animates the lines.
    openPanel(Value::object({{"mode", "instructions"}, {"bypassNoob", true}}));
    auto p = panel();
    p->buildUI(GamePanel::ACHIEVEMENTS);
    auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(p->findByPath("panel/content"));
    // Index 3 is the fourth line, which needs the lines to be the first children of the content
    // area and the challenge to have at least four goals.
    const platform::DisplayObject* last = holder->getChildAt(3).get();
    EXPECT_DOUBLE_EQ(last->alpha(), 0) << "the fourth line waits for its turn";
    // The fourth line starts after three staggers and then needs its own run of frames; one more
    // frame lets it finish.
    driver.step(3 * GamePanel::LINE_STAGGER + GamePanel::LINE_FRAMES + 1);
    EXPECT_DOUBLE_EQ(last->alpha(), 1);
    EXPECT_TRUE(p->sound(GamePanel::SFX_ITEM)->isPlaying());
}

TEST_F(GamePanelTest, InstructionsNarrationPlaysTenFramesAfterItLoads) {
    // The file name is the challenge's id in lower case, so bowAndArrow is looked up as
    // bowandarrow.mp3.
    EXPECT_EQ(GamePanel::narrationPath("bowAndArrow"), "assets/audio/narration/challenges/bowandarrow.mp3");
    // A challenge with a narration of its own (the stand-in has none).
    openPanel(Value::object({{"mode", "achievements"}}), Value(), game::ChallengeID::YANKEE_DOODLE);
    // The goals were asked for, but a player without a best gets the instructions first, and with
    // them the narration.
    auto narration = panel()->currentNarration();
    ASSERT_TRUE(narration);
    EXPECT_EQ(narration, framework::App::sfx().narration());
    // A length above 0 is the sign that the file has loaded, and the delay starts from that frame.
    ASSERT_TRUE(driver.stepUntil([&] { return narration->length() > 0; }, 30)) << "the narration file loads";
    int frames = 0;
    // The cap of 30 ends the loop if the sound never starts, and the comparison below then fails.
    while (!narration->isPlaying() && frames < 30) {
        driver.step();
        ++frames;
    }
    // The loading frame is itself the first of the delay, so a delay of ten frames leaves nine to
    // step here.
    EXPECT_EQ(frames, GamePanel::NARRATION_DELAY - 1) << "counted from the frame that loaded it";

    // Switching to the goals lets it play on; toggling back starts it again from the start.
    tap(*panel()->rightButton());
    EXPECT_TRUE(narration->isPlaying());
    tap(*panel()->contentToggle());
    // Toggling back makes a new sound object, so the old pointer no longer matches the panel's
    // current one.
    EXPECT_NE(panel()->currentNarration(), narration);
}

TEST_F(GamePanelTest, PlayBeforeTheNarrationHasLoadedLeavesNothingBehind) {
    openPanel(Value::object({{"mode", "instructions"}}), Value(), game::ChallengeID::YANKEE_DOODLE);
    auto narration = panel()->currentNarration();
    ASSERT_TRUE(narration);
    ASSERT_EQ(narration->length(), 0) << "still loading";
    // The panel is still waiting for the load; this is the listener that closing has to take off.
    EXPECT_TRUE(narration->hasEventListener(platform::Event::COMPLETE));
    // PLAY's click, before the load completes.
    platform::MouseEvent click(platform::MouseEvent::CLICK);
    // Dispatched directly instead of tapped, so that no frame passes in which the load could
    // complete.
    panel()->rightButton()->dispatchEvent(click);
    EXPECT_EQ(overlayName(), "");
    EXPECT_FALSE(narration->hasEventListener(platform::Event::COMPLETE));
    // Long enough for the load and the delay together. The file still arrives, as its length
    // shows, but with the listener gone nothing starts it.
    driver.step(40);
    EXPECT_GT(narration->length(), 0);
    EXPECT_FALSE(narration->isPlaying());
}

TEST_F(GamePanelTest, QuitAndPlay) {
    openPanel(Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    tap(*panel()->rightButton());
    EXPECT_EQ(overlayName(), "") << "PLAY closes the panel";

    showOverlay(game::ScreenID::GAME_PANEL, Value::object({{"mode", "instructions"}}));
    tap(*panel()->leftButton());
    // QUIT leaves the challenge for the list of its era, and challengeMode travels with it in the
    // screen's params.
    EXPECT_EQ(framework::App::state().screenID.value_or(""), game::ScreenID::ERA_SELECT);
    EXPECT_EQ(framework::App::state().screenParams,
              Value::object({{"era", host_test::ChallengeHostTest::era()}, {"challengeMode", true}}));
}

TEST_F(GamePanelTest, FactButtonHandsOnOnlyTheOpeningMode) {
    openPanel(Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    tap(*panel()->factButtonView());
    ASSERT_EQ(overlayName(), game::ScreenID::FACT_DETAILS);
    // lastOverlay and params are what the card uses to find its way back. Only the mode is handed
    // on, though the panel was opened with bypassNoob as well.
    EXPECT_EQ(framework::App::state().overlayParams,
              Value::object({{"challenge", host_test::StubChallenge::ID},
                             {"era", era()},
                             {"lastOverlay", "GamePanel"},
                             {"params", Value::object({{"mode", "achievements"}})}}));
    // Closing the card reopens the panel without the pause menu's bypass: no best, so the
    // instructions come first again.
    tap(*cards()->closeButton()->view);
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->firstTime());
    EXPECT_EQ(panel()->currMode().value_or(""), GamePanel::INSTRUCTIONS);
}

TEST_F(GamePanelTest, FactButtonShowsWhetherTheFactIsHeld) {
    openPanel(Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    auto top = std::dynamic_pointer_cast<MovieClip>(panel()->factButtonView()->findByPath("top"));
    EXPECT_EQ(top->currentFrameLabel(), era());
    framework::App::state().closeOverlay();
    driver.step(2);
    // Added while the panel is closed, so the changed label must come from the button the next
    // panel builds.
    user().addFact(host_test::StubChallenge::ID, false);
    showOverlay(game::ScreenID::GAME_PANEL, Value::object({{"mode", "achievements"}, {"bypassNoob", true}}));
    // The earlier pointer belongs to the closed panel, so the clip is looked up again.
    top = std::dynamic_pointer_cast<MovieClip>(panel()->factButtonView()->findByPath("top"));
    EXPECT_EQ(top->currentFrameLabel(), era() + "_collected");
}

} // namespace
