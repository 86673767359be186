#include "framework/util/storage/StorageTestSupport.h"

#include "framework/util/storage/FileStorage.h"
#include "platform/fs/Amf3.h"
#include "platform/fs/AtomicFile.h"

using namespace framework;
using namespace storage_test;

namespace {

constexpr const char* PREFIX = "[FileStorage] ";

class FileStorageTest : public StorageTest {
protected:
    fs::path recordFile(const std::string& key) const { return storage / "records" / key; }

    FileStorage storageOf;
};

struct RecordRow {
    const char* key;
    Value (*make)();
    friend void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.key; }
};

class RecordRoundTrip : public FileStorageTest, public ::testing::WithParamInterface<RecordRow> {};

// Each record is one file named as its key in the records' folder, holding exactly one AMF3 value,
// and reads back with the same fields and values, in this run and the next.
TEST_P(RecordRoundTrip, SavedRecordLoadsTheSame) {
    const auto& row = GetParam();
    const Value record = row.make();
    ASSERT_TRUE(storageOf.save(row.key, record));
    ASSERT_TRUE(fs::is_regular_file(recordFile(row.key)));
    EXPECT_EQ(platform::Amf3::decode(bytesOf(recordFile(row.key))), record);
    EXPECT_EQ(storageOf.load(row.key), record);
    EXPECT_EQ(FileStorage().load(row.key), record);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTrip,
    ::testing::Values(RecordRow{"preferences", &preferences}, RecordRow{"progress", &progress},
                      RecordRow{"warDrum",
                                [] {
                                    return Value::object({{"highscore", 1234}});
                                }},
                      RecordRow{"panForGold",
                                [] {
                                    return Value::object({{"score", 7.5}, {"highscore", 1e12}});
                                }}),
    [](const auto& info) { return std::string(info.param.key); });

// A typed vector of aliased version records keeps its element class and each record its class; a
// class without an alias comes back as a plain object with the same fields.
TEST_F(FileStorageTest, ClassesSurviveOnlyWithARegisteredAlias) {
    Value record = preferences();
    record.set("stranger", Value::typedObject("Stranger", {{"a", 1}}));
    ASSERT_TRUE(storageOf.save("preferences", record));
    const Value loaded = storageOf.load("preferences");
    const auto* versions = loaded.get("versions").arrayData();
    ASSERT_TRUE(versions);
    EXPECT_TRUE(versions->isVector);
    EXPECT_EQ(versions->elementClass, "VersionData");
    ASSERT_EQ(versions->items.size(), 2u);
    for (const auto& version : versions->items)
        EXPECT_EQ(version.className(), "VersionData");
    EXPECT_EQ(versions->items[1].get("interactions").asInt(), 3);
    EXPECT_EQ(loaded.get("stranger").className(), "");
    EXPECT_EQ(loaded.get("stranger").get("a").asInt(), 1);
}

// No record is no error: loads give null, erases false, and the callbacks still come, at once.
TEST_F(FileStorageTest, MissingRecordsLoadAsNullAndEraseAsFalse) {
    EXPECT_TRUE(storageOf.load("progress").isNull());
    std::vector<std::string> calls;
    const Value result = storageOf.load("progress", [&](const std::string& key, const Value& record) {
        EXPECT_TRUE(record.isNull());
        calls.push_back(key);
    });
    EXPECT_TRUE(result.isNull());
    EXPECT_EQ(calls, std::vector<std::string>{"progress"});

    fs::create_directories(recordFile("folder"));
    EXPECT_TRUE(storageOf.load("folder").isNull());

    EXPECT_FALSE(storageOf.erase("missing"));
    std::optional<std::string> erased;
    EXPECT_FALSE(storageOf.erase("missing", [&](const std::optional<std::string>& key) { erased = key; }));
    EXPECT_EQ(erased, std::optional<std::string>("missing"));
    EXPECT_TRUE(linesOf(PREFIX).empty());
}

// Erasing one key removes that record; erasing without a key removes the records' folder with every
// record, never the storage folder or anything else in it.
TEST_F(FileStorageTest, EraseStaysInsideTheRecords) {
    ASSERT_TRUE(storageOf.save("progress", progress()));
    ASSERT_TRUE(storageOf.save("preferences", preferences()));
    writeBytes(storage / "analytics.log", {'x'});
    EXPECT_TRUE(storageOf.erase("progress"));
    EXPECT_TRUE(storageOf.load("progress").isNull());
    EXPECT_FALSE(storageOf.load("preferences").isNull());

    EXPECT_TRUE(storageOf.erase());
    EXPECT_FALSE(fs::exists(storage / "records"));
    EXPECT_TRUE(fs::exists(storage / "analytics.log"));
    EXPECT_TRUE(storageOf.load("preferences").isNull());
    EXPECT_FALSE(storageOf.erase(""));
    ASSERT_TRUE(storageOf.save("progress", progress())); // the folder comes back with the next save
}

