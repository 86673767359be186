#include "AssetTestSupport.h"

#include "framework/media/BasicSound.h"
#include "framework/net/AssetLocation.h"
#include "framework/net/AssetPackage.h"
#include "framework/net/AssetPackageSync.h"
#include "framework/net/SWFLoader.h"
#include "platform/display/MovieClip.h"

#include <pugixml.hpp>

using namespace framework;
using namespace asset_test;

namespace {

// A loader that records what it was asked and completes on a later frame (or at once).
class ScriptedLoader : public AssetLoader {
public:
    explicit ScriptedLoader(bool sync) : _sync(sync) {}
    void load(const std::string& path) override {
        paths.push_back(path);
        if (_sync) {
            dispatchEvent(platform::Event::COMPLETE);
            return;
        }
        AssetLocation::later([this, alive = aliveToken(), gen = ++_generation] {
            if (*alive && gen == _generation)
                dispatchEvent(platform::Event::COMPLETE);
        });
    }
    void close() override {
        ++closes;
        ++_generation;
    }
    std::optional<std::string> text() const override {
        return paths.empty() ? std::nullopt : std::optional(paths[0]);
    }

    std::vector<std::string> paths;
    int closes = 0;

private:
    bool _sync;
    unsigned _generation = 0;
};

// A package that makes scripted loaders and keeps every one it made, in order.
class ScriptedPackage : public AssetPackage {
public:
    explicit ScriptedPackage(bool sync = false) : _sync(sync) {}
    std::vector<std::shared_ptr<ScriptedLoader>> made;

protected:
    std::shared_ptr<AssetLoader> getNewLoader(const std::string&) override {
        made.push_back(std::make_shared<ScriptedLoader>(_sync));
        return made.back();
    }

private:
    bool _sync;
};

class AssetPackageTest : public AssetTest {
protected:
    void watch(AssetPackage& package) {
        package.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    }
    int completes = 0;
};

struct PathRow {
    std::optional<std::string> pack;
    std::string path;
    std::string expected;
};

// The folder rules: null becomes "assets", a missing "/" is added, an empty folder leaves the path.
TEST_F(AssetPackageTest, FolderAndPathMakeTheFilePath) {
    const std::vector<PathRow> rows = {
        {"assets/audio", "ui/UI_Collect.mp3", "assets/audio/ui/UI_Collect.mp3"},
        {std::nullopt, "ui/UI_Collect.mp3", "assets/ui/UI_Collect.mp3"},
        {"", "docs/privacy.html", "docs/privacy.html"},
        {"assets/audio/music/", "Theme_EarlyAmerica", "assets/audio/music/Theme_EarlyAmerica"},
        {"assets/sd/", "screens/Start", "assets/sd/screens/Start"},
    };
    ScriptedPackage package(true);
    for (std::size_t i = 0; i < rows.size(); ++i)
        package.addText("item" + std::to_string(i), rows[i].pack, rows[i].path);
    package.load();
    ASSERT_EQ(package.made.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(package.made[i]->paths, std::vector<std::string>{rows[i].expected}) << i;
}

TEST_F(AssetPackageTest, FirstDeclarationOfAnIdWins) {
    ScriptedPackage package(true);
    package.addSWF("ui", "assets/sd/", "UI");
    package.addSWF("ui", "assets/hd/", "Other");
    package.addAudio("ui", "assets/audio", "x.mp3");
    EXPECT_EQ(package.length(), 1u);
    package.load();
    ASSERT_EQ(package.made.size(), 1u);
    EXPECT_EQ(package.made[0]->paths[0], "assets/sd/UI");
}

TEST_F(AssetPackageTest, EmptyPackageCompletesWithinLoad) {
    AssetPackage package;
    watch(package);
    package.load();
    EXPECT_EQ(completes, 1);
}

// The next loader is made only once the one before has reported "complete".
TEST_F(AssetPackageTest, ItemsLoadStrictlyOneAfterAnother) {
    ScriptedPackage package;
    watch(package);
    package.addText("a", "", "a.txt");
    package.addText("b", "", "b.txt");
    package.addText("c", "", "c.txt");
    package.load();
    EXPECT_EQ(package.made.size(), 1u);
    driver.step();
    EXPECT_EQ(package.made.size(), 2u);
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(package.made.size(), 3u);
    EXPECT_EQ(package.length(), 3u);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(package.length(), 0u);
    EXPECT_EQ(package.getText("b"), std::optional<std::string>("b.txt"));
}

TEST_F(AssetPackageTest, DisposeMidLoadClosesWhatStartedAndNothingCompletes) {
    ScriptedPackage package;
    watch(package);
    package.addText("a", "", "a.txt");
    package.addText("b", "", "b.txt");
    package.addText("c", "", "c.txt");
    package.load();
    driver.step(); // the second is loading now
    ASSERT_EQ(package.made.size(), 2u);
    package.dispose();
    driver.step(5);
    EXPECT_EQ(package.made.size(), 2u);
    EXPECT_EQ(package.made[0]->closes, 1);
    EXPECT_EQ(package.made[1]->closes, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(package.getText("a"));
}

TEST_F(AssetPackageTest, ItemsDeclaredNotDisposableAreNotClosed) {
    ScriptedPackage package(true);
    package.addText("kept", "", "kept.txt", false);
    package.addText("gone", "", "gone.txt");
    package.load();
    package.dispose();
    EXPECT_EQ(package.made[0]->closes, 0);
    EXPECT_EQ(package.made[1]->closes, 1);
}

// A synchronous package with every kind: text, JSON, XML and sound are in before load returns, the
// art package on a later frame; the getters serve by kind, keep serving after "complete", and stop
// after dispose.
TEST_F(AssetPackageTest, GettersServeTheirKindUntilDispose) {
    writeFile(app / "docs/terms.html", "<p>terms</p>");
    writeFile(app / "data/level.json", R"({"rows": 3})");
    writeFile(app / "data/level.xml", "<level rows=\"3\"/>");
    writeFile(app / "assets/sd/screens/Start.art", artPackage());
    writeFile(app / "assets/sd/pic.png", pngBytes(2, 2, 0xff00ff00));
    AssetPackageSync package;
    watch(package);
    package.addText("terms", "docs", "terms.html");
    package.addJSON("level", "data", "level.json");
    package.addXML("layout", "data", "level.xml");
    package.addSWF("start", App::settings().assetPath, "screens/Start");
    package.addBMP("pic", App::settings().assetPath, "pic.png");
    EXPECT_FALSE(package.getText("terms")); // not started yet
    package.load();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(package.getText("terms"), std::optional<std::string>("<p>terms</p>"));
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }));
    EXPECT_EQ(package.length(), 0u);
    EXPECT_EQ(package.bytesTotal(), 0u);

