/*
 * Checks how text is measured, wrapped, aligned and resized. The helper below makes a text field
 * with a given format and installs the renderer, through which the field gets its own
 * measurements. Some tests ask a TextEngine directly, others ask the field, and one checks that
 * both agree. Alignment is judged from rendered pixels. Glyph sizes are compared with each other
 * or with loose ranges, so few exact font numbers are fixed here.
 */
#include "RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "platform/render/TextEngine.h"

#include <vector>

using namespace platform;

namespace {

std::shared_ptr<TextField> field(const std::string& text, double size = 20, bool bold = false,
                                 const std::string& font = "_sans") {
    // Needed before a field's own textWidth, textHeight or character boxes are read, since the
    // installed renderer supplies the measurer.
    Renderer::install();
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.font = font;
    f.size = size;
    f.bold = bold;
    tf->setDefaultTextFormat(f);
    tf->setText(text);
    return tf;
}

} // namespace

// Names that aren't recognised, and the empty name, fall back to the sans family. The lower-case
// "courier new" shows that a name needn't be capitalised to match.
TEST(TextEngine, FontNamesMapToTheBundledFamilies) {
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"_sans", TextEngine::SANS},         {"Arial", TextEngine::SANS},
        {"Some Art Font", TextEngine::SANS}, {"", TextEngine::SANS},
        {"_serif", TextEngine::SERIF},       {"Times New Roman", TextEngine::SERIF},
        {"_typewriter", TextEngine::MONO},   {"courier new", TextEngine::MONO},
    };
    for (const auto& [name, family] : rows)
        EXPECT_STREQ(TextEngine::familyFor(name), family) << name;
}

TEST(TextEngine, MeasuresTheSameEveryTimeAndAtEveryScale) {
    auto tf = field("The quick brown fox", 22);
    // One engine measures before anything is drawn and the other for the first time afterwards, so
    // neither a warm cache nor an earlier drawing scale may change the result.
    TextEngine a, b;
    const TextMetrics first = a.measure(*tf);
    EXPECT_GT(first.textWidth, 150);
    EXPECT_LT(first.textWidth, 260);
    EXPECT_NEAR(first.textHeight, 22 * 1.164, 1.5);

    // Drawing large or small first must not move the layout.
    auto stage = rendertest::whiteStage(600, 200);
    tf->setScale(2.7);
    stage->addChild(tf);
    rendertest::render(*stage);
    const TextMetrics again = b.measure(*tf);
    // Exact equality is meant: a width rounded at the scale of 2.7 would already differ.
    EXPECT_EQ(again.textWidth, first.textWidth);
    EXPECT_EQ(again.textHeight, first.textHeight);
    EXPECT_EQ(a.measure(*tf).textWidth, first.textWidth);
    EXPECT_EQ(tf->textWidth(), first.textWidth) << "the installed measurer is the same engine";
}

TEST(TextEngine, SizesFollowTheText) {
    TextEngine e;
    auto width = [&](const std::shared_ptr<TextField>& tf) { return e.measure(*tf).textWidth; };
    auto height = [&](const std::shared_ptr<TextField>& tf) { return e.measure(*tf).textHeight; };
    EXPECT_GT(width(field("Hello there")), width(field("Hello")));
    EXPECT_GT(width(field("Hello", 20, true)), width(field("Hello", 20, false)));
    // The 2 % of slack allows for rounding of glyph widths at a given size, while still requiring
    // width to grow in proportion.
    EXPECT_NEAR(width(field("Hello", 40)), 2 * width(field("Hello", 20)), 0.02 * width(field("Hello", 40)));
    EXPECT_NEAR(height(field("one\ntwo")), 2 * height(field("one")), 1);
    // In a fixed-width font the narrowest and widest letters take the same room.
    EXPECT_NEAR(width(field("iiii", 20, false, "_typewriter")),
                width(field("MMMM", 20, false, "_typewriter")), 0.01);
    EXPECT_EQ(width(field("")), 0);
    EXPECT_GT(height(field("")), 0) << "an empty field still has a line";
}

TEST(TextEngine, WordWrapBreaksAtTheBoxWidth) {
    auto tf = field("Words that do not fit on one line of this narrow box wrap onto more lines.", 16);
    // Taken before wrapping is turned on, while the text is still a single line; later it serves
    // as the unit of height.
    const double oneLine = tf->textHeight();
    tf->setBoxSize(120, 40);
    tf->setWordWrap(true);
    tf->setAutoSize(TextFieldAutoSize::Left);
    EXPECT_LE(tf->textWidth(), 120 - 2 * TextField::GUTTER);
    // More than three line heights means at least four lines.
    EXPECT_GT(tf->textHeight(), 3 * oneLine);
    EXPECT_EQ(tf->boxWidth(), 120) << "a wrapping field keeps its width";
    EXPECT_NEAR(tf->boxHeight(), tf->textHeight() + 2 * TextField::GUTTER, 1e-9);
}

