/*
 * Builds a fixed test picture of shapes, bitmaps, text, filters, a mask and a clickable button
 * under one root sprite. The constructor fits that root to the stage, fills it through build and
 * only then adds it to the stage. After that two listeners drive the changes: a click runs press,
 * which redraws the button, and each entered frame turns the spinner. Both capture the scene
 * itself, so the destructor removes them before it takes the root off the stage.
 */
#include "platform/testing/DemoScene.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {

// Hands the pointer back so that a shape can be created and named in one expression.
std::shared_ptr<Shape> named(std::shared_ptr<Shape> s, const char* name) {
    s->setName(name);
    return s;
}

std::shared_ptr<TextField> label(const char* name, const std::string& text, double size, bool bold,
                                 std::uint32_t color, double x, double y) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat f;
    f.font = "_sans";
    f.size = size;
    f.bold = bold;
    f.color = color;
    tf->setDefaultTextFormat(f);
    tf->setAutoSize(TextFieldAutoSize::Left);
    tf->setText(text);
    tf->setX(x);
    tf->setY(y);
    return tf;
}

// Vertical stripes in four colours.
void drawStripes(Graphics& g, double x, double y, double w, double h) {
    static constexpr std::uint32_t COLORS[] = {0xdc2626, 0xfacc15, 0x2563eb, 0x16a34a};
    const double stripe = w / 8;
    // Eight stripes take the four colours twice; a width of 160 gives stripes of 20.
    for (int i = 0; i < 8; ++i) {
        g.beginFill(COLORS[i % 4]);
        g.drawRect(x + i * stripe, y, stripe, h);
        g.endFill();
    }
}

void drawStar(Graphics& g, double cx, double cy, double outer, double inner, std::uint32_t color) {
    g.lineStyle(2, 0x1f2937);
    g.beginFill(color);
    // Points lie 36 degrees apart, starting straight up, with even ones on the outer radius.
    // Around (80, 80) with radii 70 and 30 the first is (80, 10) and the second about (97.6,
    // 55.7). The eleventh falls on the first again, so the last edge is drawn like the others.
    for (int i = 0; i <= 10; ++i) {
        double r = i % 2 ? inner : outer, t = std::numbers::pi * i / 5 - std::numbers::pi / 2;
        if (i == 0)
            g.moveTo(cx + r * std::cos(t), cy + r * std::sin(t));
        else
            g.lineTo(cx + r * std::cos(t), cy + r * std::sin(t));
    }
    g.endFill();
}

// Two of the four 8 by 8 quarters are coloured, on the diagonal, so that repeated tiles join into
// an unbroken chequerboard.
std::shared_ptr<BitmapData> checker() {
    auto data = std::make_shared<BitmapData>(16, 16, false, 0xffffffff);
    data->fillRect({0, 0, 8, 8}, 0xff0f766e);
    data->fillRect({8, 8, 8, 8}, 0xff0f766e);
    return data;
}

std::shared_ptr<BitmapData> gradient() {
    auto data = std::make_shared<BitmapData>(64, 64, true, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // With x and y at most 63, red and green reach 252 and blue falls no lower than 129.
            // Each fits in eight bits, so the shifts below can't spill into a neighbouring
            // channel. Pixel (63, 0) comes out as 0xfffc0081.
            std::uint32_t r = std::uint32_t(x * 4), g = std::uint32_t(y * 4), b = 255 - std::uint32_t(x * 2);
            data->setPixel32(x, y, 0xff000000u | (r << 16) | (g << 8) | b);
        }
    return data;
}

} // namespace

DemoScene::DemoScene(Stage& stage) : _stage(stage), _root(std::make_shared<Sprite>()) {
    _root->setName("demo");
    _stage.setColor(BACKGROUND);
    // The smaller ratio wins, so the whole design fits without distortion and the spare room is
    // split evenly. A stage of twice the design width but the same height gets scale 1 and a
    // margin of half a design width on each side.
    const double scale =
        std::min(double(stage.stageWidth()) / DESIGN_WIDTH, double(stage.stageHeight()) / DESIGN_HEIGHT);
    _root->setScale(scale);
    _root->setX((stage.stageWidth() - DESIGN_WIDTH * scale) / 2);
    _root->setY((stage.stageHeight() - DESIGN_HEIGHT * scale) / 2);
    build();
    _stage.addChild(_root);
}

// The listeners were registered with this object as their owner, which lets them be removed by
// owner here. The stage is held by reference and so must outlive the scene.
DemoScene::~DemoScene() {
    _button->removeEventListenersOf(this);
    _root->removeEventListenersOf(this);
    _stage.removeChild(_root.get());
}

