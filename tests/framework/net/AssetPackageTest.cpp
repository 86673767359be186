#include "AssetTestSupport.h"

#include "framework/media/BasicSound.h"
#include "framework/media/BasicSyncSound.h"
#include "framework/net/AssetLocation.h"
#include "framework/net/AssetPackage.h"
#include "framework/net/AssetPackageSync.h"
#include "framework/net/BMPSyncLoader.h"
#include "framework/net/JSONSyncLoader.h"
#include "framework/net/SWFSyncLoader.h"
#include "framework/net/TextSyncLoader.h"
#include "framework/net/XMLSyncLoader.h"
#include "platform/display/MovieClip.h"

#include <pugixml.hpp>

#include <typeindex>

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

struct KindRow {
    const char* constant;
    const char* value;
    std::type_index asyncLoader;
    std::type_index syncLoader;
};

// Each kind is a text constant, and each package class makes its own family's loader for it.
TEST_F(AssetPackageTest, EachKindGetsTheLoaderOfItsFamily) {
    const KindRow rows[] = {
        {AssetPackage::TYPE_SWF, "swf", typeid(SWFLoader), typeid(SWFSyncLoader)},
        {AssetPackage::TYPE_AUDIO, "audio", typeid(BasicSound), typeid(BasicSyncSound)},
        {AssetPackage::TYPE_BMP, "bmp", typeid(BMPLoader), typeid(BMPSyncLoader)},
        {AssetPackage::TYPE_XML, "xml", typeid(XMLLoader), typeid(XMLSyncLoader)},
        {AssetPackage::TYPE_JSON, "json", typeid(JSONLoader), typeid(JSONSyncLoader)},
        {AssetPackage::TYPE_TEXT, "text", typeid(TextLoader), typeid(TextSyncLoader)},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(row.constant, row.value);
        auto async = AssetPackage::generateLoader(row.value);
        auto sync = AssetPackageSync::generateLoader(row.value);
        ASSERT_TRUE(async && sync) << row.value;
        EXPECT_EQ(std::type_index(typeid(*async)), row.asyncLoader) << row.value;
        EXPECT_EQ(std::type_index(typeid(*sync)), row.syncLoader) << row.value;
    }
    EXPECT_FALSE(AssetPackage::generateLoader("video"));
    EXPECT_FALSE(AssetPackageSync::generateLoader("video"));
}

struct PathRow {
    const char* type;
    std::optional<std::string> pack;
    std::string path;
    std::string expected;
};