    EXPECT_TRUE(package.getSWF("start"));
    EXPECT_TRUE(package.getBMP("pic"));
    EXPECT_EQ(package.getJSON("level").get("rows").asInt(), 3);
    EXPECT_EQ(package.getXML("layout")->child("level").attribute("rows").as_int(), 3);
    // The wrong kind, or an id no item has, yields nothing.
    EXPECT_FALSE(package.getSWF("terms"));
    EXPECT_FALSE(package.getAudio("start"));
    EXPECT_FALSE(package.getAudio("nothing"));
    EXPECT_FALSE(package.getText("start"));
    EXPECT_FALSE(package.getXML("level"));
    EXPECT_FALSE(package.getBMP("start"));

    // Loading again completes at once; a later declaration loads with it and the earlier stay.
    package.load();
    EXPECT_EQ(completes, 2);
    writeFile(app / "docs/privacy.html", "<p>privacy</p>");
    package.addText("privacy", "docs", "privacy.html");
    package.load();
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(package.getText("privacy"), std::optional<std::string>("<p>privacy</p>"));
    EXPECT_TRUE(package.getSWF("start"));

    auto clip = package.getSWF("start");
    package.dispose();
    EXPECT_FALSE(package.getSWF("start"));
    EXPECT_FALSE(package.getText("terms"));
    EXPECT_TRUE(package.getJSON("level").isUndefined());
}

enum class Family { Async, Sync };
enum class Content { Missing, Empty, Garbage };

