/*
 * Tests the base behaviour of AbstractAppScreen and the on-screen monitor for frame rate and
 * memory. The screen test needs no driver, because its events come inside the calls. The monitor
 * runs on frames and works only while its clip is on the stage, so that test steps a headless
 * driver and watches the text field change.
 */
#include "framework/app/AbstractAppScreen.h"
#include "framework/app/FRMonitor.h"
#include "platform/display/TextField.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>


using framework::AbstractAppScreen;
using framework::FRMonitor;
using platform::Event;

// Subclasses and the app rely on load and close finishing by event, and on dispose being harmless
// when repeated.
TEST(AbstractAppScreen, BaseLoadCloseAndPausedContract) {
    auto screen = std::make_shared<AbstractAppScreen>();
    std::vector<std::string> heard;
    for (const char* t : {Event::COMPLETE, Event::OPEN, Event::CLOSE})
        screen->addEventListener(t, [&heard](Event& e) { heard.push_back(e.type()); });
    screen->load(); // no package: completes inside the call
    EXPECT_EQ(heard, (std::vector<std::string>{"complete"}));
    screen->open();
    screen->close(); // "close" before close() returns
    EXPECT_EQ(heard, (std::vector<std::string>{"complete", "open", "close"}));
    screen->setPaused(true);
    EXPECT_TRUE(screen->paused());
    screen->setPaused(false);
    EXPECT_FALSE(screen->paused());
    screen->dispose();
    screen->dispose(); // once only
    EXPECT_TRUE(screen->isDisposed());
}

namespace {
// The monitor needs a text field named "textField" in its clip, so the name set here is part of
// the contract.
std::shared_ptr<platform::Sprite> monitorClip() {
    auto clip = std::make_shared<platform::Sprite>();
    auto text = std::make_shared<platform::TextField>();
    text->setName("textField");
    clip->addChild(text);
    return clip;
}
} // namespace

TEST(FRMonitor, ReadsFrameRateEverySecondAndMemoryEveryFifth) {
    platform::HeadlessDriver driver;
    auto clip = monitorClip();
    auto text = clip->getChildAs<platform::TextField>("textField");
    // The memory source returns bytes: 83.25 * 1024 * 1024 has to appear as "83.25mb".
    FRMonitor monitor(clip, [] { return std::uint64_t(83.25 * 1024 * 1024); });
    EXPECT_TRUE(text->background());
    EXPECT_FALSE(clip->mouseChildren());

    driver.step(120); // off the stage: idle
    EXPECT_EQ(text->text(), "");

    driver.stage().addChild(clip);
    // "NNfps / memory"
    auto split = [](const std::string& t, int& fps, std::string& mem) {
        auto at = t.find("fps / ");
        // A match at position 0 would leave no digits for stoi to read.
        if (at == std::string::npos || at == 0)
            return false;
        fps = std::stoi(t.substr(0, at));
        // 6 is the length of "fps / ", so "60fps / 0mb" splits into 60 and "0mb".
        mem = t.substr(at + 6);
        return true;
    };
    std::vector<std::string> memory;
    for (int second = 1; second <= 5; ++second) {
        // Clearing the text makes the next update visible even if it writes the same words again.
        text->setText("");
        // 62 frames are slightly more than a second at 60 per second, enough for exactly one
        // update.
        ASSERT_TRUE(driver.stepUntil([&] { return !text->text().empty(); }, 62)) << second;
        int fps = 0;
        std::string mem;
        ASSERT_TRUE(split(text->text(), fps, mem)) << text->text();
        EXPECT_TRUE(fps == 59 || fps == 60) << text->text();
        memory.push_back(mem);
    }
    // Memory is first read at the fifth update; until then the monitor shows 0.
    EXPECT_EQ(memory, (std::vector<std::string>{"0mb", "0mb", "0mb", "0mb", "83.25mb"}));

    // Off the stage the monitor must stop again, so two seconds of frames leave the text empty.
    driver.stage().removeChild(clip.get());
    text->setText("");
    driver.step(120);
    EXPECT_EQ(text->text(), "");
}