// The expected position is expectedBoxX + factor * w. For w = 80 the centred box starts at 100 -
// 40 = 60 and the right-aligned one at 200 - 80 = 120, so the middle stays at 100 and the right
// edge at 200.
TEST(TextEngine, AutoSizeKeepsTheChosenEdge) {
    struct Row {
        TextFieldAutoSize mode;
        double expectedBoxX; // for a 200-wide box holding text of width w: as a function of w
        double factor;
    };
    const std::vector<Row> rows = {
        {TextFieldAutoSize::Left, 0, 0},
        {TextFieldAutoSize::Center, 100, -0.5},
        {TextFieldAutoSize::Right, 200, -1},
    };
    for (const auto& row : rows) {
        auto tf = field("Centre", 24);
        tf->setBoxSize(200, 40);
        tf->setAutoSize(row.mode);
        const double w = tf->textWidth() + 2 * TextField::GUTTER;
        EXPECT_NEAR(tf->boxWidth(), w, 1e-9);
        EXPECT_NEAR(tf->boxX(), row.expectedBoxX + row.factor * w, 1e-9);
        EXPECT_NEAR(tf->width(), w, 1e-9);
    }
}

TEST(TextEngine, CharacterBoxes) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape \xa9. Indices count characters, not bytes: a is 0, the accented letter 1, b 2, the
    // line break 3 and c 4, so 5 is the first index past the end.
    auto tf = field("a\xc3\xa9"
                    "b\nc",
                    20);
    tf->setAutoSize(TextFieldAutoSize::Left);
    Rectangle a = tf->getCharBoundaries(0), e = tf->getCharBoundaries(1), b = tf->getCharBoundaries(2);
    Rectangle c = tf->getCharBoundaries(4);
    for (const auto& r : {a, e, b, c})
        EXPECT_GT(r.width, 0);
    EXPECT_NEAR(a.x, TextField::GUTTER, 0.5);
    EXPECT_NEAR(e.x, a.right(), 0.01) << "the accented letter is one character";
    EXPECT_NEAR(b.x, e.right(), 0.01);
    EXPECT_GT(c.y, b.bottom() - 1) << "the letter after the line break is on the second line";
    EXPECT_TRUE(tf->getCharBoundaries(5).isEmpty());
    EXPECT_TRUE(tf->getCharBoundaries(99).isEmpty());
}

TEST(TextEngine, AlignmentPlacesTheLinesInTheBox) {
    struct Row {
        TextFormat::Align align;
        double expectedCentre; // of the ink, in a 300-wide box
        double tolerance;
    };
    for (const auto& row : std::vector<Row>{{TextFormat::Align::Left, 40, 25},
                                            {TextFormat::Align::Center, 150, 3},
                                            {TextFormat::Align::Right, 260, 25}}) {
        auto stage = rendertest::whiteStage(300, 60);
        auto tf = field("Middle", 24);
        // Starting from the field's current format keeps the size of 24 and changes the alignment
        // alone.
        TextFormat f = tf->defaultTextFormat();
        f.align = row.align;
        tf->setDefaultTextFormat(f);
        // The box is as wide as the stage and starts at x = 0, so pixel columns can be read as
        // positions in the box.
        tf->setBoxSize(300, 40);
        stage->addChild(tf);
        Canvas c = rendertest::render(*stage);
        double sum = 0, count = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (rendertest::channelDistance(c.pixel(x, y), 0xffffffff) > 128) {
                    sum += x;
                    ++count;
                }
        // This must stop the test, as the next line divides by count.
        ASSERT_GT(count, 50);
        EXPECT_NEAR(sum / count, row.expectedCentre, row.tolerance);
    }
}

TEST(TextEngine, BadUtf8IsShownReplacedAndLogged) {
    // Opened before the field is made, so the warning is caught whether it comes from setting the
    // text or from measuring it.
    Log::Capture log;
    auto tf = field("ok \xff\xfe then more");
    EXPECT_GT(tf->textWidth(), 0);
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    // The bad bytes are at 3 and 4, so a box at index 4 shows that the layout didn't stop at them.
    EXPECT_FALSE(tf->getCharBoundaries(4).isEmpty());
}