// The forms with a callback finish on a later frame: a save calls back once its file is written and
// closed, a load hands over the record, and two operations on one key each get their own callback.
TEST_F(FileStorageTest, CallbackFormsReportOnALaterFrame) {
    std::vector<std::string> saved;
    auto onSaved = [&](const std::string& key) {
        EXPECT_EQ(platform::Amf3::decode(bytesOf(recordFile(key))).get("facts").size(), 1u);
        saved.push_back(key);
    };
    EXPECT_TRUE(storageOf.save("progress", progress(), onSaved));
    EXPECT_TRUE(storageOf.save("progress", progress(), onSaved));
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(storageOf.pendingRequests(), 2u);
    ASSERT_TRUE(driver.stepUntil([&] { return saved.size() == 2; }, 5));
    EXPECT_EQ(storageOf.pendingRequests(), 0u);

    Value loaded;
    std::size_t pendingInCallback = 99;
    const Value started = storageOf.load("progress", [&](const std::string&, const Value& record) {
        pendingInCallback = storageOf.pendingRequests();
        loaded = record;
    });
    EXPECT_EQ(started, Value(true));
    ASSERT_TRUE(driver.stepUntil([&] { return !loaded.isUndefined(); }, 5));
    EXPECT_EQ(loaded, progress());
    EXPECT_EQ(pendingInCallback, 0u); // the request is gone before its callback runs

    std::optional<std::string> erased;
    EXPECT_TRUE(storageOf.erase("progress", [&](const std::optional<std::string>& key) { erased = key; }));
    EXPECT_TRUE(fs::exists(recordFile("progress")));
    ASSERT_TRUE(driver.stepUntil([&] { return erased.has_value(); }, 5));
    EXPECT_EQ(*erased, "progress");
    EXPECT_FALSE(fs::exists(recordFile("progress")));
}

enum class Damage { Empty, Truncated, Garbage, TrailingBytes };

struct DamageRow {
    const char* name;
    Damage damage;
    bool withCallback;
    friend void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }
};

class DamagedRecord : public FileStorageTest, public ::testing::WithParamInterface<DamageRow> {};

