/*
 * Feeds package texts to the loader and inspects what comes out: a table of broken ones that must
 * each fail with a stated reason, then valid ones whose timelines, shapes, text fields and
 * pictures are compared with the text. The valid cases look at the definitions reached through
 * symbol(), at the live objects made by createRoot(), or at both, since a value can be read
 * correctly and still be lost when an instance is built. Packages are written to a temporary
 * folder because sounds and pictures are resolved against the package's own location. Where the
 * wording of a failure matters, the log is captured around the load.
 */
#include "ArtTestSupport.h"

#include "platform/art/ArtPackage.h"
#include "platform/art/ArtReader.h"
#include "platform/art/PackagePath.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using arttest::package;
using arttest::TempFolder;

namespace {

// A single symbol entry with no comma at either end, so texts that append it must end with a comma
// themselves.
const std::string BOX =
    R"("Box": {"type": "shape", "draw": [{"fill": "#ff0000"}, {"rect": [0, 0, 10, 10]}]})";

// One row of the table: the file's whole content and what the failure has to say about it.
struct Malformed {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::string text;
    std::string reason; // a fragment of the logged reason
};

// Joins n copies of s. A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Each row should break one rule and be valid otherwise, or another check could answer first with
// a different reason. Several rows put the fault in a symbol that the root never places, such as
// the missing picture or the bad colour, so unused symbols have to be checked as well.
std::vector<Malformed> malformedPackages() {
    // Two rows rely on multiplication. TooManyPlacements puts 60 + 1 children on 10000 frames,
    // which makes 610000 placements from a short text. InstanceExplosion nests three clips of 60
    // children each, 60 * 60 * 60 = 216000 boxes, although no single clip is large. In Cycle the
    // loop lies between A and B, below the root, so looking for the root alone would miss it.
    return {
        {"Empty", "", "empty"},
        {"NotJson", "{\"format\": ", "not valid JSON"},
        {"NotAnObject", "[1, 2]", "not a JSON object"},
        {"WrongFormat", R"({"format": "other", "version": 1, "root": "R", "symbols": {}})", "format"},
        {"WrongVersion", R"({"format": "quorvale-art", "version": 7, "root": "R", "symbols": {}})",
         "version 7"},
        {"DeepNesting", repeat("[", 200) + repeat("]", 200), "nests more than"},
        {"NoRoot", package(BOX, "Missing"), "root symbol 'Missing' is not defined"},
        {"RootNotClip", package(BOX, "Box"), "is not a clip"},
        {"UnknownSymbol",
         package(R"("Root": {"type": "clip", "children": [{"name": "a", "symbol": "Ghost"}]})"),
         "unknown symbol 'Ghost'"},
        {"Cycle", package(R"("Root": {"type": "clip", "children": [{"symbol": "A"}]},
                    "A": {"type": "clip", "children": [{"symbol": "B"}]},
                    "B": {"type": "clip", "children": [{"symbol": "A"}]})"),
         "contains itself"},
        {"SelfCycle", package(R"("Root": {"type": "clip", "children": [{"symbol": "Root"}]})"),
         "contains itself"},
        {"NegativeFrames", package(R"("Root": {"type": "clip", "frames": -3})"), "frames is out of range"},
        {"ZeroFrames", package(R"("Root": {"type": "clip", "frames": 0})"), "frames is out of range"},
        {"HugeFrames", package(R"("Root": {"type": "clip", "frames": 4000000000})"),
         "frames is out of range"},
        {"FractionalFrames", package(R"("Root": {"type": "clip", "frames": 2.5})"), "not a whole number"},
        {"TooManyPlacements",
         package(R"("Root": {"type": "clip", "frames": 10000, "children": [)" +
                 repeat(R"({"symbol": "Box"},)", 60) + R"({"symbol": "Box"}]}, )" + BOX),
         "too many children over its frames"},
        {"InstanceExplosion",
         package(R"("Root": {"type": "clip", "children": [)" + repeat(R"({"symbol": "A"},)", 59) +
                 R"({"symbol": "A"}]},
                    "A": {"type": "clip", "children": [)" +
                 repeat(R"({"symbol": "B"},)", 59) + R"({"symbol": "B"}]},
                    "B": {"type": "clip", "children": [)" +
                 repeat(R"({"symbol": "Box"},)", 59) + R"({"symbol": "Box"}]}, )" + BOX),
         "more than 100000 objects"},
        {"SoundLeavesFolder",
         package(
             R"("Root": {"type": "clip", "frames": 3, "sounds": [{"frame": 2, "file": "../secret.mp3"}]})"),
         "refused"},
        {"SoundAbsolute",
         package(R"("Root": {"type": "clip", "frames": 3, "sounds": [{"frame": 2, "file": "/etc/passwd"}]})"),
         "refused"},
        {"SoundWithBackslash",
         package(
             R"("Root": {"type": "clip", "frames": 3, "sounds": [{"frame": 2, "file": "a\\..\\b.mp3"}]})"),
         "backslash"},
        {"PictureLeavesFolder",
         package(R"("Root": {"type": "clip"}, "P": {"type": "bitmap", "file": "a/../../p.png"})"), "refused"},
        {"SoundFrameOutside",
         package(R"("Root": {"type": "clip", "frames": 3, "sounds": [{"frame": 4, "file": "a.mp3"}]})"),
         "out of range"},
        {"LabelOutside", package(R"("Root": {"type": "clip", "frames": 2, "labels": {"end": 3}})"),
         "out of range"},
        {"KeyframesOutOfOrder",
         package(R"("Root": {"type": "clip", "frames": 5, "children": [{"symbol": "Box",
                    "keys": [{"frame": 3}, {"frame": 2}]}]}, )" +
                 BOX),
         "does not come after"},
        {"UnknownField", package(R"("Root": {"type": "clip", "frame": 2})"), "unknown field \"frame\""},
        {"UnknownType", package(R"("Root": {"type": "clip"}, "X": {"type": "movie"})"), "unknown type"},
        {"BadColour",
         package(R"("Root": {"type": "clip"}, "S": {"type": "shape", "draw": [{"fill": "red"}]})"),
         "not a colour"},
        {"BadPath",
         package(R"("Root": {"type": "clip"}, "S": {"type": "shape", "draw": [{"path": "M 0 0 L 5"}]})"),
         "lacks a number"},
        {"NameWithSlash",
         package(R"("Root": {"type": "clip", "children": [{"name": "a/b", "symbol": "Box"}]}, )" + BOX),
         "'/'"},
        {"UnknownMask",
         package(R"("Root": {"type": "clip", "children": [{"name": "a", "symbol": "Box", "mask": "m"}]}, )" +
                 BOX),
         "mask 'm'"},
        {"BitmapFillOfShape",
         package(R"("Root": {"type": "clip"}, "S": {"type": "shape", "draw": [{"bitmapFill": "Box"}]}, )" +
                 BOX),
         "is not a bitmap"},
        {"HugeNumber",
         package(R"("Root": {"type": "clip", "children": [{"symbol": "Box", "x": 1e300}]}, )" + BOX),
         "out of range"},
        {"ExportUnknown", package(R"("Root": {"type": "clip"})", "Root", R"(, "exports": ["Nope"])"),
         "'Nope'"},
        {"MissingPicture",
         package(R"("Root": {"type": "clip"}, "P": {"type": "bitmap", "file": "nowhere.png"})"),
         "cannot open"},
    };
}

