/*
 * Checks how Value converts between types, shares objects and arrays between copies, and clones,
 * compares and prints shared or cyclic structures.
 */
#include "platform/core/Value.h"

#include <gtest/gtest.h>

using platform::Value;

TEST(Value, ReadingsConvertOrFallBack) {
    struct Row {
        Value v;
        bool b;
        int i;
        double d;
        std::string text;
    };
    // Only numbers convert to numbers: true and "hi" both read as 0. Integer readings drop the
    // fraction, so 2.5 gives 2, and stop at the int maximum, so 1e12 gives 2147483647.
    const Row rows[] = {
        {Value(), false, 0, 0, "undefined"},
        {Value(nullptr), false, 0, 0, "null"},
        {Value(true), true, 0, 0, "true"},
        {Value(7), true, 7, 7, "7"},
        {Value(2.5), true, 2, 2.5, "2.5"},
        {Value(1e12), true, 2147483647, 1e12, "1000000000000"},
        {Value("hi"), false, 0, 0, "hi"},
        {Value(std::int64_t(1) << 40), true, 2147483647, 1099511627776.0, "1099511627776"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.v.asBool(), r.b) << r.text;
        EXPECT_EQ(r.v.asInt(), r.i) << r.text;
        EXPECT_DOUBLE_EQ(r.v.asNumber(), r.d) << r.text;
        EXPECT_EQ(r.v.toString(), r.text);
    }
}

TEST(Value, ObjectsAndArraysAreSharedReferencesAndCloneDeeply) {
    Value record = Value::typedObject("VersionData", {{"version", "1.0.0"}, {"interactions", 3}});
    Value alias = record;
    // Copying a Value copies a reference, so the change shows through record as well.
    alias.set("interactions", 4);
    EXPECT_EQ(record.get("interactions").asInt(), 4);
    EXPECT_EQ(record.className(), "VersionData");
    EXPECT_EQ(record.keys(), (std::vector<std::string>{"version", "interactions"}));

    Value list = Value::vector("VersionData", {record});
    Value copy = list.clone();
    EXPECT_EQ(copy, list);
    // fields keeps insertion order, so index 1 is "interactions". The list holds record by
    // reference, and only a deep clone keeps this write away from it.
    copy.at(0).objectData()->fields[1].second = 9;
    EXPECT_EQ(record.get("interactions").asInt(), 4);
    EXPECT_FALSE(copy == list);
    EXPECT_TRUE(copy.arrayData()->isVector);
    EXPECT_EQ(copy.arrayData()->elementClass, "VersionData");
}

TEST(Value, SharedAndSelfReferringValuesStayCheap) {
    // 40 levels, each holding the level below twice: walked naively this is 2^40 visits.
    Value level = Value::array({1});
    for (int i = 0; i < 40; ++i)
        level = Value::array({level, level});
    // Cloning and comparing must both remember what they have visited, or neither would finish.
    Value copy = level.clone();
    EXPECT_EQ(copy, level);
    // Sharing survives the copy.
    EXPECT_EQ(copy.at(0).arrayData(), copy.at(1).arrayData());
    // Written out in full, the text would run to more than 2^40 characters, so toString has to cut
    // it short.
    EXPECT_LE(level.toString().size(), 64u * 1024);

    Value self = Value::object({{"name", "loop"}});
    self.set("me", self);
    Value selfCopy = self.clone();
    // The cycle in the copy must lead back to the copy, not to the original.
    EXPECT_EQ(selfCopy.get("me").objectData(), selfCopy.objectData());
    EXPECT_EQ(selfCopy, self);
    EXPECT_NE(self.toString().find("[cycle]"), std::string::npos);
    // Break the cycles so the test does not leak.
    self.erase("me");
    selfCopy.erase("me");
}