// A record that does not decode is logged once, kept aside as "<key>.bad" with its bytes, and loads
// as absent; the next save writes a fresh record and never touches the one kept aside.
TEST_P(DamagedRecord, IsKeptAsideAndLoadsAsAbsent) {
    const auto& row = GetParam();
    std::vector<std::uint8_t> bytes = platform::Amf3::encode(progress());
    switch (row.damage) {
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::Garbage:
        bytes = {0xff, 0x13, 0x37, 'n', 'o', 't', ' ', 'a', 'm', 'f'};
        break;
    case Damage::TrailingBytes:
        bytes.push_back(0x01);
        break;
    }
    writeBytes(recordFile("progress"), bytes);

    Value loaded;
    if (row.withCallback) {
        EXPECT_EQ(storageOf.load("progress", [&](const std::string&, const Value& r) { loaded = r; }),
                  Value(true));
        ASSERT_TRUE(driver.stepUntil([&] { return !loaded.isUndefined(); }, 5));
    } else {
        loaded = storageOf.load("progress");
    }
    EXPECT_TRUE(loaded.isNull());
    const auto lines = linesOf(PREFIX);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'progress.bad'"), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(recordFile("progress")));
    EXPECT_EQ(bytesOf(recordFile("progress.bad")), bytes);

    EXPECT_TRUE(storageOf.load("progress").isNull());
    EXPECT_EQ(linesOf(PREFIX).size(), 1u); // nothing more to say about a record that is gone
    ASSERT_TRUE(storageOf.save("progress", progress()));
    EXPECT_EQ(storageOf.load("progress"), progress());
    EXPECT_EQ(bytesOf(recordFile("progress.bad")), bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRecord,
                         ::testing::Values(DamageRow{"Empty", Damage::Empty, false},
                                           DamageRow{"Truncated", Damage::Truncated, false},
                                           DamageRow{"Garbage", Damage::Garbage, false},
                                           DamageRow{"TrailingBytes", Damage::TrailingBytes, false},
                                           DamageRow{"TruncatedWithCallback", Damage::Truncated, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second damaged copy of a record is kept beside the first, never over it, and each line names
// the copy it made.
TEST_F(FileStorageTest, TwoDamagedCopiesAreBothKept) {
    const std::vector<std::uint8_t> first = {0xff, 0x01};
    const std::vector<std::uint8_t> second = {0xfe, 0x02, 0x03};
    writeBytes(recordFile("progress"), first);
    EXPECT_TRUE(storageOf.load("progress").isNull());
    writeBytes(recordFile("progress"), second);
    EXPECT_TRUE(storageOf.load("progress").isNull());
    // A record that decodes but that its reader finds damaged goes the same way.
    ASSERT_TRUE(storageOf.save("progress", Value("a text")));
    storageOf.setAside("progress", "the record holds a text where an object is stored");

    EXPECT_EQ(bytesOf(recordFile("progress.bad")), first);
    EXPECT_EQ(bytesOf(recordFile("progress.2.bad")), second);
    EXPECT_EQ(platform::Amf3::decode(bytesOf(recordFile("progress.3.bad"))), Value("a text"));
    EXPECT_FALSE(fs::exists(recordFile("progress")));
    const auto lines = linesOf(PREFIX);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("kept aside as 'progress.bad'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("kept aside as 'progress.2.bad'"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "[FileStorage] the record holds a text where an object is stored (record 'progress', "
                        "kept aside as 'progress.3.bad')");
}

// A save cut short leaves at most its temporary file beside the record: the last saved record still
// loads, and the next save replaces both cleanly. A save that fails keeps the old record.
TEST_F(FileStorageTest, InterruptedOrFailedSaveKeepsTheLastRecord) {
    ASSERT_TRUE(storageOf.save("progress", progress()));
    const auto full = platform::Amf3::encode(Value::object({{"facts", strings({"a", "b", "c"})}}));
    const fs::path temporary = platform::AtomicFile::temporaryFor(recordFile("progress"));
    writeBytes(temporary, {full.begin(), full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2)});
    EXPECT_EQ(storageOf.load("progress"), progress());

    const Value next = Value::object({{"facts", strings({"bowAndArrow", "warDrum"})}});
    ASSERT_TRUE(storageOf.save("progress", next));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(storageOf.load("progress"), next);

    // Nested past what the codec writes: refused before any file is touched.
    Value deep = Value::object();
    Value* inner = &deep;
    for (int i = 0; i <= platform::Amf3::MAX_DEPTH; ++i)
        inner = &inner->set("next", Value::object());
    EXPECT_FALSE(storageOf.save("progress", deep));
    EXPECT_EQ(storageOf.load("progress"), next);
    EXPECT_FALSE(fs::exists(temporary));
    const auto lines = linesOf(PREFIX);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'progress' not saved"), std::string::npos) << lines[0];
}

// Saves the files layer cannot carry out report false with a "[FileStorage] " line: a record whose
// place is taken by a folder, an empty key, records moved into the read-only application folder.
TEST_F(FileStorageTest, RefusedSavesReportFalseWithALogLine) {
    fs::create_directories(recordFile("warDrum"));
    EXPECT_FALSE(storageOf.save("warDrum", Value::object({{"highscore", 3}})));
    EXPECT_TRUE(fs::is_directory(recordFile("warDrum")));
    EXPECT_FALSE(storageOf.save("", progress()));

    EXPECT_TRUE(storageOf.appStorage());
    storageOf.setAppStorage(false);
    EXPECT_FALSE(storageOf.appStorage());
    EXPECT_EQ(storageOf.baseFile(), app.path() / "records");
    EXPECT_FALSE(storageOf.save("progress", progress()));
    EXPECT_FALSE(fs::exists(app / "records"));
    EXPECT_EQ(linesOf(PREFIX).size(), 3u);
}

// The records' folder can be renamed, inside the storage folder only.
TEST_F(FileStorageTest, BasePathNamesAFolderInsideTheStorageFolder) {
    storageOf.setBasePath("saves");
    ASSERT_TRUE(storageOf.save("progress", progress()));
    EXPECT_TRUE(fs::is_regular_file(storage / "saves/progress"));
    EXPECT_EQ(storageOf.baseFile(), storage.path() / "saves");
    for (const char* refused : {"", "../outside", "/etc"}) {
        storageOf.setBasePath(refused);
        EXPECT_EQ(storageOf.baseFile(), storage.path() / "saves") << refused;
    }
    EXPECT_EQ(linesOf(PREFIX).size(), 3u);
    EXPECT_TRUE(storageOf.load("../saves/progress").isNull());
}

} // namespace
