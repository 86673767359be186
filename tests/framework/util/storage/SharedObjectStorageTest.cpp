#include "framework/util/storage/StorageTestSupport.h"

#include "framework/util/storage/SharedObjectStorage.h"

using namespace framework;
using namespace storage_test;

namespace {

class SharedObjectStorageTest : public StorageTest {
protected:
    // What a later run reads back from the disk.
    static Value stored(const std::string& key, const std::string& name = "") {
        SharedObjectStorage next;
        if (!name.empty())
            next.setBasePath(name);
        return next.load(key);
    }

    SharedObjectStorage store;
};

// A save is on the disk when it returns, in one file of the store, typed vectors included; the
// callbacks get the key (and a load's the record).
TEST_F(SharedObjectStorageTest, SaveIsOnDiskWhenItReturns) {
    std::vector<std::string> calls;
    EXPECT_TRUE(
        store.save("preferences", preferences(), [&](const std::string& key) { calls.push_back(key); }));
    EXPECT_TRUE(store.save("progress", progress()));
    EXPECT_TRUE(fs::is_regular_file(storage / "local.sol"));
    const Value again = stored("preferences");
    EXPECT_EQ(again, preferences());
    EXPECT_EQ(again.get("versions").at(0).className(), "VersionData");

    Value viaCallback;
    EXPECT_EQ(store.load("progress",
                         [&](const std::string& key, const Value& record) {
                             calls.push_back(key);
                             viaCallback = record;
                         }),
              progress());
    EXPECT_EQ(viaCallback, progress());
    EXPECT_TRUE(store.load("missing").isNull());
    EXPECT_EQ(calls, (std::vector<std::string>{"preferences", "progress"}));
}

// An erase changes the store at once but reaches the disk only with the next save or flush.
TEST_F(SharedObjectStorageTest, EraseReachesTheDiskWithTheNextSaveOrFlush) {
    store.save("progress", progress());
    store.save("preferences", preferences());
    std::optional<std::string> erased;
    EXPECT_TRUE(store.erase("progress", [&](const std::optional<std::string>& key) { erased = key; }));
    EXPECT_EQ(erased, std::optional<std::string>("progress"));
    EXPECT_TRUE(store.load("progress").isNull());
    EXPECT_EQ(stored("progress"), progress());
    store.flush();
    EXPECT_TRUE(stored("progress").isNull());

    EXPECT_TRUE(store.erase());
    EXPECT_TRUE(store.erase("never saved")); // the store reports no failures
    EXPECT_EQ(stored("preferences"), preferences());
    store.save("warDrum", Value::object({{"highscore", 12}}));
    EXPECT_TRUE(stored("preferences").isNull());
    EXPECT_EQ(stored("warDrum").get("highscore").asInt(), 12);
}

// The store keeps its own copies: changing a record after saving it, or after loading it, changes
// nothing stored.
TEST_F(SharedObjectStorageTest, RecordsAreCopiedInAndOut) {
    Value record = progress();
    store.save("progress", record);
    record.get("facts").arrayData()->items.push_back(Value("changed"));
    Value loaded = store.load("progress");
    loaded.set("facts", Value());
    EXPECT_EQ(store.load("progress"), progress());
}

// Each name is a store of its own; a name that is not a plain file name is refused and logged.
TEST_F(SharedObjectStorageTest, NamedStoresAreSeparate) {
    store.setBasePath("profile");
    store.save("progress", progress());
    EXPECT_TRUE(fs::is_regular_file(storage / "profile.sol"));
    EXPECT_TRUE(stored("progress").isNull());
    EXPECT_EQ(stored("progress", "profile"), progress());
    for (const char* refused : {"", "../profile", "a/b", ".hidden"}) {
        store.setBasePath(refused);
        EXPECT_EQ(store.name(), "profile") << refused;
    }
    EXPECT_EQ(log.count("[SharedObjectStorage] refused the store name"), 4u);
}

// A store file that does not decode is logged and kept aside, and the store starts empty.
TEST_F(SharedObjectStorageTest, DamagedStoreIsKeptAsideAndStartsEmpty) {
    writeBytes(storage / "local.sol", {0x0a, 0x0b, 0x01, 0x03});
    EXPECT_TRUE(store.load("progress").isNull());
    EXPECT_EQ(linesOf("[SharedObjectStorage] ").size(), 1u);
    EXPECT_TRUE(fs::exists(storage / "local.sol.bad"));
    EXPECT_TRUE(store.save("progress", progress()));
    EXPECT_EQ(stored("progress"), progress());
    EXPECT_EQ(bytesOf(storage / "local.sol.bad"), (std::vector<std::uint8_t>{0x0a, 0x0b, 0x01, 0x03}));
}

} // namespace
