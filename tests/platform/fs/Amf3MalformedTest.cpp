/*
 * Feeds broken AMF3 byte streams to Amf3::decode and expects Amf3Error for them, with no crash,
 * hang or other exception type. One test encodes a rich record and cuts it at each length; a
 * parameterized suite runs a table of hand-written streams; the last two tests cover output that
 * grows far beyond its input and the wording of an error. Valid streams are decoded too, so that a
 * decoder rejecting everything would not pass. Most tests pass their own alias registry and share
 * no state.
 */
#include "platform/fs/Amf3.h"
#include "platform/fs/ValuePrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::Amf3;
using platform::Amf3Error;
using platform::ClassAliasRegistry;
using platform::Value;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Without this alias the typed objects would come back as plain ones, and the round trip in the
// truncation test would not compare equal. The final false makes the class sealed: exactly these
// four members and no dynamic ones.
ClassAliasRegistry gameAliases() {
    ClassAliasRegistry aliases;
    aliases.registerAlias({"VersionData", {"version", "interactions", "rated", "rateLater"}, false});
    return aliases;
}

// A record with every kind of value and all three reference tables in use.
Value everything() {
    // Copies of this Value refer to one object, so "two" is written as an object reference to
    // "one".
    Value shared = Value::object({{"k", "shared"}});
    // Both instances fill all four sealed members. The second reuses the first one's traits
    // through a traits reference.
    auto version = [](const char* v, int n) {
        return Value::typedObject(
            "VersionData", {{"version", v}, {"interactions", n}, {"rated", false}, {"rateLater", true}});
    };
    // 268435456 is 2^28, one above the largest U29 integer, so it travels as a double beside two
    // integers.
    Value mixed = Value::array({1, 268435456.0, -5});
    mixed.set("named", "entry");
    return Value::object({{"u", Value()},
                          {"n", nullptr},
                          {"b", true},
                          {"i", 300000},
                          {"d", 0.5},
                          {"s", "text"},
                          {"again", "text"},
                          {"mixed", mixed},
                          {"versions", Value::vector("VersionData", {version("1", 2), version("2", 3)})},
                          {"ints", Value::vector("int", {1, -2})},
                          {"doubles", Value::vector("Number", {1.25})},
                          {"one", shared},
                          {"two", shared}});
}

} // namespace

TEST(Amf3Malformed, EveryTruncationIsAnError) {
    auto aliases = gameAliases();
    const Bytes full = Amf3::encode(everything(), aliases);
    // An assertion rather than an expectation: if the whole stream did not decode, the throws
    // below would prove nothing about truncation.
    ASSERT_EQ(Amf3::decode(full, aliases), everything());
    // Starts at the empty stream and stops one byte short of the full one, which is valid.
    for (std::size_t length = 0; length < full.size(); ++length) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Amf3::decode(cut, aliases), Amf3Error) << "cut at " << length << " of " << full.size();
    }
}

// The name becomes the test's suffix, so it must be unique in the table and hold only letters,
// digits or underscores.
struct MalformedCase {
    const char* name;
    Bytes bytes;
};

class Amf3MalformedInputs : public testing::TestWithParam<MalformedCase> {};

TEST_P(Amf3MalformedInputs, Throws) {
    auto aliases = gameAliases();
    // A std::bad_alloc or std::length_error fails this check as well, so a huge announced count
    // has to be refused before storage is reserved for it.
    EXPECT_THROW(Amf3::decode(GetParam().bytes, aliases), Amf3Error);
}

