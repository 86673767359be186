/*
 * Exercises listener registration and dispatch: order, identity, nesting, changes made while a
 * dispatch is running, bubbling and the enter-frame broadcast. Most tests append a word to a local
 * log from each listener and compare the whole log, so a missing call, an extra one and a wrong
 * order all fail. Plain dispatchers cover the single-object rules, and sprites provide the parent
 * chain that bubbling needs. Listeners capture locals by reference, so the log has to outlive the
 * dispatches.
 */
#include "platform/events/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The payload shows whether the full event class survives: a copy reduced to the base class would
// fail the cast in the redispatch test.
class DataEvent : public EventOf<DataEvent> {
public:
    DataEvent(std::string type, int payload) : EventOf(std::move(type)), payload(payload) {}
    int payload;
};

// Gives the tests an object with member functions to register. The log is borrowed and must
// outlive the recorder. onEvent accepts any event, while onData asks for a DataEvent.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    void onEvent(Event&) { log->push_back(tag); }
    void onData(DataEvent& e) { log->push_back(tag + std::to_string(e.payload)); }
};

} // namespace

TEST(EventDispatcher, DeliversInOrderAddedAndIgnoresDuplicateAdds) {
    EventDispatcher d;
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    d.addEventListener("ping", &b, &Recorder::onEvent);
    d.addEventListener("ping", &a, &Recorder::onEvent);
    // The object and method together form the identity. The repeated call neither adds a second
    // entry nor moves b behind a.
    d.addEventListener("ping", &b, &Recorder::onEvent); // same identity: no-op
    d.addEventListener("ping", [&](Event&) { log.push_back("lambda"); });
    d.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "lambda"}));

    log.clear();
    d.removeEventListener("ping", &b, &Recorder::onEvent);
    d.removeEventListener("ping", &b, &Recorder::onEvent); // absent: no-op
    // a listens to "ping" and not to "other", so this must leave its registration alone, as the
    // next dispatch shows.
    d.removeEventListener("other", &a, &Recorder::onEvent);
    d.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "lambda"}));
}

TEST(EventDispatcher, TypedHandlersReceiveTheirEventClassOnly) {
    EventDispatcher d;
    std::vector<std::string> log;
    Recorder r{&log, "r"};
    d.addEventListener("data", &r, &Recorder::onData);
    // Collects log output from here on, so the warning about the mismatched event can be looked up
    // afterwards.
    Log::Capture cap;
    d.dispatchEvent(DataEvent("data", 7));
    d.dispatchEvent("data"); // a plain event: logged and skipped
    EXPECT_EQ(log, (std::vector<std::string>{"r7"}));
    EXPECT_TRUE(cap.contains("expects another event class"));
}

TEST(EventDispatcher, ReentrantDispatchRunsNestedInsideTheOuterCall) {
    EventDispatcher d;
    std::vector<std::string> log;
    d.addEventListener("outer", [&](Event&) {
        log.push_back("outer-start");
        d.dispatchEvent("inner");
        log.push_back("outer-end");
    });
    d.addEventListener("inner", [&](Event&) { log.push_back("inner"); });
    d.dispatchEvent("outer");
    // The inner dispatch finishes before the outer listener goes on; a queued one would put
    // "inner" last.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST(EventDispatcher, ListenerRemovedOrAddedDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference, and filled in below
    // once the second listener is registered.
    ListenerHandle second = 0;
    d.addEventListener("e", [&](Event&) {
        log.push_back("first");
        d.removeEventListener("e", second);
        d.addEventListener("e", [&](Event&) { log.push_back("added-late"); });
    });
    second = d.addEventListener("e", [&](Event&) { log.push_back("second"); });
    d.dispatchEvent("e");
    // A removal takes effect at once, while an addition waits for the next dispatch.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    d.dispatchEvent("e");
    // The first listener adds another late one during this dispatch too, but just the one from the
    // previous dispatch runs, so the word appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added-late"}));
}

TEST(EventDispatcher, ExceptionInListenerIsLoggedAndDispatchGoesOn) {
    EventDispatcher d;
    std::vector<std::string> log;
    d.addEventListener("e",
                       [&](Event&) { throw std::runtime_error("Start tracker sessions individually."); });
    d.addEventListener("e", [&](Event&) { log.push_back("after"); });
    Log::Capture cap;
    // The exception must not reach the caller, nor keep the second listener from running; its
    // message goes to the log instead.
    EXPECT_NO_THROW(d.dispatchEvent("e"));
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(cap.contains("Start tracker sessions individually."));
}

