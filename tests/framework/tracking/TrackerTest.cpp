#include "DeviceScratch.h"

#include "framework/ane/comScore/ComScoreController.h"
#include "framework/tracking/ComScoreTracker.h"
#include "framework/tracking/FakeTracker.h"
#include "framework/tracking/LocalyticsTracker.h"
#include "framework/tracking/MultiTracker.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsService.h"
#include "platform/device/CallRecord.h"
#include "platform/events/EventDispatcher.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace framework;
using platform::CallRecord;
using platform::Value;

namespace {

// The events that reached the analytics service, as it was given them.
std::vector<platform::RecordedCall> taggedEvents() {
    // Filters out session and dispose calls but keeps the order in which events were tagged, so an
    // index into the result is the event's position.
    std::vector<platform::RecordedCall> out;
    for (auto& c : CallRecord::of(platform::AnalyticsService::SERVICE))
        if (c.name == "tagEvent")
            out.push_back(c);
    return out;
}

class LocalyticsTrackerTest : public DeviceScratch {
protected:
    // A member of the derived fixture, so it is built after the base has reset the extension and
    // destroyed before the base is torn down.
    LocalyticsTracker tracker{storage.path()};
};

// Pins both sides of the bucket edges. The first bucket leaves out its upper bound, so 1 s is
// already "1-5 sec". The later ones include theirs: 5 s is still "1-5 sec" and 5.001 s moves on to
// "5-10 sec", and likewise 3600 s is "45-60 min" while 3600.001 s is ">1 hour".
TEST_F(LocalyticsTrackerTest, TimedEventsCarryTheirDurationBucket) {
    struct Row {
        double seconds;
        const char* bucket;
    };
    const std::vector<Row> rows{
        {0, "<1 sec"},       {0.999, "<1 sec"},   {1, "1-5 sec"},      {5, "1-5 sec"},
        {5.001, "5-10 sec"}, {10, "5-10 sec"},    {20, "10-20 sec"},   {30, "20-30 sec"},
        {45, "30-45 sec"},   {60, "45-60 sec"},   {60.001, "1-2 min"}, {180, "2-3 min"},
        {240, "3-4 min"},    {300, "4-5 min"},    {600, "5-10 min"},   {1200, "10-20 min"},
        {1800, "20-30 min"}, {2700, "30-45 min"}, {3600, "45-60 min"}, {3600.001, ">1 hour"},
        {86400, ">1 hour"},
    };
    const double start = 5000;
    for (const auto& row : rows) {
        // Without this the record would still hold the earlier rows' events and the count of one
        // would fail from the second row on.
        CallRecord::clear();
        setClockMs(start);
        tracker.logTimedEvent("Challenge");
        // Rounded to whole milliseconds so that a product such as 5.001 * 1000 cannot land a
        // fraction to one side of a bucket edge. That row sets the clock to 5000 + 5001 = 10001.
        setClockMs(start + static_cast<double>(std::llround(row.seconds * 1000)));
        tracker.endTimedEvent("Challenge");
        auto events = taggedEvents();
        ASSERT_EQ(events.size(), 1u) << row.seconds;
        EXPECT_EQ(events[0].args[0], Value("Challenge"));
        EXPECT_EQ(events[0].args[1].get("event_duration"), Value(row.bucket)) << row.seconds << " s";
    }
}

TEST_F(LocalyticsTrackerTest, EndMergesItsAttributesOverTheStartsOnes) {
    setClockMs(1000);
    Value start = Value::object({{"challenge", "warDrum"}, {"score", 3}});
    tracker.logTimedEvent("Challenge", start);
    setClockMs(13000);
    // Ends 12000 ms after the start, hence "10-20 sec" below. The score is given at both ends with
    // different values, to show which one wins.
    tracker.endTimedEvent("Challenge", Value::object({{"passed", true}, {"score", 9}}));
    auto events = taggedEvents();
    ASSERT_EQ(events.size(), 1u);
    const Value& attributes = events[0].args[1];
    // Key order is part of the check: the start's keys keep their places, with score overwritten
    // where it stands, then come the end's new keys, and the duration is last.
    EXPECT_EQ(attributes.keys(),
              (std::vector<std::string>{"challenge", "score", "passed", "event_duration"}));
    EXPECT_EQ(attributes.get("challenge"), Value("warDrum"));
    // The service is given text, so true arrives as "true" and 9 as "9", while the caller's object
    // still holds the boolean, as checked below.
    EXPECT_EQ(attributes.get("passed"), Value("true"));
    EXPECT_EQ(attributes.get("score"), Value("9"));
    EXPECT_EQ(attributes.get("event_duration"), Value("10-20 sec"));
    // The caller's own object is the one that was completed.
    EXPECT_EQ(start.get("passed"), Value(true));
    EXPECT_EQ(start.get("event_duration"), Value("10-20 sec"));
}

TEST_F(LocalyticsTrackerTest, ARestartReplacesThePendingEventAndASecondEndReportsNothing) {
    setClockMs(0);
    tracker.logTimedEvent("Era Select", Value::object({{"first", 1}}));
    setClockMs(50000);
    // The second start takes over both the time and the attributes. The end at 52000 therefore
    // measures 2000 ms, giving "1-5 sec"; counted from the first start it would be 52 s and "45-60
    // sec".
    tracker.logTimedEvent("Era Select");
    setClockMs(52000);
    tracker.endTimedEvent("Era Select");
    // The first end removed the pending entry, so this one finds nothing to report, just like the
    // name that was not started at all.
    tracker.endTimedEvent("Era Select");
    tracker.endTimedEvent("never started");
    auto events = taggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args[1].get("event_duration"), Value("1-5 sec"));
    EXPECT_FALSE(events[0].args[1].has("first"));
    EXPECT_EQ(tracker.pendingTimedEvents(), 0u);
}

