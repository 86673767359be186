#include "AssetTestSupport.h"

#include "framework/net/AssetLocation.h"
#include "framework/net/BMPLoader.h"
#include "framework/net/BMPSyncLoader.h"
#include "framework/net/IOErrorEvent.h"
#include "framework/net/JSONLoader.h"
#include "framework/net/JSONSyncLoader.h"
#include "framework/net/SWFLoader.h"
#include "framework/net/SWFSyncLoader.h"
#include "framework/net/TextLoader.h"
#include "framework/net/TextSyncLoader.h"
#include "framework/net/XMLLoader.h"
#include "framework/net/XMLSyncLoader.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

#include <pugixml.hpp>

using namespace framework;
using namespace asset_test;

namespace {

class AssetLoaderTest : public AssetTest {
protected:
    // Counts the loader's "complete" and "ioError" events.
    void watch(platform::EventDispatcher& loader) {
        loader.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        loader.addEventListener(IOErrorEvent::IO_ERROR, [this](platform::Event&) { ++ioErrors; });
    }
    int completes = 0;
    int ioErrors = 0;
};

// The URL the asynchronous family requests: redirected into the expansion mount on Android only,
// and only when the resolver gives a path.
TEST_F(AssetLoaderTest, AsynchronousUrlFollowsTheExpansionRedirectOnAndroidOnly) {
    EXPECT_EQ(AssetLocation::url("assets/hd/UI.art"), "assets/hd/UI.art");

    onAndroid();
    EXPECT_EQ(AssetLocation::url("assets/hd/UI.art"),
              "file://" + (mount.path() / "assets/hd/UI.art").string());

    App::reset();
    App::settings().os = "android";
    App::init("store", nullptr, nullptr, {}, [](const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(AssetLocation::url("assets/hd/UI.art"), "assets/hd/UI.art");
    App::reset();
    App::settings().os = "android";
    EXPECT_EQ(AssetLocation::url("assets/hd/UI.art"), "assets/hd/UI.art"); // no resolver at all
}

// An art package named without its extension is looked for with it; on Android the package comes
// from the mount, not from the application folder.
TEST_F(AssetLoaderTest, ArtLoadOnAndroidReadsTheMountAndAddsTheExtension) {
    writeFile(app / "assets/hd/UI.art", artPackage(1));
    writeFile(mount / "assets/hd/UI.art", artPackage(4));
    onAndroid();
    auto loader = std::make_shared<SWFLoader>();
    watch(*loader);
    loader->load("assets/hd/UI");
    EXPECT_EQ(loader->url(), "file://" + (mount.path() / "assets/hd/UI.art").string());
    EXPECT_EQ(completes, 0); // never inside load
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    ASSERT_TRUE(loader->clip());
    EXPECT_EQ(loader->clip()->totalFrames(), 4);
}

struct SearchRow {
    const char* name;
    bool inApp, inStorage, inMount, android;
    const char* expected; // the content read, or null when nothing is found
    friend void PrintTo(const SearchRow& row, std::ostream* os) { *os << row.name; }
};

class SyncSearch : public AssetLoaderTest, public ::testing::WithParamInterface<SearchRow> {};

// Application folder, then storage folder, then (on Android only) the expansion file.
TEST_P(SyncSearch, FirstPlaceThatHoldsTheFileWins) {
    const auto& row = GetParam();
    const std::string path = "docs/terms.html";
    if (row.inApp)
        writeFile(app / path, "app");
    if (row.inStorage)
        writeFile(storage / path, "storage");
    if (row.inMount)
        writeFile(mount / path, "mount");
    if (row.android)
        onAndroid();
    auto loader = std::make_shared<TextSyncLoader>();
    watch(*loader);
    if (!row.expected) {
        try {
            loader->load(path);
            FAIL() << "no error thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "File Not Found: " + path);
        }
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(loader->text());
        return;
    }
    loader->load(path);
    EXPECT_EQ(completes, 1); // before load returned
    EXPECT_EQ(loader->text(), std::optional<std::string>(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SyncSearch,
    ::testing::Values(SearchRow{"AppOnly", true, false, false, false, "app"},
                      SearchRow{"StorageOnly", false, true, false, false, "storage"},
                      SearchRow{"AppBeforeStorage", true, true, true, true, "app"},
                      SearchRow{"StorageBeforeMount", false, true, true, true, "storage"},
                      SearchRow{"MountOnAndroid", false, false, true, true, "mount"},
                      SearchRow{"MountIgnoredElsewhere", false, false, true, false, nullptr},
                      SearchRow{"Nowhere", false, false, false, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Every synchronous loader throws the same error, with the path it was given, and dispatches nothing.
TEST_F(AssetLoaderTest, EverySynchronousLoaderThrowsFileNotFoundWithThePath) {
    std::vector<std::shared_ptr<AssetLoader>> loaders{
        std::make_shared<SWFSyncLoader>(), std::make_shared<BMPSyncLoader>(),
        std::make_shared<XMLSyncLoader>(), std::make_shared<JSONSyncLoader>(),
        std::make_shared<TextSyncLoader>()};
    for (auto& loader : loaders) {
        watch(*loader);
        try {
            loader->load("screens/Missing");
            ADD_FAILURE() << "no error thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "File Not Found: screens/Missing");
        }
    }
    driver.step(3);
    EXPECT_EQ(completes, 0);
}

// A synchronous art load reads now but completes only once the decoder has run, after load returned.
TEST_F(AssetLoaderTest, SynchronousArtCompletesAfterLoadReturns) {
    writeFile(app / "screens/Start.art",
              artPackage(2, R"(, "children": [{"name": "eye", "symbol": "Eye"}])",
                         R"(, "Eye": {"type": "clip", "frames": 4}, "Badge": {"type": "clip", "frames": 2})",
                         R"(["Badge"])"));
    auto loader = std::make_shared<SWFSyncLoader>();
    watch(*loader);
    loader->load("screens/Start");
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(loader->swf());
    driver.step();
    EXPECT_EQ(completes, 1);
    auto root = loader->clip();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->isPlaying());
    auto eye = root->getChildAs<platform::MovieClip>("eye");
    ASSERT_TRUE(eye);
    EXPECT_FALSE(eye->isPlaying());
    // The package's exports are creatable by name until the loader is closed.
    EXPECT_TRUE(platform::SymbolLibrary::createClip("Badge"));
    EXPECT_GT(loader->bytesTotal(), 1u);
    loader->close();
    EXPECT_FALSE(loader->swf());
    EXPECT_FALSE(platform::SymbolLibrary::has("Badge"));
    EXPECT_EQ(driver.loop().application().memoryReclaimRequests(), 1);
    loader->close(); // again: nothing more happens
}

// A missing or malformed art package (or image) logs the failure line and completes without content.
TEST_F(AssetLoaderTest, AsynchronousArtFailureLogsCompletesAndYieldsNull) {
    writeFile(app / "bad.art", "{\"format\": \"something else\"}");
    for (const char* path : {"challenges/Missing", "bad"}) {
        log.clear();
        completes = 0;
        auto loader = std::make_shared<SWFLoader>();
        watch(*loader);
        loader->load(path);
        ASSERT_TRUE(stepUntil([&] { return completes > 0; })) << path;
        EXPECT_FALSE(loader->swf());
        const std::string url = std::string(path) + ".art";
        const std::string code = std::string(path) == "bad" ? "2124" : "2035";
        EXPECT_TRUE(log.contains("\r\r LOAD FAILED :( -  " + url + " \r " + code + " ")) << path;
        EXPECT_TRUE(log.lines().back().ends_with(" \r\r\r"));
        driver.step(2);
        EXPECT_EQ(completes, 1);
    }
}

// Closing a load under way: nothing completes, nothing is held.
TEST_F(AssetLoaderTest, CloseDuringAnAsynchronousLoadStopsIt) {
    writeFile(app / "UI.art", artPackage());
    auto art = std::make_shared<SWFLoader>();
    auto text = std::make_shared<TextLoader>();
    writeFile(app / "notes.csv", "a,b");
    watch(*art);
    watch(*text);
    art->load("UI");
    text->load("notes.csv");
    EXPECT_TRUE(art->loading());
    art->close();
    text->close();
    driver.step(3);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(art->swf());
    EXPECT_FALSE(text->text());
}

// An empty art file found by the synchronous loader is logged and completes without content.
TEST_F(AssetLoaderTest, EmptySynchronousArtLogsOopsadaisyAndCompletes) {
    writeFile(app / "screens/Empty.art", "");
    auto loader = std::make_shared<SWFSyncLoader>();
    watch(*loader);
    loader->load("screens/Empty");
    EXPECT_TRUE(log.contains("OOPSADAISY screens/Empty"));
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(loader->swf());
    EXPECT_FALSE(log.contains("LOAD FAILED"));
}

// The text of a data loader survives close; a failed fetch reports its I/O error, is logged, and
// still completes without text.
TEST_F(AssetLoaderTest, DataLoaderKeepsItsTextAfterCloseAndCompletesAfterAnIOError) {
    writeFile(app / "assets/audio/challenges/WarDrumNoteData.csv", "0, 0, Header, 1, 2, 480\n");
    auto loader = std::make_shared<TextLoader>();
    watch(*loader);
    loader->load("assets/audio/challenges/WarDrumNoteData.csv");
    EXPECT_FALSE(loader->text());
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    loader->close();
    EXPECT_EQ(loader->text(), std::optional<std::string>("0, 0, Header, 1, 2, 480\n"));

    auto missing = std::make_shared<TextLoader>();
    int order = 0, errorAt = 0, completeAt = 0;
    missing->addEventListener(IOErrorEvent::IO_ERROR, [&](platform::Event& e) {
        errorAt = ++order;
        auto* io = dynamic_cast<IOErrorEvent*>(&e);
        ASSERT_TRUE(io);
        EXPECT_EQ(io->errorID, BasicDataLoader::ERROR_NOT_FOUND);
    });
    missing->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { completeAt = ++order; });
    missing->load("docs/missing.html");
    ASSERT_TRUE(stepUntil([&] { return completeAt > 0; }));
    EXPECT_EQ(errorAt, 1);
    EXPECT_EQ(completeAt, 2);
    EXPECT_FALSE(missing->text());
    EXPECT_TRUE(log.contains("docs/missing.html"));
}

// JSON keeps field order and integer kinds; the asynchronous loader parses anew at every read, and
// a malformed or hostile document yields nothing (logged) instead of throwing out of the read.
TEST_F(AssetLoaderTest, JsonIsParsedIntoValues) {
    writeFile(app / "data.json", R"({"z": 1, "a": [1.5, "two", null, true], "big": 5000000000})");
    auto loader = std::make_shared<JSONLoader>();
    watch(*loader);
    loader->load("data.json");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    auto first = loader->json();
    EXPECT_EQ(first.keys(), (std::vector<std::string>{"z", "a", "big"}));
    EXPECT_TRUE(first.get("z").isInt());
    EXPECT_TRUE(first.get("big").isDouble());
    EXPECT_EQ(first.get("a").at(1).asString(), "two");
    EXPECT_TRUE(first.get("a").at(2).isNull());
    auto second = loader->json();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.objectData(), second.objectData()); // a new value at every read

    EXPECT_THROW(JSONLoader::parse("{\"a\": "), std::runtime_error);
    EXPECT_THROW(JSONLoader::parse(std::string(100000, '[')), std::runtime_error);

    writeFile(app / "broken.json", "{nope");
    auto broken = std::make_shared<JSONLoader>();
    watch(*broken);
    broken->load("broken.json");
    ASSERT_TRUE(stepUntil([&] { return completes > 1; }));
    EXPECT_TRUE(broken->json().isUndefined());
    EXPECT_TRUE(log.contains("[JSONLoader] broken.json"));

    writeFile(app / "broken.json", "[1, 2");
    auto sync = std::make_shared<JSONSyncLoader>();
    EXPECT_THROW(sync->load("broken.json"), std::runtime_error);
}

TEST_F(AssetLoaderTest, XmlIsParsedAnewAtEveryAsynchronousRead) {
    writeFile(app / "layout.xml", "<layout><item id=\"a\"/></layout>");
    auto loader = std::make_shared<XMLLoader>();
    watch(*loader);
    loader->load("layout.xml");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    auto first = loader->xml();
    auto second = loader->xml();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->child("layout").child("item").attribute("id").value(), "a");

    auto sync = std::make_shared<XMLSyncLoader>();
    sync->load("layout.xml");
    EXPECT_EQ(sync->xml(), sync->xml()); // parsed once
    writeFile(app / "broken.xml", "<layout><item></layout>");
    EXPECT_THROW(sync->load("broken.xml"), std::runtime_error);
}

TEST_F(AssetLoaderTest, ImagesDecodeFromPng) {
    writeFile(app / "pictures/red.png", pngBytes(3, 2, 0xffff0000));
    auto loader = std::make_shared<BMPLoader>();
    watch(*loader);
    loader->load("pictures/red.png");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    auto bitmap = loader->bmp();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 3);
    EXPECT_EQ(bitmap->height(), 2);
    EXPECT_EQ(bitmap->getPixel32(2, 1), 0xffff0000u);
    loader->close();
    EXPECT_FALSE(loader->bmp());

    // An empty file goes to the decoder as it is, and is a failed load there.
    writeFile(app / "pictures/empty.png", "");
    auto sync = std::make_shared<BMPSyncLoader>();
    watch(*sync);
    sync->load("pictures/empty.png");
    EXPECT_EQ(completes, 1);
    driver.step();
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(sync->bmp());
    EXPECT_TRUE(log.contains("LOAD FAILED :( -  pictures/empty.png"));

    // A header that claims a huge picture is refused before anything is decoded.
    std::string huge = pngBytes(1, 1, 0xff000000);
    huge[16] = huge[17] = huge[20] = huge[21] = 0x7f;
    std::string error;
    EXPECT_FALSE(
        BMPLoader::decodePng({reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()}, error));
    EXPECT_NE(error.find("too large"), std::string::npos);
}

// A path that could leave its folder is never read, in either family.
TEST_F(AssetLoaderTest, PathsThatLeaveTheirFolderAreRefused) {
    writeFile(storage / "secret.txt", "secret");
    auto sync = std::make_shared<TextSyncLoader>();
    EXPECT_THROW(sync->load("../" + storage.path().filename().string() + "/secret.txt"), std::runtime_error);
    auto async = std::make_shared<TextLoader>();
    watch(*async);
    async->load("../" + storage.path().filename().string() + "/secret.txt");
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    EXPECT_FALSE(async->text());
}

} // namespace