class MalformedPackage : public testing::TestWithParam<Malformed> {};

// A failure has to show in three places: the null result, the error text handed to the caller and
// one log line. The last two must both carry the reason.
TEST_P(MalformedPackage, IsALoadFailureWithALogLine) {
    TempFolder folder;
    auto file = arttest::writeFile(folder / "bad.art", GetParam().text);
    // Created before the load, so that the line logged during it is caught.
    Log::Capture capture;
    std::string error;
    EXPECT_EQ(ArtPackage::load(file, &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Exactly one line is allowed, so a failure may not be logged again on its way up. Stopping
    // here also ensures that there is a front line to print below.
    ASSERT_EQ(capture.count("[ArtPackage] Cannot load"), 1u);
    EXPECT_TRUE(capture.contains(GetParam().reason)) << capture.lines().front();
}

// The generator lambda names each test after its row, so a failure points to the case and not to
// an index.
INSTANTIATE_TEST_SUITE_P(Table, MalformedPackage, testing::ValuesIn(malformedPackages()),
                         [](const auto& info) { return info.param.name; });

TEST(ArtReader, MissingAndOversizedFilesFailCleanly) {
    TempFolder folder;
    Log::Capture capture;
    // The error argument is left out here, and the failure must still reach the log.
    EXPECT_EQ(ArtPackage::load(folder / "none.art"), nullptr);
    // One byte over the limit, the smallest size that has to be refused. The content is only
    // spaces, so the reason checked below tells the size check apart from a parse error.
    std::string big(ArtReader::MAX_FILE_BYTES + 1, ' ');
    EXPECT_EQ(ArtPackage::load(arttest::writeFile(folder / "big.art", big)), nullptr);
    EXPECT_EQ(capture.count("[ArtPackage] Cannot load"), 2u);
    EXPECT_TRUE(capture.contains("too large"));
}

// Keys state just what changes, and the reader fills in one placement for each frame of the track.
// The track starts on frame 2 and gives no end, so it runs to frame 6, the last one.
TEST(ArtReader, ExpandsKeyframesWithLinearInBetweens) {
    TempFolder folder;
    auto text = package(R"("Root": {"type": "clip", "frames": 6, "children": [
        {"name": "ball", "symbol": "Box", "from": 2, "keys": [
            {"frame": 2, "x": 0, "y": 10, "alpha": 0, "tween": "linear"},
            {"frame": 4, "x": 20, "alpha": 1, "color": {"redOffset": 100}},
            {"frame": 5, "visible": false, "rotation": 90}]}]}, )" +
                        BOX);
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "a.art", text));
    ASSERT_TRUE(pkg);
    const auto& tl = *pkg->symbol("Root")->timeline;
    ASSERT_EQ(tl.frames.size(), 6u);
    EXPECT_DOUBLE_EQ(tl.frameRate, 24);
    // Index 0 is frame 1, before the track begins.
    EXPECT_TRUE(tl.frames[0].placements.empty());
    // Expected state of the ball on one frame, with the frame number counted from 1 as in the
    // package text.
    struct Row {
        int frame;
        double x, y, alpha;
        bool visible;
    };
    // Frame 3 is halfway between the keys on 2 and 4; frames 4 on hold the last key's state.
    for (Row r : {Row{2, 0, 10, 0, true}, Row{3, 10, 10, 0.5, true}, Row{4, 20, 10, 1, true},
                  Row{5, 20, 10, 1, false}, Row{6, 20, 10, 1, false}}) {
        // Frames count from 1 in the text and from 0 in the vector, hence the subtraction.
        const auto& ps = tl.frames[std::size_t(r.frame - 1)].placements;
        ASSERT_EQ(ps.size(), 1u) << r.frame;
        EXPECT_EQ(ps[0].name, "ball");
        // frames[1] is frame 2, where the ball first appears. An equal key on the later frames
        // marks them as the same object, so it is kept and not rebuilt.
        EXPECT_EQ(ps[0].instanceKey, tl.frames[1].placements[0].instanceKey);
        EXPECT_NEAR(ps[0].matrix.tx, r.x, 1e-9) << r.frame;
        // Only the first key gives y, so 10 on every row shows that a later key inherits what it
        // leaves out.
        EXPECT_NEAR(ps[0].matrix.ty, r.y, 1e-9) << r.frame;
        EXPECT_NEAR(ps[0].alpha, r.alpha, 1e-9) << r.frame;
        // Visibility cannot be blended: it stays true up to the key on frame 5 and is false from
        // there on.
        EXPECT_EQ(ps[0].visible, r.visible) << r.frame;
    }
    // Colour offsets are blended too: from the default 0 on frame 2 to 100 on frame 4 gives 50 on
    // frame 3.
    EXPECT_NEAR(tl.frames[2].placements[0].colorTransform.redOffset, 50, 1e-9);
    const Matrix& turned = tl.frames[4].placements[0].matrix;
    // A turn of 90 degrees gives a = cos 90 = 0, b = sin 90 = 1 and c = -sin 90 = -1. The sign of
    // b and c fixes the direction of rotation.
    EXPECT_NEAR(turned.a, 0, 1e-9);
    EXPECT_NEAR(turned.b, 1, 1e-9);
    EXPECT_NEAR(turned.c, -1, 1e-9);
}