// In these headers a low bit of 1 means inline data and 0 a reference, with the rest as length or
// index: 0x0B is 5 inline bytes, 0x02 is reference 1. Object headers use more low bits: 0x23 is
// inline object, inline traits, not dynamic, 2 sealed members.
INSTANTIATE_TEST_SUITE_P(
    Table, Amf3MalformedInputs,
    testing::Values(
        MalformedCase{"Empty", {}}, MalformedCase{"TrailingBytes", {0x01, 0x01}}, // null, then more
        MalformedCase{"StringLongerThanData", {0x06, 0x0B, 'h', 'i'}},         // 5 bytes announced, 2 there
        MalformedCase{"HugeStringLength", {0x06, 0xBF, 0xFF, 0xFF, 0xFF}},     // 2^27 bytes announced
        MalformedCase{"HugeArrayCount", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}}, // 2^27 items, none there
        MalformedCase{"HugeIntVector", {0x0D, 0xBF, 0xFF, 0xFF, 0xFF, 0x00}},  // 2^27 * 4 bytes
        MalformedCase{"HugeObjectVector", {0x10, 0xBF, 0xFF, 0xFF, 0xFF, 0x00, 0x01}},
        MalformedCase{"HugeSealedCount", {0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}}, // 2^25 member names
        MalformedCase{"SealedValuesMissing",
                      {0x0A, 0x23, 0x01, 0x03, 'a', 0x03, 'b', 0x04}}, // 2 names, 1 value
        MalformedCase{"BadStringReference", {0x06, 0x02}},             // string 1 of none
        MalformedCase{"BadStringReferenceInKey", {0x0A, 0x0B, 0x01, 0x04, 0x01, 0x01}},
        MalformedCase{"BadObjectReference", {0x0A, 0x02}},                        // object 1 of none
        MalformedCase{"BadArrayReference", {0x09, 0x00}},                         // object 0 of none
        MalformedCase{"ReferenceToALaterObject", {0x09, 0x03, 0x01, 0x09, 0x04}}, // object 2 of 2
        MalformedCase{"BadTraitReference", {0x0A, 0x05}},                         // traits 1 of none
        MalformedCase{"BadVectorReference", {0x10, 0x00}}, MalformedCase{"UnknownMarker", {0x12}},
        MalformedCase{"UnknownMarkerFF", {0xFF}},
        MalformedCase{"UnknownMarkerInsideArray", {0x09, 0x03, 0x01, 0x7E}},
        MalformedCase{"Date", {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
        MalformedCase{"ByteArray", {0x0C, 0x03, 0x00}}, MalformedCase{"Xml", {0x0B, 0x01}},
        MalformedCase{"XmlDocument", {0x07, 0x01}}, MalformedCase{"Dictionary", {0x11, 0x01, 0x00}},
        MalformedCase{"Externalizable", {0x0A, 0x07, 0x03, 'X'}},
        MalformedCase{"UnterminatedDynamicMembers", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x01}},
        MalformedCase{"UnterminatedNamedEntries", {0x09, 0x01, 0x03, 'a', 0x01}},
        MalformedCase{"TruncatedU29", {0x04, 0x81}},
        // An object that refers to itself, then a bad marker: what was read must still be freed.
        MalformedCase{"SelfReferenceThenBadMarker",
                      {0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x11}},
        MalformedCase{"TruncatedDouble", {0x05, 0x3F, 0xF8, 0x00}},
        MalformedCase{"VectorWithoutFixedFlag", {0x0D, 0x01}},
        MalformedCase{"VeryDeepNesting",
                      [] {
                          Bytes b;
                          // Each round opens an array with one item. The closing null makes the
                          // stream well formed, so only its depth of 100000 can be the reason to
                          // refuse it.
                          for (int i = 0; i < 100000; ++i)
                              b.insert(b.end(), {0x09, 0x03, 0x01});
                          b.push_back(0x01);
                          return b;
                      }()},
        MalformedCase{"DeepObjects",
                      [] {
                          Bytes b;
                          b.insert(b.end(), {0x0A, 0x0B, 0x01, 0x03, 'a'}); // {a: ...
                          for (int i = 0; i < 100; ++i)
                              b.insert(b.end(), {0x0A, 0x01, 0x00}); // {a (string 0): ... on traits 0
                          // The stream ends after this null, leaving the member lists of all 101
                          // objects open.
                          b.push_back(0x01);
                          return b;
                      }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Amf3Malformed, StringReferencesCannotExpandAShortStream) {
    // One 60000-byte string and 40000 one-byte references to it would make 2.4 GB of text.
    constexpr std::size_t LENGTH = 60000;
    constexpr std::uint32_t COUNT = 40000;
    Bytes b = {0x09};
    // 40001 items give 80003, which is between 2^14 and 2^21 and so fits the three-byte form:
    // 0x84, 0xF1, 0x03.
    std::uint32_t header = (COUNT + 1) << 1 | 1; // array of COUNT+1 items: three-byte U29
    b.insert(b.end(), {static_cast<std::uint8_t>((header >> 14) | 0x80),
                       static_cast<std::uint8_t>(((header >> 7) & 0x7F) | 0x80),
                       static_cast<std::uint8_t>(header & 0x7F), 0x01});
    // 60000 gives 120001, written as 0x87, 0xA9, 0x41.
    std::uint32_t stringHeader = static_cast<std::uint32_t>(LENGTH << 1 | 1);
    b.insert(b.end(), {0x06, static_cast<std::uint8_t>((stringHeader >> 14) | 0x80),
                       static_cast<std::uint8_t>(((stringHeader >> 7) & 0x7F) | 0x80),
                       static_cast<std::uint8_t>(stringHeader & 0x7F)});
    b.insert(b.end(), LENGTH, 'x');
    for (std::uint32_t i = 0; i < COUNT; ++i)
        b.insert(b.end(), {0x06, 0x00});
    // The stream is well formed and only 140009 bytes long, so the refusal has to come from the
    // total text it would produce.
    EXPECT_THROW(Amf3::decode(b), Amf3Error);

    // The same shape at a modest size is fine.
    Bytes small = {0x09, 0x07, 0x01, 0x06, 0x07, 'a', 'b', 'c', 0x06, 0x00, 0x06, 0x00};
    EXPECT_EQ(Amf3::decode(small), Value::array({"abc", "abc", "abc"}));
}

TEST(Amf3Malformed, ErrorsSayWhereTheyHappened) {
    try {
        Amf3::decode(Bytes{0x09, 0x03, 0x01, 0x7E});
        // FAIL records the failure and returns without throwing, so the handler below does not see
        // it.
        FAIL() << "no error";
    } catch (const Amf3Error& e) {
        // Bytes 0 to 2 are the array marker, its count and the empty name ending the named
        // entries. The reported position is therefore that of the bad marker itself, not the one
        // after it.
        EXPECT_NE(std::string(e.what()).find("unknown marker 0x7E (at byte 3)"), std::string::npos)
            << e.what();
    }
}