TEST_F(LocalyticsTrackerTest, PlainEventsErrorsAndSessions) {
    tracker.startSession("app-key");
    tracker.logEvent("Start");
    tracker.logEvent("Goal", Value::object({{"id", "bow_goal1"}}));
    tracker.logError("E42", "it broke");
    tracker.endSession();
    tracker.dispose();
    auto calls = CallRecord::of(platform::AnalyticsService::SERVICE);
    std::vector<std::string> names;
    for (const auto& c : calls)
        names.push_back(c.name);
    // The third tagEvent is the error: logError has no call of its own at the service and goes out
    // as an event named "ERROR " plus the id, with the text under "message".
    EXPECT_EQ(names, (std::vector<std::string>{"startSession", "tagEvent", "tagEvent", "tagEvent",
                                               "closeSession", "dispose"}));
    EXPECT_EQ(calls[1].args[0], Value("Start"));
    // An event logged without parameters still carries an attribute object, an empty one.
    EXPECT_EQ(calls[1].args[1].size(), 0u);
    EXPECT_EQ(calls[2].args[1].get("id"), Value("bow_goal1"));
    EXPECT_EQ(calls[3].args[0], Value("ERROR E42"));
    EXPECT_EQ(calls[3].args[1].get("message"), Value("it broke"));
}

TEST_F(LocalyticsTrackerTest, WithoutTheServiceTimedEventsAreStillKept) {
    // The fixture has already built the tracker at this point, so the service disappears under a
    // live tracker. Starting and ending must still keep the pending count right.
    platform::Device::setPresent(platform::AnalyticsService::SERVICE, false);
    EXPECT_FALSE(LocalyticsTracker::isSupported());
    tracker.logTimedEvent("Challenge");
    EXPECT_EQ(tracker.pendingTimedEvents(), 1u);
    tracker.endTimedEvent("Challenge");
    EXPECT_EQ(tracker.pendingTimedEvents(), 0u);
    EXPECT_EQ(readWholeFile(storage.path() / platform::AnalyticsService::FILE_NAME), "");
}