TEST(ArtReader, ReadsMatricesLabelsMasksSoundsAndTextFields) {
    TempFolder folder;
    auto text = package(R"("Root": {"type": "clip", "frames": 3,
        "labels": {"idle": 1, "walk": 2, "walk_start": 2, "end": 3},
        "sounds": [{"frame": 2, "file": "loops/./wind.mp3", "loops": 999}],
        "children": [
            {"name": "window", "symbol": "Box", "matrix": [2, 0, 0, 3, 5, 6]},
            {"name": "scene", "symbol": "Box", "mask": "window", "scale": 0.5, "skewX": 10},
            {"name": "title", "symbol": "Title", "x": 4}]},
        "Title": {"type": "text", "text": "Hello", "font": "_serif", "size": 30, "color": "#336699",
                  "bold": true, "align": "center", "width": 300, "height": 40, "autoSize": "center",
                  "wordWrap": true, "multiline": true}, )" +
                        BOX);
    // The package goes into a subfolder so that the sound path below can show which folder it was
    // resolved against.
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "sub" / "b.art", text));
    ASSERT_TRUE(pkg);
    const auto& tl = *pkg->symbol("Root")->timeline;
    ASSERT_EQ(tl.labels.size(), 4u);
    EXPECT_EQ(tl.labels[1].name, "walk"); // labels sharing a frame keep their written order
    EXPECT_EQ(tl.labels[2].name, "walk_start");
    EXPECT_EQ(tl.labels[3].name, "end");
    ASSERT_TRUE(tl.frames[1].sound);
    EXPECT_FALSE(tl.frames[0].sound);
    // The path is joined to the package's folder and the "." step is dropped, so one file is not
    // known under two spellings.
    EXPECT_EQ(tl.frames[1].sound->path, (folder / "sub" / "loops" / "wind.mp3").string());
    EXPECT_EQ(tl.frames[1].sound->loops, 999);

    const auto& ps = tl.frames[0].placements;
    ASSERT_EQ(ps.size(), 3u);
    // The six numbers are a, b, c, d, tx and ty in that order: scale 2 by 3, moved to 5, 6.
    EXPECT_EQ(ps[0].matrix, (Matrix{2, 0, 0, 3, 5, 6}));
    // In the definition a mask is a reference to the key of another placement. The live clip below
    // must turn it into a pointer to the actual object.
    EXPECT_EQ(ps[1].maskKey, ps[0].instanceKey);
    // Children written later get a greater depth and so lie in front.
    EXPECT_LT(ps[0].depth, ps[1].depth);

    auto clip = pkg->createRoot();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->getChildAt(0)->name(), "window");
    EXPECT_EQ(clip->getChildByName("scene")->mask(), clip->getChildByName("window"));
    // The scale is read back from the built object, and the skewX of 10 given beside it must not
    // disturb it.
    EXPECT_NEAR(clip->getChildByName("scene")->scaleX(), 0.5, 1e-9);
    auto title = clip->getChildAs<TextField>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->defaultTextFormat().font, "_serif");
    // The text form "#336699" becomes a plain RGB number, with no alpha bits set.
    EXPECT_EQ(title->defaultTextFormat().color, 0x336699u);
    EXPECT_TRUE(title->defaultTextFormat().bold);
    EXPECT_EQ(title->defaultTextFormat().align, TextFormat::Align::Center);
    EXPECT_EQ(title->autoSize(), TextFieldAutoSize::Center);
    EXPECT_TRUE(title->wordWrap());
    EXPECT_TRUE(title->multiline());
    EXPECT_DOUBLE_EQ(clip->frameRate(), 24);
    clip->gotoAndStop("walk_start");
    // walk_start shares frame 2 with walk, so the second label on a frame must be found as well as
    // the first.
    EXPECT_EQ(clip->currentFrame(), 2);
}