// The folder rules, the same for every kind: null becomes "assets", a missing "/" is added, an
// empty folder leaves the path, and folder and path are joined with nothing in between.
TEST_F(AssetPackageTest, FolderAndPathMakeTheFilePath) {
    const std::vector<PathRow> rows = {
        {AssetPackage::TYPE_AUDIO, "assets/audio", "ui/UI_Collect.mp3", "assets/audio/ui/UI_Collect.mp3"},
        {AssetPackage::TYPE_AUDIO, std::nullopt, "ui/UI_Collect.mp3", "assets/ui/UI_Collect.mp3"},
        {AssetPackage::TYPE_TEXT, "", "docs/privacy.html", "docs/privacy.html"},
        {AssetPackage::TYPE_SWF, "assets/audio/music/", "Theme_EarlyAmerica",
         "assets/audio/music/Theme_EarlyAmerica"},
        {AssetPackage::TYPE_SWF, "assets/sd/", "screens/Start", "assets/sd/screens/Start"},
        {AssetPackage::TYPE_SWF, std::nullopt, "dakota/Dakota", "assets/dakota/Dakota"},
        {AssetPackage::TYPE_BMP, "assets/hd", "pic.png", "assets/hd/pic.png"},
        {AssetPackage::TYPE_XML, "data", "level.xml", "data/level.xml"},
        {AssetPackage::TYPE_JSON, "", "level.json", "level.json"},
    };
    ScriptedPackage package(true);
    for (std::size_t i = 0; i < rows.size(); ++i)
        package.addItem("item" + std::to_string(i), rows[i].type, rows[i].pack, rows[i].path);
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
enum class Content { Missing, Empty, Truncated, Garbage };

struct FailureRow {
    std::string name;
    Family family;
    std::string type;
    Content content;
    std::string logged;
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
};

// The beginning of a well-formed file of each kind, cut off.
std::string truncatedFile(const std::string& type) {
    if (type == AssetPackage::TYPE_SWF)
        return artPackage().substr(0, 40);
    if (type == AssetPackage::TYPE_BMP)
        return pngBytes(2, 2, 0xff00ff00).substr(0, 30);
    if (type == AssetPackage::TYPE_XML)
        return "<level rows=\"3\"><ro";
    if (type == AssetPackage::TYPE_JSON)
        return R"({"rows": [1, 2)";
    return std::string("\xff\xfb\x90\x64\x00\x00", 6); // the header of one MP3 frame, no more
}

// A fragment of the line that tells the failure, which names the file or the item.
std::string expectedLine(Family family, const std::string& type, Content content) {
    const bool async = family == Family::Async;
    if (content == Content::Missing && !async)
        return "File Not Found: assets/sd/item";
    if (type == AssetPackage::TYPE_AUDIO)
        return async ? "SOUND LOAD FAILED item assets/sd/item" : "Sound: cannot load assets/sd/item";
    if (type == AssetPackage::TYPE_SWF)
        return !async && content == Content::Empty ? "OOPSADAISY assets/sd/item"
                                                   : "LOAD FAILED :( -  assets/sd/item.art";
    if (type == AssetPackage::TYPE_BMP)
        return "LOAD FAILED :( -  assets/sd/item";
    if (content == Content::Missing)
        return "[BasicDataLoader] cannot load assets/sd/item";
    // A document that does not parse: the synchronous loader's error, or the asynchronous accessor's
    // line when the owner reads it.
    if (!async)
        return "assets/sd/item: ";
    return (type == AssetPackage::TYPE_XML ? "[XMLLoader] " : "[JSONLoader] ") +
           std::string("assets/sd/item");
}

// Every kind in both families, with its file missing, empty, cut short or not of its kind; a text
// file can only be missing, since any bytes are text.
std::vector<FailureRow> failureRows() {
    const std::pair<Family, const char*> families[] = {{Family::Async, "Async"}, {Family::Sync, "Sync"}};
    const std::pair<const char*, const char*> kinds[] = {
        {AssetPackage::TYPE_SWF, "Art"},   {AssetPackage::TYPE_BMP, "Image"},
        {AssetPackage::TYPE_XML, "Xml"},   {AssetPackage::TYPE_JSON, "Json"},
        {AssetPackage::TYPE_TEXT, "Text"}, {AssetPackage::TYPE_AUDIO, "Sound"}};
    const std::pair<Content, const char*> contents[] = {{Content::Missing, "Missing"},
                                                        {Content::Empty, "Empty"},
                                                        {Content::Truncated, "Truncated"},
                                                        {Content::Garbage, "Garbage"}};
    std::vector<FailureRow> rows;
    for (const auto& [family, familyName] : families)
        for (const auto& [type, kindName] : kinds)
            for (const auto& [content, contentName] : contents) {
                if (std::string(type) == AssetPackage::TYPE_TEXT && content != Content::Missing)
                    continue;
                rows.push_back({std::string(familyName) + kindName + contentName, family, type, content,
                                expectedLine(family, type, content)});
            }
    rows.push_back({"UnknownKind", Family::Async, "video", Content::Missing, "unknown kind 'video'"});
    return rows;
}

class LoadFailure : public AssetPackageTest, public ::testing::WithParamInterface<FailureRow> {};

// Whatever goes wrong with an item, a line naming it says so once and the package still completes,
// the item without content, so no screen waits for ever.
TEST_P(LoadFailure, IsLoggedAndThePackageCompletes) {
    const auto& row = GetParam();
    const std::string file = "assets/sd/item" + std::string(row.type == AssetPackage::TYPE_SWF ? ".art" : "");
    if (row.content == Content::Empty)
        writeFile(app / file, "");
    if (row.content == Content::Truncated)
        writeFile(app / file, truncatedFile(row.type));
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
    EXPECT_FALSE(package->getSWF("item"));
    EXPECT_FALSE(package->getBMP("item"));
    EXPECT_FALSE(package->getXML("item"));
    EXPECT_FALSE(package->getText("item"));
    EXPECT_TRUE(package->getJSON("item").isUndefined());
    if (auto sound = package->getAudio("item")) {
        EXPECT_EQ(sound->length(), 0);
    }
    EXPECT_EQ(package->getText("after"), std::optional<std::string>("after"));
    EXPECT_EQ(log.count(row.logged), 1u) << row.name; // told once, by the time the item is read
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailure, ::testing::ValuesIn(failureRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
