#include "platform/fs/Amf3.h"
#include "platform/core/Log.h"
#include "platform/fs/ValuePrinter.h"
#include "support/ValueCycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using platform::Amf3;
using platform::Amf3Error;
using platform::ClassAlias;
using platform::ClassAliasRegistry;
using platform::Value;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The game's version record: four sealed members, no dynamic ones.
ClassAliasRegistry gameAliases() {
    ClassAliasRegistry aliases;
    aliases.registerAlias({"VersionData", {"version", "interactions", "rated", "rateLater"}, false});
    return aliases;
}

Value versionData(const char* version, int interactions, bool rated, bool rateLater) {
    return Value::typedObject(
        "VersionData",
        {{"version", version}, {"interactions", interactions}, {"rated", rated}, {"rateLater", rateLater}});
}

// A "preferences" record: an anonymous object whose "versions" is a Vector.<VersionData>.
// clang-format off
const Bytes PREFERENCES = {
    0x0A, 0x0B, 0x01,                                           // object, new traits 0: anonymous, dynamic
    0x09, 'm', 'u', 't', 'e',                                   // "mute" (string 0)
    0x02,                                                       //   false
    0x0F, 'v', 'i', 'b', 'r', 'a', 't', 'e',                    // "vibrate" (string 1)
    0x03,                                                       //   true
    0x15, 'i', 'n', 't', 'r', 'o', 'd', 'u', 'c', 'e', 'd',     // "introduced" (string 2)
    0x02,                                                       //   false
    0x11, 'v', 'e', 'r', 's', 'i', 'o', 'n', 's',               // "versions" (string 3)
    0x10, 0x05, 0x00,                                           //   Vector.<Object>, 2 items, not fixed
    0x17, 'V', 'e', 'r', 's', 'i', 'o', 'n', 'D', 'a', 't', 'a', //   class "VersionData" (string 4)
    0x0A, 0x43,                                                 //   object, new traits 1: sealed, 4 members
    0x08,                                                       //     class name: string reference 4
    0x0F, 'v', 'e', 'r', 's', 'i', 'o', 'n',                    //     "version" (string 5)
    0x19, 'i', 'n', 't', 'e', 'r', 'a', 'c', 't', 'i', 'o', 'n', 's', //     "interactions" (string 6)
    0x0B, 'r', 'a', 't', 'e', 'd',                              //     "rated" (string 7)
    0x13, 'r', 'a', 't', 'e', 'L', 'a', 't', 'e', 'r',          //     "rateLater" (string 8)
    0x06, 0x0B, '1', '.', '0', '.', '0',                        //     version: "1.0.0" (string 9)
    0x04, 0x03,                                                 //     interactions: 3
    0x02, 0x02,                                                 //     rated: false, rateLater: false
    0x0A, 0x05,                                                 //   object, traits reference 1
    0x06, 0x0B, '1', '.', '0', '.', '1',                        //     version: "1.0.1" (string 10)
    0x04, 0x00,                                                 //     interactions: 0
    0x02, 0x03,                                                 //     rated: false, rateLater: true
    0x13, 'n', 'e', 'v', 'e', 'r', 'R', 'a', 't', 'e',          // "neverRate" (string 11)
    0x02,                                                       //   false
    0x01,                                                       // end of dynamic members
};
// clang-format on

Value preferencesRecord() {
    return Value::object({{"mute", false},
                          {"vibrate", true},
                          {"introduced", false},
                          {"versions", Value::vector("VersionData", {versionData("1.0.0", 3, false, false),
                                                                     versionData("1.0.1", 0, false, true)})},
                          {"neverRate", false}});
}

// A "progress" record: three lists of ids, the second "welcome" written as a string reference.
// clang-format off
const Bytes PROGRESS = {
    0x0A, 0x0B, 0x01,                                                 // object, anonymous dynamic traits
    0x19, 'a', 'c', 'h', 'i', 'e', 'v', 'e', 'm', 'e', 'n', 't', 's', // "achievements" (string 0)
    0x09, 0x05, 0x01,                                                 //   array, 2 items, no named ones
    0x06, 0x0F, 'w', 'e', 'l', 'c', 'o', 'm', 'e',                    //   "welcome" (string 1)
    0x06, 0x11, 'c', 'o', 'l', 'o', 'n', 'i', 'e', 's',               //   "colonies" (string 2)
    0x0B, 'f', 'a', 'c', 't', 's',                                    // "facts" (string 3)
    0x09, 0x01, 0x01,                                                 //   array, empty
    0x15, 'n', 'a', 'r', 'r', 'a', 't', 'i', 'o', 'n', 's',           // "narrations" (string 4)
    0x09, 0x03, 0x01,                                                 //   array, 1 item
    0x06, 0x02,                                                       //   string reference 1: "welcome"
    0x01,                                                             // end of dynamic members
};