// Uses each drawing entry at least once, so a new kind of entry belongs in this text and in the
// count below.
TEST(ArtReader, ShapesKeepTheirDrawingCommands) {
    TempFolder folder;
    auto text = package(R"("Root": {"type": "clip", "children": [{"name": "s", "symbol": "S"}]},
        "S": {"type": "shape", "draw": [
            {"line": 2, "color": "#000000"}, {"fill": "#00ff00", "alpha": 0.5},
            {"rect": [0, 0, 10, 10]}, {"roundRect": [0, 0, 10, 10, 4]}, {"ellipse": [0, 0, 20, 10]},
            {"circle": [5, 5, 5]}, {"path": "M 0 0 L 10 0 10 10 Q 5 15 0 10 C 0 8, 0 4, 0 2 Z"},
            {"moveTo": [1, 1]}, {"lineTo": [2, 2]}, {"curveTo": [3, 3, 4, 4]},
            {"cubicTo": [1, 1, 2, 2, 3, 3]}, {"line": -1}, {"endFill": true}]})");
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "s.art", text));
    ASSERT_TRUE(pkg);
    // The root is a temporary that is gone after this statement. The shared pointer keeps the
    // shape alive without its parent.
    auto shape = std::dynamic_pointer_cast<Shape>(pkg->createRoot()->getChildByName("s"));
    ASSERT_TRUE(shape);
    // Six entries stand before the path and six after it, each giving one command. The path adds
    // six more, as its single L with two pairs of numbers counts as two lines and its Z as one: 6
    // + 6 + 6 = 18.
    const auto& cmds = shape->graphics().commands();
    // 12 commands before the path, which gives a move, 2 lines, a curve, a cubic and the closing line.
    EXPECT_EQ(cmds.size(), 18u);
    // Commands are variants kept in written order, so the line style comes first and the end of
    // the fill last.
    EXPECT_TRUE(std::holds_alternative<Graphics::LineStyle>(cmds.front()));
    EXPECT_TRUE(std::holds_alternative<Graphics::EndFill>(cmds.back()));
    // The ellipse is 20 wide, and half of the 2-pixel line lies outside it on either side: 20 + 1
    // + 1 = 22.
    EXPECT_NEAR(shape->width(), 22, 1e-6); // the ellipse is the widest, plus the 2-pixel line
}