TEST(EventDispatcher, ObjectDestroyedInsideItsOwnHandlerStopsItsListeners) {
    std::vector<std::string> log;
    {
        // Shared-owned: kept alive until the dispatch returns.
        auto holder = std::make_shared<EventDispatcher>();
        std::weak_ptr<EventDispatcher> weak = holder;
        holder->addEventListener("e", [&](Event& e) {
            log.push_back("dispose");
            holder.reset();
            EXPECT_NE(e.target(), nullptr);
        });
        holder->addEventListener("e", [&](Event&) { log.push_back("late"); });
        // A second owner, so the reset inside the first handler does not end the dispatcher's life
        // and "late" still runs.
        auto keep = weak.lock();
        keep->dispatchEvent("e");
        keep.reset();
        // With both owners gone the object must be gone too, which shows that the dispatch left no
        // reference behind.
        EXPECT_TRUE(weak.expired());
    }
    {
        // Owned by a unique_ptr: destroyed at once, and none of its later listeners runs.
        auto owned = std::make_unique<EventDispatcher>();
        // The handler empties `owned` in the middle of the call, so the dispatch goes through a
        // plain pointer. That pointer dangles afterwards and is not used again.
        EventDispatcher* raw = owned.get();
        raw->addEventListener("e", [&](Event&) { owned.reset(); });
        raw->addEventListener("e", [&](Event&) { log.push_back("never"); });
        raw->dispatchEvent("e");
        EXPECT_EQ(owned, nullptr);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"dispose", "late"}));
}

TEST(EventDispatcher, RedispatchSendsACloneWithTheNewTarget) {
    EventDispatcher first, second;
    DataEvent* received = nullptr;
    EventDispatcher* secondTarget = nullptr;
    int secondPayload = 0;
    first.addEventListener("data", [&](Event& e) {
        // Kept to compare addresses. The second dispatch runs inside this handler, so the first
        // event is still alive at that moment and a different address proves a separate object.
        received = dynamic_cast<DataEvent*>(&e);
        second.dispatchEvent(e);
    });
    second.addEventListener("data", [&](Event& e) {
        secondTarget = e.target();
        secondPayload = dynamic_cast<DataEvent&>(e).payload;
        EXPECT_NE(&e, received);
    });
    first.dispatchEvent(DataEvent("data", 42));
    EXPECT_EQ(secondTarget, &second);
    EXPECT_EQ(secondPayload, 42);
}

TEST(EventDispatcher, BubblingReadsEachNodesListenersWhenTheEventArrives) {
    auto root = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    root->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> log;
    // Filled in after the leaf's listener is written but before the dispatch, so the listener sees
    // the real handle.
    ListenerHandle rootHandle = 0;
    leaf->addEventListener("b", [&](Event& e) {
        log.push_back("leaf");
        EXPECT_EQ(e.eventPhase(), EventPhase::AtTarget);
        // An earlier handler removes a listener further up: it is not called for this event.
        root->removeEventListener("b", rootHandle);
        // A listener added further up before the event gets there is called.
        mid->addEventListener("b", [&](Event&) { log.push_back("mid-late"); });
    });
    rootHandle = root->addEventListener("b", [&](Event&) { log.push_back("root"); });
    root->addEventListener("b", [&](Event& e) {
        log.push_back("root2");
        EXPECT_EQ(e.target(), leaf.get());
        EXPECT_EQ(e.currentTarget(), root.get());
        EXPECT_EQ(e.eventPhase(), EventPhase::Bubbling);
    });
    leaf->dispatchEvent(Event("b", true));
    // The root's first listener is gone before the event gets there, and the one added to mid is
    // found on the way up.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid-late", "root2"}));

    log.clear();
    leaf->dispatchEvent(Event("b", false)); // does not bubble
    // The leaf's handler runs again and adds one more listener to mid, but the event never climbs,
    // so nothing else is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));
}

TEST(EventDispatcher, StopPropagationAndRemoveListenersOfOwner) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    std::vector<std::string> log;
    // Its address serves as the owner tag; the value is not used.
    int owner = 0;
    child->addEventListener(
        "b",
        [&](Event& e) {
            log.push_back("child");
            e.stopPropagation();
        },
        &owner);
    child->addEventListener("b", [&](Event&) { log.push_back("child2"); });
    parent->addEventListener("b", [&](Event&) { log.push_back("parent"); });
    child->dispatchEvent(Event("b", true));
    // Stopping the event keeps it from the parent but not from the other listeners on the same
    // object.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child2"}));
    child->removeEventListenersOf(&owner);
    log.clear();
    child->dispatchEvent(Event("b", true));
    // The tagged listener is gone, and with it the call that stopped the event, so the parent is
    // reached. child2 was added without an owner and stays.
    EXPECT_EQ(log, (std::vector<std::string>{"child2", "parent"}));
}

TEST(EventDispatcher, EnterFrameBroadcastFollowsGlobalAddOrder) {
    auto a = std::make_shared<EventDispatcher>();
    auto b = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("b1"); });
    a->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        log.push_back("a");
        EXPECT_EQ(e.target(), a.get());
    });
    auto h = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("b2"); });
    EventDispatcher::broadcastEnterFrame();
    // The order follows registration across all dispatchers: a's listener comes between the two of
    // b, which grouping by object would not give.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a", "b2"}));
    log.clear();
    b->removeEventListener(Event::ENTER_FRAME, h);
    // Destroying the dispatcher is enough to drop its listener from the broadcast, with no
    // explicit removal.
    a.reset();
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}