struct FailureRow {
    const char* name;
    Family family;
    const char* type;
    Content content;
    const char* logged; // a fragment of the line that tells the failure
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
};

class LoadFailure : public AssetPackageTest, public ::testing::WithParamInterface<FailureRow> {};

// Whatever goes wrong with an item, one line says so and the package still completes, the item
// without content, so no screen waits for ever.
TEST_P(LoadFailure, IsLoggedAndThePackageCompletes) {
    const auto& row = GetParam();
    const std::string file = std::string("assets/sd/item") + (std::string(row.type) == "swf" ? ".art" : "");
    if (row.content == Content::Empty)
        writeFile(app / file, "");
    if (row.content == Content::Garbage)
        writeFile(app / file, "\x01\x02 not what it claims");
    std::unique_ptr<AssetPackage> package =
        row.family == Family::Sync ? std::make_unique<AssetPackageSync>() : std::make_unique<AssetPackage>();
    watch(*package);
    writeFile(app / "assets/sd/after.txt", "after");
    package->addItem("item", row.type, "assets/sd", "item");
    package->addText("after", "assets/sd", "after.txt");
    package->load();
    ASSERT_TRUE(stepUntil([&] { return completes > 0; }, 10));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.contains(row.logged)) << row.name;
    EXPECT_FALSE(package->getSWF("item"));
    EXPECT_FALSE(package->getBMP("item"));
    EXPECT_FALSE(package->getXML("item"));
    EXPECT_FALSE(package->getText("item"));
    EXPECT_TRUE(package->getJSON("item").isUndefined());
    if (auto sound = package->getAudio("item")) {
        EXPECT_EQ(sound->length(), 0);
    }
    EXPECT_EQ(package->getText("after"), std::optional<std::string>("after"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailure,
    ::testing::Values(
        FailureRow{"AsyncArtMissing", Family::Async, "swf", Content::Missing, "LOAD FAILED :( - "},
        FailureRow{"AsyncArtMalformed", Family::Async, "swf", Content::Garbage, "LOAD FAILED :( - "},
        FailureRow{"AsyncImageMissing", Family::Async, "bmp", Content::Missing, "LOAD FAILED :( - "},
        FailureRow{"AsyncSoundMissing", Family::Async, "audio", Content::Missing, "SOUND LOAD FAILED item"},
        FailureRow{"AsyncSoundGarbage", Family::Async, "audio", Content::Garbage, "SOUND LOAD FAILED item"},
        FailureRow{"AsyncTextMissing", Family::Async, "text", Content::Missing, "assets/sd/item"},
        FailureRow{"AsyncJsonMissing", Family::Async, "json", Content::Missing, "assets/sd/item"},
        FailureRow{"AsyncXmlMissing", Family::Async, "xml", Content::Missing, "assets/sd/item"},
        FailureRow{"SyncSoundMissing", Family::Sync, "audio", Content::Missing,
                   "File Not Found: assets/sd/item"},
        FailureRow{"SyncSoundGarbage", Family::Sync, "audio", Content::Garbage, "assets/sd/item"},
        FailureRow{"SyncArtEmpty", Family::Sync, "swf", Content::Empty, "OOPSADAISY assets/sd/item"},
        FailureRow{"SyncArtMalformed", Family::Sync, "swf", Content::Garbage, "LOAD FAILED :( - "},
        FailureRow{"SyncArtMissing", Family::Sync, "swf", Content::Missing, "File Not Found: assets/sd/item"},
        FailureRow{"SyncTextMissing", Family::Sync, "text", Content::Missing,
                   "File Not Found: assets/sd/item"},
        FailureRow{"SyncJsonMalformed", Family::Sync, "json", Content::Garbage, "assets/sd/item"},
        FailureRow{"SyncXmlEmpty", Family::Sync, "xml", Content::Empty, "assets/sd/item"},
        FailureRow{"SyncImageEmpty", Family::Sync, "bmp", Content::Empty, "LOAD FAILED :( - "},
        FailureRow{"UnknownKind", Family::Async, "video", Content::Missing, "unknown kind 'video'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