TEST(ArtReader, BitmapsLoadBesideThePackageAtTheirLogicalSize) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "pics");
    // The picture has 8 x 4 pixels while the package declares 4 x 2, so pixel size and shown size
    // cannot be confused.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Stop if the picture cannot be written, since the load below would then fail for an unrelated
    // reason.
    ASSERT_EQ(cairo_surface_write_to_png(s, (folder / "pics" / "red.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);

    auto text = package(R"("Root": {"type": "clip", "children": [{"name": "p", "symbol": "Red"},
                                                                  {"name": "tiles", "symbol": "Tiles"}]},
        "Red": {"type": "bitmap", "file": "pics/red.png", "width": 4, "height": 2, "smooth": true},
        "Tiles": {"type": "shape", "draw": [{"bitmapFill": "Red", "repeat": true}, {"rect": [0, 0, 32, 32]}]})");
    auto pkg = ArtPackage::load(arttest::writeFile(folder / "p.art", text));
    ASSERT_TRUE(pkg);
    auto red = pkg->symbol("Red");
    ASSERT_TRUE(red->bitmap);
    // The bitmap keeps its real pixel width. The declared size applies to the object on display.
    EXPECT_EQ(red->bitmap->width(), 8);
    // Half-transparent red, premultiplied: the red channel equals the alpha.
    std::uint32_t p = red->bitmap->pixels()[0];
    // Half of 255 falls between two whole numbers, so a difference of 1 is allowed for rounding.
    EXPECT_NEAR(double(p >> 24), 128, 1);
    // The pixel is about 0x80800000: alpha in the top byte, then red, with green and blue both
    // zero.
    EXPECT_EQ((p >> 16) & 0xff, p >> 24);
    EXPECT_EQ(p & 0xffff, 0u);
    // Dividing the red by the alpha brings it back to full, 0xff. The position 7, 3 is the last
    // pixel of the 8 x 4 picture.
    EXPECT_EQ(red->bitmap->getPixel32(7, 3) & 0xffffff, 0xff0000u); // read back unpremultiplied
    auto root = pkg->createRoot();
    EXPECT_NEAR(root->getChildByName("p")->width(), 4, 1e-9); // shown at 4 x 2, whatever its pixels
    EXPECT_NEAR(root->getChildByName("p")->height(), 2, 1e-9);
    auto tiles = std::dynamic_pointer_cast<Shape>(root->getChildByName("tiles"));
    ASSERT_TRUE(tiles);
    // The fill is the first entry of the drawing, so it is the front command, and get_if gives
    // null if another kind stands there.
    auto fill = std::get_if<Graphics::BitmapFill>(&tiles->graphics().commands().front());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->bitmap, red->bitmap); // one picture shared by every use

    // A picture whose header claims a huge size is refused before it is decoded.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x01\x00\x00\x00\x01\x00\x00", 24);
    // The header string was given an explicit length because its literal holds zero bytes, at
    // which a plain C string would end. No picture data follows it, just padding.
    arttest::writeFile(folder / "pics" / "huge.png", header + std::string(16, '\0'));
    Log::Capture capture;
    EXPECT_FALSE(ArtPackage::load(arttest::writeFile(
        folder / "h.art",
        package(R"("Root": {"type": "clip"}, "H": {"type": "bitmap", "file": "pics/huge.png"})"))));
    // A damaged picture could also make the load fail, so the logged reason has to show that it
    // was the size.
    EXPECT_TRUE(capture.contains("too large"));
}