// Notes every call it receives, under its own name.
class RecordingTracker final : public IGameTracker {
public:
    // Keeps a reference to the caller's list, which must outlive the tracker. Sharing one list
    // among several trackers is what records their relative order.
    RecordingTracker(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void startSession(const std::string& id) override { note("startSession " + id); }
    void endSession() override { note("endSession"); }
    // Keeps the parameters as well, so a test can compare the object received with the one passed.
    // The timed-event methods drop theirs.
    void logEvent(const std::string& e, const Value& p = {}) override {
        note("logEvent " + e);
        lastParameters = p;
    }
    void logError(const std::string& e, const std::string& m) override { note("logError " + e + " " + m); }
    void logTimedEvent(const std::string& e, const Value& = {}) override { note("logTimedEvent " + e); }
    void endTimedEvent(const std::string& e, const Value& = {}) override { note("endTimedEvent " + e); }
    void dispose() override { note("dispose"); }
    Value lastParameters;

private:
    void note(const std::string& what) { _log.push_back(_name + ": " + what); }
    std::string _name;
    std::vector<std::string>& _log;
};

TEST(MultiTracker, HandsEveryCallToEachTrackerInOrder) {
    std::vector<std::string> log;
    auto a = std::make_shared<RecordingTracker>("a", log);
    auto b = std::make_shared<RecordingTracker>("b", log);
    auto c = std::make_shared<RecordingTracker>("c", log);
    // The null entry is left out and not stored, which is why four arguments give three trackers.
    MultiTracker multi(a, b, nullptr, c);
    EXPECT_EQ(multi.trackers().size(), 3u);

    Value attributes = Value::object({{"k", 1}});
    multi.logEvent("E", attributes);
    multi.logError("X", "m");
    multi.logTimedEvent("T");
    multi.endTimedEvent("T");
    multi.endSession();
    multi.dispose();
    // Disposing lets go of the trackers, so this call reaches none of them and the expected list
    // ends with the dispose entries.
    multi.logEvent("after dispose");
    EXPECT_EQ(log, (std::vector<std::string>{"a: logEvent E", "b: logEvent E", "c: logEvent E",
                                             "a: logError X m", "b: logError X m", "c: logError X m",
                                             "a: logTimedEvent T", "b: logTimedEvent T", "c: logTimedEvent T",
                                             "a: endTimedEvent T", "b: endTimedEvent T", "c: endTimedEvent T",
                                             "a: endSession", "b: endSession", "c: endSession", "a: dispose",
                                             "b: dispose", "c: dispose"}));
    // All trackers receive the same attribute object.
    EXPECT_EQ(a->lastParameters.objectData(), attributes.objectData());
    EXPECT_EQ(c->lastParameters.objectData(), attributes.objectData());
}

TEST(MultiTracker, RefusesToStartSessionsEvenBehindTheDispatchBoundary) {
    std::vector<std::string> log;
    MultiTracker multi(std::make_shared<RecordingTracker>("a", log));
    ComScoreTracker comScore;
    // FAIL() returns from the test, so reaching the catch block is the one way on. An exception of
    // another type escapes and fails the test as well.
    try {
        multi.startSession("key");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Start tracker sessions individually.");
    }
    try {
        comScore.startSession("key");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Use configureAndStart() instead");
    }
    // The refusal comes before any forwarding: the tracker behind the multi-tracker has seen no
    // call.
    EXPECT_TRUE(log.empty());

    // Called from a handler, the error is logged with its text and the program goes on.
    platform::Log::Capture capture;
    platform::EventDispatcher source;
    int laterListener = 0;
    // The order of registration matters. The counting listener comes last, so it is reached only
    // if the errors of both handlers before it were contained.
    source.addEventListener("go", [&](platform::Event&) { multi.startSession("key"); });
    source.addEventListener("go", [&](platform::Event&) { comScore.startSession("key"); });
    source.addEventListener("go", [&](platform::Event&) { ++laterListener; });
    source.dispatchEvent("go");
    EXPECT_TRUE(capture.contains("Start tracker sessions individually."));
    EXPECT_TRUE(capture.contains("Use configureAndStart() instead"));
    EXPECT_EQ(laterListener, 1);
}

TEST(FakeTracker, TakesEveryCallAndDoesNothing) {
    // This test has no fixture to reset the record, so calls left by earlier tests must be removed
    // before checking that it is empty.
    CallRecord::clear();
    FakeTracker fake;
    // Called through the interface because default arguments come from the static type; the calls
    // below thus use the ones the interface declares.
    IGameTracker& tracker = fake;
    tracker.startSession("k");
    tracker.logEvent("e");
    tracker.logTimedEvent("t");
    tracker.endTimedEvent("t");
    tracker.logError("x", "y");
    tracker.endSession();
    tracker.dispose();
    EXPECT_TRUE(CallRecord::all().empty());
}

using AndroidTrackersTest = DeviceScratch;

TEST_F(AndroidTrackersTest, EventsReachTheAnalyticsServiceOnlyAndAudienceMeasurementOnlyStarts) {
    auto comScore = std::make_shared<ComScoreTracker>();
    auto localytics = std::make_shared<LocalyticsTracker>(storage.path());
    // Started directly, before being handed to the multi-tracker, since that one refuses to start
    // sessions.
    comScore->configureAndStart("1234567", "00112233445566778899aabbccddeeff");
    MultiTracker multi(comScore, localytics);

    multi.logEvent("Start", Value::object({{"era", "earlyamerica"}}));
    setClockMs(1000);
    multi.logTimedEvent("Challenge");
    setClockMs(3000);
    multi.endTimedEvent("Challenge");

    // One plain and one timed event. The multi-tracker offers both to each tracker, yet the
    // audience list below holds nothing beyond the two calls made by the start.
    EXPECT_EQ(taggedEvents().size(), 2u);
    std::vector<std::string> audience;
    for (const auto& c : CallRecord::of(ComScoreController::EXTENSION_ID))
        audience.push_back(c.name);
    EXPECT_EQ(audience, (std::vector<std::string>{"create", "configureAndStart"}));
    ASSERT_NE(comScore->controller(), nullptr);
    // Disposal reaches the audience tracker through the multi-tracker and releases its controller,
    // which existed just before.
    multi.dispose();
    EXPECT_EQ(comScore->controller(), nullptr);
}

TEST_F(AndroidTrackersTest, AudienceMeasurementMissingFailsItsStart) {
    platform::Device::setPresent(ComScoreController::EXTENSION_ID, false);
    ComScoreTracker comScore;
    try {
        comScore.configureAndStart("1234567", "00112233445566778899aabbccddeeff");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "comScore native extension is not supported on this platform.");
    }
    // A failed start leaves no half-made controller behind.
    EXPECT_EQ(comScore.controller(), nullptr);
}

} // namespace