// A challenge record.
const Bytes HIGHSCORE = {
    0x0A, 0x0B, 0x01,                                  // object, anonymous dynamic traits
    0x13, 'h', 'i', 'g', 'h', 's', 'c', 'o', 'r', 'e', // "highscore"
    0x04, 0x89, 0x52,                                  //   1234
    0x01,                                              // end of dynamic members
};
// clang-format on

Value progressRecord() {
    return Value::object({{"achievements", Value::array({"welcome", "colonies"})},
                          {"facts", Value::array()},
                          {"narrations", Value::array({"welcome"})}});
}

} // namespace

// The game's records, byte for byte in both directions.
struct RecordCase {
    const char* name;
    const Bytes* bytes;
    Value (*make)();
};

class Amf3Records : public testing::TestWithParam<RecordCase> {};

TEST_P(Amf3Records, DecodesAndEncodesTheFixture) {
    auto aliases = gameAliases();
    const auto& c = GetParam();
    EXPECT_EQ(Amf3::decode(*c.bytes, aliases), c.make());
    EXPECT_EQ(Amf3::encode(c.make(), aliases), *c.bytes);
}

INSTANTIATE_TEST_SUITE_P(GameRecords, Amf3Records,
                         testing::Values(RecordCase{"preferences", &PREFERENCES, preferencesRecord},
                                         RecordCase{"progress", &PROGRESS, progressRecord},
                                         RecordCase{"highscore", &HIGHSCORE,
                                                    [] {
                                                        return Value::object({{"highscore", 1234}});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Amf3, VersionRecordsKeepTheirClassAndElementClass) {
    auto aliases = gameAliases();
    Value prefs = Amf3::decode(PREFERENCES, aliases);
    const Value& versions = prefs.get("versions");
    ASSERT_TRUE(versions.isArray());
    EXPECT_TRUE(versions.arrayData()->isVector);
    EXPECT_EQ(versions.arrayData()->elementClass, "VersionData");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions.at(0).className(), "VersionData");
    EXPECT_EQ(versions.at(1).get("version").asString(), "1.0.1");
    EXPECT_TRUE(versions.at(1).get("rateLater").asBool());
}

TEST(Amf3, UnregisteredClassComesBackAsAPlainObject) {
    ClassAliasRegistry none;
    Value prefs = Amf3::decode(PREFERENCES, none);
    const Value& first = prefs.get("versions").at(0);
    EXPECT_EQ(first.className(), "");
    EXPECT_EQ(first.get("version").asString(), "1.0.0");
    EXPECT_EQ(first.get("interactions").asInt(), 3);

    // Writing an instance of an unregistered class gives a plain object, as reading would.
    Bytes written = Amf3::encode(versionData("2.0", 1, true, false), none);
    Value back = Amf3::decode(written, gameAliases());
    EXPECT_EQ(back, Value::object(
                        {{"version", "2.0"}, {"interactions", 1}, {"rated", true}, {"rateLater", false}}));
}

TEST(Amf3, RoundTripsTheGameRecordsThroughTheSharedRegistry) {
    auto& shared = ClassAliasRegistry::shared();
    shared.registerAlias({"VersionData", {"version", "interactions", "rated", "rateLater"}, false});
    for (const Value& record : {preferencesRecord(), progressRecord(), Value::object({{"highscore", 1234}}),
                                Value::object({{"score", 80}, {"highscore", 1234}})})
        EXPECT_EQ(Amf3::decode(Amf3::encode(record)), record) << record.toString();
    shared.unregisterAlias("VersionData");
}

struct IntCase {
    std::int64_t value;
    Bytes bytes;
};

class Amf3Integers : public testing::TestWithParam<IntCase> {};

TEST_P(Amf3Integers, EncodesAtTheU29Edges) {
    const auto& c = GetParam();
    Value v(c.value);
    EXPECT_EQ(Amf3::encode(v), c.bytes);
    Value back = Amf3::decode(c.bytes);
    EXPECT_EQ(back.asNumber(), static_cast<double>(c.value));
    // Only values inside the 29-bit range travel as integers.
    bool fits = c.value >= -(1 << 28) && c.value < (1 << 28);
    EXPECT_EQ(back.isInt(), fits);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Amf3Integers,
    testing::Values(IntCase{0, {0x04, 0x00}},                                     // one byte
                    IntCase{127, {0x04, 0x7F}},                                   // largest one-byte
                    IntCase{128, {0x04, 0x81, 0x00}},                             // smallest two-byte
                    IntCase{16383, {0x04, 0xFF, 0x7F}},                           // largest two-byte
                    IntCase{16384, {0x04, 0x81, 0x80, 0x00}},                     // smallest three-byte
                    IntCase{2097151, {0x04, 0xFF, 0xFF, 0x7F}},                   // 2^21-1
                    IntCase{2097152, {0x04, 0x80, 0xC0, 0x80, 0x00}},             // 2^21: four bytes
                    IntCase{268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},           // 2^28-1: largest
                    IntCase{-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},                  // all 29 bits set
                    IntCase{-268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},          // -2^28: smallest
                    IntCase{268435456, {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},     // 2^28: a double
                    IntCase{-268435457, {0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0}}, // below: a double
                    IntCase{2147483647, {0x05, 0x41, 0xDF, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0}}), // int32 max
    [](const auto& info) {
        auto v = info.param.value;
        return (v < 0 ? "minus" + std::to_string(-v) : std::to_string(v));
    });

TEST(Amf3, Doubles) {
    struct Row {
        double value;
        Bytes bytes;
    };
    const std::vector<Row> rows = {
        {1.5, {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {-0.25, {0x05, 0xBF, 0xD0, 0, 0, 0, 0, 0, 0}},
        {0.1, {0x05, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
        {std::numeric_limits<double>::infinity(), {0x05, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {3.0, {0x05, 0x40, 0x08, 0, 0, 0, 0, 0, 0}}, // a whole double stays a double
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Amf3::encode(Value(row.value)), row.bytes) << row.value;
        Value back = Amf3::decode(row.bytes);
        EXPECT_TRUE(back.isDouble());
        EXPECT_EQ(back.asNumber(), row.value);
    }
    Value nan = Amf3::decode(Amf3::encode(Value(std::nan(""))));
    EXPECT_TRUE(std::isnan(nan.asNumber()));
}

TEST(Amf3, StringReferencesAndTheEmptyString) {
    const Bytes bytes = {
        0x09, 0x0D, 0x01,                     // array, 6 dense items, no named ones
        0x06, 0x0B, 'h',  'e', 'l', 'l', 'o', // "hello" (string 0)
        0x06, 0x00,                           // string reference 0
        0x06, 0x01,                           // "" (never entered in the table)
        0x06, 0x01,                           // "" again, still not a reference
        0x06, 0x05, 'h',  'i',                // "hi" (string 1)
        0x06, 0x00,                           // string reference 0
    };
    Value expected = Value::array({"hello", "hello", "", "", "hi", "hello"});
    EXPECT_EQ(Amf3::decode(bytes), expected);
    EXPECT_EQ(Amf3::encode(expected), bytes);
}

TEST(Amf3, ObjectReferencesShareOneObject) {
    const Bytes bytes = {
        0x09, 0x05, 0x01,       // array (object 0), 2 items
        0x0A, 0x0B, 0x01,       // object 1, anonymous dynamic traits
        0x03, 'a',  0x04, 0x01, //   "a": 1
        0x01,                   //   end
        0x0A, 0x02,             // object reference 1
    };
    Value decoded = Amf3::decode(bytes);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded.at(0).objectData(), decoded.at(1).objectData());
    decoded.at(0).objectData()->fields[0].second = 2;
    EXPECT_EQ(decoded.at(1).get("a").asInt(), 2);

    Value shared = Value::object({{"a", 1}});
    EXPECT_EQ(Amf3::encode(Value::array({shared, shared})), bytes);
}

TEST(Amf3, AnonymousObjectsShareTraits) {
    const Bytes bytes = {
        0x09, 0x05, 0x01,             // array, 2 items
        0x0A, 0x0B, 0x01,             // object, new traits 0: anonymous, dynamic
        0x03, 'a',  0x04, 0x01, 0x01, //   "a" (string 0): 1, end
        0x0A, 0x01,                   // object, traits reference 0
        0x00, 0x04, 0x02, 0x01,       //   string reference 0 ("a"): 2, end
    };
    Value expected = Value::array({Value::object({{"a", 1}}), Value::object({{"a", 2}})});
    EXPECT_EQ(Amf3::decode(bytes), expected);
    EXPECT_EQ(Amf3::encode(expected), bytes);
}

TEST(Amf3, DynamicClassCarriesSealedAndDynamicMembers) {
    ClassAliasRegistry aliases;
    aliases.registerAlias({"Tagged", {"id"}, true});
    const Bytes bytes = {
        0x0A, 0x1B,                          // object, new traits: dynamic, 1 sealed member
        0x0D, 'T',  'a', 'g', 'g', 'e', 'd', //   class "Tagged"
        0x05, 'i',  'd',                     //   sealed member "id"
        0x04, 0x07,                          // id: 7
        0x09, 'n',  'o', 't', 'e',           // dynamic "note":
        0x06, 0x03, 'x',                     //   "x"
        0x01,                                // end of dynamic members
    };
    Value expected = Value::typedObject("Tagged", {{"id", 7}, {"note", "x"}});
    EXPECT_EQ(Amf3::decode(bytes, aliases), expected);
    EXPECT_EQ(Amf3::encode(expected, aliases), bytes);
}

TEST(Amf3, SealedClassWritesItsMembersInOrder) {
    auto aliases = gameAliases();
    // Fields set in another order, one missing, one that the class does not have.
    Value v = Value::typedObject("VersionData", {{"rated", true}, {"version", "3"}, {"extra", 1}});
    platform::Log::Capture log;
    Value back = Amf3::decode(Amf3::encode(v, aliases), aliases);
    EXPECT_EQ(back.keys(), (std::vector<std::string>{"version", "interactions", "rated", "rateLater"}));
    EXPECT_TRUE(back.get("interactions").isUndefined());
    EXPECT_TRUE(back.get("rated").asBool());
    EXPECT_FALSE(back.has("extra"));
    EXPECT_TRUE(log.contains("'extra' is not a member of class 'VersionData'"));
}

TEST(Amf3, AssociativeArray) {
    const Bytes bytes = {
        0x09, 0x05,                  // array, 2 dense items
        0x03, 'k',  0x06, 0x03, 'v', // named "k": "v"
        0x01,                        // end of named entries
        0x04, 0x01, 0x04, 0x02,      // 1, 2
    };
    Value decoded = Amf3::decode(bytes);
    EXPECT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded.get("k").asString(), "v");
    EXPECT_EQ(Amf3::encode(decoded), bytes);
}

TEST(Amf3, NumberVectors) {
    const Bytes ints = {
        0x0D, 0x07, 0x00,       // Vector.<int>, 3 items, not fixed
        0x00, 0x00, 0x00, 0x01, // 1
        0xFF, 0xFF, 0xFF, 0xFF, // -1
        0x80, 0x00, 0x00, 0x00, // -2^31
    };
    const Bytes uints = {
        0x0E, 0x05, 0x01,       // Vector.<uint>, 2 items, fixed
        0xFF, 0xFF, 0xFF, 0xFF, // 4294967295
        0x00, 0x00, 0x00, 0x02, // 2
    };
    const Bytes doubles = {
        0x0F, 0x03, 0x00,                               // Vector.<Number>, 1 item
        0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 1.5
    };
    Value i = Amf3::decode(ints);
    EXPECT_EQ(i, Value::vector("int", {1, -1, std::numeric_limits<std::int32_t>::min()}));
    Value u = Amf3::decode(uints);
    EXPECT_TRUE(u.arrayData()->fixed);
    EXPECT_EQ(u.at(0).asNumber(), 4294967295.0);
    EXPECT_EQ(u.at(1).asNumber(), 2.0);
    EXPECT_EQ(Amf3::decode(doubles), Value::vector("Number", {1.5}));
    EXPECT_EQ(Amf3::encode(i), ints);
    EXPECT_EQ(Amf3::encode(u), uints);
    EXPECT_EQ(Amf3::encode(Amf3::decode(doubles)), doubles);

    EXPECT_THROW(Amf3::encode(Value::vector("int", {"seven"})), Amf3Error);
    EXPECT_THROW(Amf3::encode(Value::vector("uint", {-1})), Amf3Error);
    EXPECT_THROW(Amf3::encode(Value::vector("int", {2.5})), Amf3Error);
}

TEST(Amf3, ScalarsAndSpecialValues) {
    EXPECT_EQ(Amf3::encode(Value()), Bytes{0x00});
    EXPECT_EQ(Amf3::encode(Value(nullptr)), Bytes{0x01});
    EXPECT_EQ(Amf3::encode(Value(false)), Bytes{0x02});
    EXPECT_EQ(Amf3::encode(Value(true)), Bytes{0x03});
    EXPECT_TRUE(Amf3::decode(Bytes{0x00}).isUndefined());
    EXPECT_TRUE(Amf3::decode(Bytes{0x01}).isNull());
    EXPECT_EQ(Amf3::decode(Bytes{0x03}), Value(true));
    Value text = Amf3::decode(Bytes{0x06, 0x07, 0xC3, 0xA9, 't'}); // "ét": the length counts bytes
    EXPECT_EQ(text.asString(), "\xC3\xA9t");
}

TEST(Amf3, SelfReferencingObject) {
    const Bytes bytes = {
        0x0A, 0x0B, 0x01,           // object 0, anonymous dynamic traits
        0x09, 's',  'e',  'l', 'f', // "self":
        0x0A, 0x00,                 //   object reference 0 (itself)
        0x01,                       // end
    };
    Value v = Amf3::decode(bytes);
    EXPECT_EQ(v.get("self").objectData(), v.objectData());
    EXPECT_EQ(Amf3::encode(v), bytes);
    releaseCycles(v);
}

TEST(Amf3, ALaterMemberReplacesAnEarlierOne) {
    // The replaced member refers to itself; it must still be freed (the sanitizer build checks).
    const Bytes bytes = {
        0x0A, 0x0B, 0x01, // object 0, anonymous dynamic traits
        0x03, 'a',        // "a" (string 0):
        0x0A, 0x01,       //   object 1, traits reference 0
        0x03, 's',        //   "s" (string 1):
        0x0A, 0x02,       //     object reference 1 (itself)
        0x01,             //   end
        0x00, 0x04, 0x01, // string reference 0 ("a") again: 1
        0x01,             // end
    };
    EXPECT_EQ(Amf3::decode(bytes), Value::object({{"a", 1}}));
}

TEST(Amf3, NestingIsLimitedBothWays) {
    auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i)
            bytes.insert(bytes.end(), {0x09, 0x03, 0x01}); // array with 1 item, no named ones
        bytes.push_back(0x01);                             // null
        return bytes;
    };
    Value deepest = Amf3::decode(nested(Amf3::MAX_DEPTH));
    EXPECT_EQ(Amf3::encode(deepest), nested(Amf3::MAX_DEPTH));
    EXPECT_THROW(Amf3::decode(nested(Amf3::MAX_DEPTH + 1)), Amf3Error);

    Value tooDeep = Value::array({deepest});
    EXPECT_THROW(Amf3::encode(tooDeep), Amf3Error);
}

TEST(Amf3, ValuesThatCannotBeWritten) {
    Value emptyKey = Value::object();
    emptyKey.set("", 1);
    EXPECT_THROW(Amf3::encode(emptyKey), Amf3Error);
    Value namedEmpty = Value::array();
    namedEmpty.arrayData()->named.emplace_back("", 1);
    EXPECT_THROW(Amf3::encode(namedEmpty), Amf3Error);
}

TEST(Amf3, ManyMembersDecodeInLinearTime) {
    // 60000 distinct dynamic members and a repeated one that replaces the first.
    constexpr int COUNT = 60000;
    Value big = Value::object();
    auto* fields = &big.objectData()->fields;
    for (int i = 0; i < COUNT; ++i)
        fields->emplace_back("m" + std::to_string(i), i);
    Bytes bytes = Amf3::encode(big);
    bytes.pop_back();                                    // reopen the member list
    bytes.insert(bytes.end(), {0x00, 0x04, 0x7F, 0x01}); // string reference 0 ("m0"): 127, end
    Value back = Amf3::decode(bytes);
    EXPECT_EQ(back.size(), static_cast<std::size_t>(COUNT));
    EXPECT_EQ(back.get("m0").asInt(), 127);
    EXPECT_EQ(back.get("m59999").asInt(), 59999);
}

TEST(ClassAliasRegistry, RejectsAmbiguousAliases) {
    ClassAliasRegistry aliases;
    platform::Log::Capture log;
    EXPECT_FALSE(aliases.registerAlias({"", {"a"}, false}));
    EXPECT_FALSE(aliases.registerAlias({"Twice", {"a", "a"}, false}));
    EXPECT_FALSE(aliases.registerAlias({"Blank", {"a", ""}, false}));
    EXPECT_EQ(log.count("[ClassAliasRegistry]"), 3u);
    EXPECT_TRUE(aliases.registerAlias({"Point", {"x", "y"}, false}));
    EXPECT_TRUE(aliases.registerAlias({"Point", {"x", "y", "z"}, true})); // replaces
    ASSERT_NE(aliases.find("Point"), nullptr);
    EXPECT_EQ(aliases.find("Point")->sealed.size(), 3u);
    EXPECT_TRUE(aliases.unregisterAlias("Point"));
    EXPECT_EQ(aliases.find("Point"), nullptr);
    EXPECT_FALSE(aliases.unregisterAlias("Point"));
}
