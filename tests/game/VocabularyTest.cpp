/*
 * Pins the strings and payload rules that events, tracking and screens share. The fade tests build
 * a QuorvaleEvent around a Value payload, then read it back directly, through a clone, or inside a
 * dispatcher's listener, where fadeFrames() turns the payload into a usable frame count. The
 * remaining tests check one string builder and the screen constants.
 */
#include "game/QuorvaleEvent.h"
#include "game/TrackingEvents.h"
#include "game/screens/ScreenID.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

using game::QuorvaleEvent;
using game::ScreenID;
using game::TrackingEvents;
using platform::Value;

// Each constant holds the string that reads like the opposite fade, so a literal "fadeToBlack"
// matches FADE_FROM_BLACK. Senders and listeners agree as long as both use the constants.
TEST(QuorvaleEvent, FadeNamesCrossOver) {
    EXPECT_STREQ(QuorvaleEvent::FADE_FROM_BLACK, "fadeToBlack");
    EXPECT_STREQ(QuorvaleEvent::FADE_TO_BLACK, "fadeFromBlack");
    EXPECT_STREQ(QuorvaleEvent::FADE_KILL, "fadeKill");

    const QuorvaleEvent plain(QuorvaleEvent::FADE_KILL);
    EXPECT_FALSE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    EXPECT_TRUE(plain.data.isUndefined());
}

TEST(QuorvaleEvent, CloneKeepsTypeAndPayload) {
    const QuorvaleEvent sent(QuorvaleEvent::FADE_TO_BLACK, Value::object({{"durration", 60}}));
    auto copy = sent.clone();
    // The cast gives null if clone() yields a plain base event, which would lose fadeFrames() for
    // whoever receives the copy.
    auto* again = dynamic_cast<QuorvaleEvent*>(copy.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type(), "fadeFromBlack");
    EXPECT_EQ(again->data.get("durration").asInt(), 60);
    EXPECT_EQ(again->fadeFrames(), 60);
}

TEST(QuorvaleEvent, ListenersHearTheEventWithItsPayload) {
    platform::EventDispatcher channel;
    // Starting from 0 separates the outcomes: 45 means the listener ran and read the payload, 20
    // would mean the payload was lost, and 0 that nothing was heard.
    int frames = 0;
    channel.addEventListener(
        QuorvaleEvent::FADE_TO_BLACK,
        [&frames](platform::Event& e) {
            if (auto* fade = dynamic_cast<QuorvaleEvent*>(&e))
                frames = fade->fadeFrames();
        },
        &channel);
    QuorvaleEvent event(QuorvaleEvent::FADE_TO_BLACK, Value::object({{"durration", 45}}));
    channel.dispatchEvent(event);
    EXPECT_EQ(frames, 45);
}

TEST(QuorvaleEvent, FadeLengthFromThePayload) {
    const int most = std::numeric_limits<int>::max();
    struct Row {
        const char* what;
        Value payload;
        int frames;
    };
    // Numbers are cut to whole frames, so 60.9 gives 60, and anything short of one frame falls
    // back to 20, as 0.5 and -5 do. 1e12 does not fit an int and is held at the largest one. Text
    // is not converted: "60" also gives 20.
    const Row rows[] = {
        {"no payload", Value(), 20},
        {"null payload", Value(nullptr), 20},
        {"no length", Value::object({}), 20},
        {"zero", Value::object({{"durration", 0}}), 20},
        {"sixty", Value::object({{"durration", 60}}), 60},
        {"a fraction", Value::object({{"durration", 60.9}}), 60},
        {"under one frame", Value::object({{"durration", 0.5}}), 20},
        {"negative", Value::object({{"durration", -5}}), 20},
        {"text", Value::object({{"durration", "60"}}), 20},
        {"not a number", Value::object({{"durration", std::nan("")}}), 20},
        {"huge", Value::object({{"durration", 1e12}}), most},
        {"the usual spelling is not the key", Value::object({{"duration", 60}}), 20},
        {"a list", Value::array({60}), 20},
    };
    for (const Row& row : rows)
        EXPECT_EQ(QuorvaleEvent(QuorvaleEvent::FADE_TO_BLACK, row.payload).fadeFrames(), row.frames)
            << row.what;
}

TEST(TrackingEvents, TheDetailedChallengeEventNamesTheChallenge) {
    EXPECT_EQ(TrackingEvents::challengeDetail("warDrum"), "Challenge: warDrum");
}

TEST(ScreenID, ThirteenDistinctIDs) {
    // A set drops duplicates, so two IDs sharing a string would bring the size below 13.
    const std::set<std::string> ids = {
        ScreenID::CREDITS,      ScreenID::START,     ScreenID::ERA_SELECT, ScreenID::ERA_CHALLENGE,
        ScreenID::MAP,          ScreenID::MAIN_MENU, ScreenID::GAME_PANEL, ScreenID::PAUSE,
        ScreenID::FACT_DETAILS, ScreenID::APPS,      ScreenID::FACTBOOK,   ScreenID::CROSSPROMO,
        ScreenID::INTRODUCTION,
    };
    EXPECT_EQ(ids.size(), 13u);
}