void DemoScene::build() {
    auto& root = *_root;
    root.addChild(label("title", "Quorvale display test", 40, true, 0x1f2937, 40, 24));
    root.addChild(
        label("subtitle", "Shapes, bitmaps, text, filters, masks and alpha", 20, false, 0x4b5563, 40, 76));

    // First row: vector shapes.
    auto red = named(std::make_shared<Shape>(), "redBox");
    // No endFill follows here or in several shapes below; ShapeProgram::compile ends a fill that
    // is still open after the last command.
    red->graphics().beginFill(0xd62828);
    red->graphics().drawRect(40, 130, 160, 120);
    root.addChild(red);

    auto green = named(std::make_shared<Shape>(), "greenCircle");
    green->graphics().beginFill(0x2a9d4b);
    green->graphics().drawCircle(320, 190, 60);
    root.addChild(green);

    auto blue = named(std::make_shared<Shape>(), "blueRound");
    // The outline is centred on the edge, so 6 pixels reach 3 beyond the rectangle, from x = 417
    // to 603.
    blue->graphics().lineStyle(6, 0x111111);
    blue->graphics().beginFill(0x1d4ed8);
    blue->graphics().drawRoundRect(420, 130, 180, 120, 48);
    root.addChild(blue);

    auto curves = named(std::make_shared<Shape>(), "curves");
    auto& cg = curves->graphics();
    // Thickness 0 asks for a hairline, which sets the hasHairlines flag of the compiled program.
    cg.lineStyle(0, 0x7c2d12);
    cg.beginFill(0xf59e0b);
    cg.moveTo(640, 250);
    cg.curveTo(700, 110, 760, 250);
    // Returns exactly to the starting point, so endFill has no closing edge to add. At x = 700 the
    // upper curve passes y = 180 and this one y = 212.5, which leaves an arch between them.
    cg.cubicCurveTo(740, 200, 660, 200, 640, 250);
    cg.endFill();
    root.addChild(curves);

    auto skewed = named(std::make_shared<Shape>(), "skewed");
    skewed->graphics().beginFill(0x7c3aed);
    skewed->graphics().drawRect(0, 0, 120, 120);
    skewed->setMatrix({1, 0, -0.4, 1, 850, 130});
    root.addChild(skewed);

    auto turned = named(std::make_shared<Shape>(), "turned");
    turned->graphics().beginFill(0x0d9488);
    // Drawn from -80 to 80 so that the turn about the vertical axis passes through the middle of
    // the box instead of its left edge.
    turned->graphics().drawRect(-80, 0, 160, 120);
    turned->setX(1140);
    turned->setY(130);
    turned->setRotationY(60);
    root.addChild(turned);

    // Second row: bitmaps and effects.
    auto pattern = named(std::make_shared<Shape>(), "pattern");
    // The translation matches the corner of the rectangle below, so the tiling starts there. At
    // scale 1.5 a 16 pixel tile covers 24 pixels, turned by 22.5 degrees.
    pattern->graphics().beginBitmapFill(checker(), Matrix::box(1.5, 1.5, std::numbers::pi / 8, 40, 330), true,
                                        false);
    pattern->graphics().drawRect(40, 330, 200, 160);
    root.addChild(pattern);

    auto photo = std::make_shared<Bitmap>(gradient(), true);
    photo->setName("photo");
    photo->setX(280);
    photo->setY(330);
    // Brings the 64 pixel bitmap to 160 pixels a side.
    photo->setScale(2.5);
    root.addChild(photo);

    auto blurred = named(std::make_shared<Shape>(), "blurred");
    blurred->graphics().beginFill(0x222222);
    blurred->graphics().drawRect(500, 350, 120, 120);
    blurred->setFilters({std::make_shared<BlurFilter>(16, 16, 3)});
    root.addChild(blurred);

    auto grey = named(std::make_shared<Shape>(), "grey");
    drawStripes(grey->graphics(), 680, 330, 160, 160);
    grey->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyscale())});
    root.addChild(grey);

    auto masked = std::make_shared<Sprite>();
    masked->setName("masked");
    drawStripes(masked->graphics(), 880, 330, 200, 160);
    auto maskShape = named(std::make_shared<Shape>(), "maskCircle");
    maskShape->graphics().beginFill(0);
    // The circle sits at the centre of the 200 by 160 stripes, which also holds on screen because
    // both objects are children of the same root and neither is moved.
    maskShape->graphics().drawCircle(980, 410, 70);
    root.addChild(masked);
    root.addChild(maskShape);
    masked->setMask(maskShape);

    auto faded = std::make_shared<Sprite>();
    faded->setName("faded");
    faded->graphics().beginFill(0xdc2626);
    faded->graphics().drawRect(1110, 330, 100, 100);
    auto over = named(std::make_shared<Shape>(), "fadedTop");
    over->graphics().beginFill(0x2563eb);
    over->graphics().drawRect(1150, 370, 100, 100);
    faded->addChild(over);
    // Alpha is set on the parent and not on each square, so the 60 by 60 overlap shows how parent
    // and child combine when faded together.
    faded->setAlpha(0.5);
    root.addChild(faded);

    // Third row: colour transform, a snapshot, the button, wrapped text, the spinner.
    auto tinted = named(std::make_shared<Shape>(), "tinted");
    // The circle is drawn white, so any colour it shows comes from the transform.
    tinted->graphics().beginFill(0xffffff);
    tinted->graphics().drawCircle(110, 640, 70);
    tinted->setColorTransform(ColorTransform::tint(0xdb2777));
    root.addChild(tinted);

    auto star = std::make_shared<Shape>();
    drawStar(star->graphics(), 80, 80, 70, 30, 0xfbbf24);
    auto snapshotData = std::make_shared<BitmapData>(160, 160, true, 0);
    // The star itself never joins the scene; only its pixels do. Its centre and radius leave about
    // 9 pixels free on each side of the 160 pixel bitmap for the blur to spread into.
    snapshotData->draw(*star);
    snapshotData->applyFilter(*snapshotData, snapshotData->rect(), {0, 0}, BlurFilter(6, 6, 2));
    auto snapshot = std::make_shared<Bitmap>(snapshotData);
    snapshot->setName("snapshot");
    snapshot->setX(230);
    snapshot->setY(560);
    root.addChild(snapshot);

    _button = std::make_shared<Sprite>();
    _button->setName("button");
    _button->setX(460);
    _button->setY(600);
    // Needs _button to exist already, as drawButton paints straight into its graphics.
    drawButton(BUTTON_UP);
    _buttonLabel = label("label", "Press me", 28, true, 0xffffff, 0, 0);
    _buttonLabel->setMouseEnabled(false);
    // 120 and 45 are half of the 240 by 90 button from drawButton and must change with it. A label
    // 130 wide lands at x = 55.
    _buttonLabel->setX(120 - _buttonLabel->width() / 2);
    _buttonLabel->setY(45 - _buttonLabel->height() / 2);
    _button->addChild(_buttonLabel);
    _button->addEventListener(
        MouseEvent::CLICK, [this](Event&) { press(); }, this);
    root.addChild(_button);

    auto notes = std::make_shared<TextField>();
    notes->setName("notes");
    TextFormat f;
    f.size = 18;
    f.color = 0x374151;
    notes->setDefaultTextFormat(f);
    notes->setWordWrap(true);
    notes->setMultiline(true);
    // TextEngine breaks the lines at this width less a gutter on each side.
    notes->setBoxSize(300, 100);
    notes->setAutoSize(TextFieldAutoSize::Left);
    notes->setText(
        "Wrapped text: this paragraph is laid out by the text engine and breaks at the box width.");
    notes->setX(760);
    notes->setY(580);
    root.addChild(notes);

    auto spinner = named(std::make_shared<Shape>(), "spinner");
    // Drawn around its own origin, so that changing the rotation spins it in place.
    drawStar(spinner->graphics(), 0, 0, 60, 26, 0xf97316);
    spinner->setX(1170);
    spinner->setY(660);
    _spinner = spinner;
    root.addChild(spinner);
    // The listener sits on the root, so the destructor finds it there. It adds a fixed angle per
    // frame, which ties the speed to the frame rate.
    _root->addEventListener(
        Event::ENTER_FRAME, [this](Event&) { _spinner->setRotation(_spinner->rotation() + SPIN_DEGREES); },
        this);
}

void DemoScene::drawButton(std::uint32_t color) {
    auto& g = _button->graphics();
    // Without the clear each press would add another button on top of the earlier commands.
    g.clear();
    g.lineStyle(3, 0x0f172a);
    g.beginFill(color);
    g.drawRoundRect(0, 0, 240, 90, 30);
    g.endFill();
}

void DemoScene::press() {
    ++_presses;
    // Odd counts show the pressed colour and even ones the normal colour, so the button toggles
    // with each click.
    drawButton(_presses % 2 ? BUTTON_PRESSED : BUTTON_UP);
    _buttonLabel->setText("Pressed " + std::to_string(_presses));
    // The new text has another width, so the label is centred again; it is still one line, so its
    // height and y stay.
    _buttonLabel->setX(120 - _buttonLabel->width() / 2);
}

} // namespace platform