TEST(ArtReader, AddsTheExtensionOnlyToNamesWithoutOne) {
    EXPECT_EQ(ArtPackage::withExtension("UI"), "UI.art");
    EXPECT_EQ(ArtPackage::withExtension("assets/sd/challenges/BowAndArrow"),
              "assets/sd/challenges/BowAndArrow.art");
    EXPECT_EQ(ArtPackage::withExtension("assets/sd/UI.art"), "assets/sd/UI.art");
    // The dot belongs to a folder, so the file name still has no extension and gets one. Searching
    // the whole path for a dot would go wrong here.
    EXPECT_EQ(ArtPackage::withExtension("assets.v2/UI"), "assets.v2/UI.art");
}

// Depth is measured on the raw bytes, without parsing, so the scan has to recognise strings and
// escapes by itself.
TEST(ArtReader, MeasuresJsonNestingOutsideStrings) {
    auto depth = [](const std::string& s) {
        return ArtReader::jsonDepth({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}, 100);
    };
    // Object, array, object, array: four levels open at once, the innermost being empty.
    EXPECT_EQ(depth(R"({"a": [1, {"b": []}]})"), 4);
    // The escaped quote does not end the string, so the brackets after it are still text and just
    // the outer object counts.
    EXPECT_EQ(depth(R"({"a": "[[[[\"[[["})"), 1);
    // Closing brackets with nothing open must not take the depth below zero.
    EXPECT_EQ(depth("]]]]"), 0);
}

} // namespace

namespace {

// A long path is shortened from the front, so the file name, which says what failed, stays whole;
// the parser's message quoting bad bytes is escaped to valid UTF-8.
TEST(ArtReader, LoadFailuresNameTheFileAndEscapeBadBytes) {
    // Twelve nested folders add 338 characters to the path: ten of 28 and two of 29, slashes
    // included.
    TempFolder folder;
    std::filesystem::path deep = folder.path();
    for (int i = 0; i < 12; ++i)
        deep /= "a-folder-with-a-long-name-" + std::to_string(i);
    std::filesystem::create_directories(deep);
    // The string is never closed and holds two bytes that cannot occur in UTF-8, so the text is
    // bad JSON and bad text at once.
    auto file = arttest::writeFile(deep / "ChallengeUI.art", "{\"symbols\": \"\xff\xfe");
    Log::Capture capture;
    EXPECT_EQ(ArtPackage::load(file), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0];
    // The dots after "load" mark where the front of the path was cut off.
    EXPECT_TRUE(line.starts_with("[ArtPackage] Cannot load ...")) << line;
    EXPECT_NE(line.find("/a-folder-with-a-long-name-11/ChallengeUI.art: "), std::string::npos) << line;
    EXPECT_NE(line.find("not valid JSON"), std::string::npos) << line;
    // Checks the whole line, since the path and the parser's message both end up in it.
    EXPECT_TRUE(platform::LogText::isValid(line)) << line;
    // A shortened path fills the limit exactly, and one that fits comes back unchanged.
    EXPECT_EQ(PackagePath::printablePath(deep / "ChallengeUI.art").size(), PackagePath::MAX_PRINTED);
    EXPECT_EQ(PackagePath::printablePath("/short/UI.art"), "/short/UI.art");
}

} // namespace
