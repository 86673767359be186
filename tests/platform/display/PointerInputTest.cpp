/*
 * Sends simulated pointer input into a scene of overlapping buttons and checks who receives it,
 * with which coordinates, and when a click results. Scene sets up one arrangement with a case for
 * each rule of target finding, and each test builds a fresh one. The driver takes stage
 * coordinates or a path of object names. Stacking follows the order in which children are added,
 * so a change of that order can change the expected targets.
 */
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The square is drawn from the sprite's own origin, so it covers x to x + size in the parent's
// space.
std::shared_ptr<Sprite> button(const std::string& name, double x, double y, double size = 50) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x3366ff);
    s->graphics().drawRect(0, 0, size, size);
    return s;
}

struct Scene {
    // Declared first, so the stage exists before the objects are attached to it and goes away
    // after the scene's own references to them.
    HeadlessDriver driver{400, 300};
    std::shared_ptr<Sprite> panel = button("panel", 0, 0, 300);
    std::shared_ptr<Sprite> ok = button("ok", 10, 10);
    std::shared_ptr<Shape> icon = std::make_shared<Shape>();
    std::shared_ptr<Sprite> covered = button("covered", 100, 10);
    std::shared_ptr<Sprite> cover = button("cover", 100, 10);
    std::shared_ptr<Sprite> group = button("group", 200, 10);
    std::shared_ptr<Sprite> inGroup = button("inGroup", 0, 0, 20);
    std::shared_ptr<Sprite> ghost = button("ghost", 10, 100);
    std::shared_ptr<Sprite> hidden = button("hidden", 100, 100);
    std::shared_ptr<Sprite> deaf = button("deaf", 200, 100);
    std::shared_ptr<Sprite> labelled = button("labelled", 10, 200);
    std::shared_ptr<Sprite> label = button("label", 10, 200, 30);
    std::shared_ptr<Sprite> shaded = button("shaded", 100, 200);
    std::shared_ptr<Shape> shade = std::make_shared<Shape>();

    Scene() {
        driver.stage().addChild(panel);
        panel->addChild(ok);
        icon->graphics().beginFill(0);
        // The centre falls at (35, 35) on the stage, as ok stands at (10, 10).
        icon->graphics().drawCircle(25, 25, 10);
        ok->addChild(icon);
        panel->addChild(covered);
        panel->addChild(cover);
        panel->addChild(group);
        group->addChild(inGroup);
        // The container itself still takes input, so a press on inGroup is credited to group.
        group->setMouseChildren(false);
        ghost->setAlpha(0);
        panel->addChild(ghost);
        panel->addChild(hidden);
        panel->addChild(hidden);
        hidden->setVisible(false);
        panel->addChild(deaf);
        deaf->setMouseEnabled(false);
        // Laid over buttons beneath them, taking no input.
        panel->addChild(labelled);
        panel->addChild(label);
        label->setMouseEnabled(false);
        label->setMouseChildren(false);
        panel->addChild(shaded);
        shade->graphics().beginFill(0);
        // The offset is in the drawing, so the shape stays at position 0 and yet covers the shaded
        // button exactly.
        shade->graphics().drawRect(100, 200, 50, 50);
        panel->addChild(shade);
    }
};

} // namespace

TEST(PointerInput, TargetResolution) {
    Scene s;
    struct Row {
        double x, y;
        std::string target;
    };
    // The point (205, 15) lies on both group and inGroup, and (350, 250) lies outside the 300 wide
    // panel. The stage has no name, which is why it appears as an empty string.
    const Row rows[] = {
        {35, 35, "ok"},         // on the icon shape: goes to its interactive parent
        {15, 15, "ok"},         // on the button's own graphics
        {120, 20, "cover"},     // the topmost object wins
        {205, 5 + 10, "group"}, // a container whose children take no input is the target
        {20, 110, "ghost"},     // alpha 0 still takes input
        {120, 120, "panel"},    // invisible: passes to what lies below
        {220, 120, "panel"},    // mouse-disabled: its nearest ancestor that takes input
        {20, 210, "labelled"},  // a mouse-disabled label over a button lets the tap through to it
        {110, 210, "shaded"},   // so does a plain shape
        {350, 250, ""},         // nothing there: the stage
    };
    for (const auto& r : rows) {
        auto t = s.driver.stage().hitTarget(r.x, r.y);
        EXPECT_EQ(t->name(), r.target) << r.x << "," << r.y;
    }
}

TEST(PointerInput, EventsBubbleToTheStageWithStageAndLocalCoordinates) {
    Scene s;
    std::vector<std::string> log;
    for (auto obj :
         {std::static_pointer_cast<DisplayObject>(s.ok), std::static_pointer_cast<DisplayObject>(s.panel),
          std::static_pointer_cast<DisplayObject>(s.driver.stagePtr())}) {
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
            obj->addEventListener(type, [&log, name = obj->name()](Event& e) {
                auto& m = dynamic_cast<MouseEvent&>(e);
                // The two numbers are stageX and localX, not an x and y pair. They are cut to
                // whole numbers to keep the expected strings simple.
                log.push_back(name + ":" + e.type() + "@" + std::to_string(int(m.stageX)) + "," +
                              std::to_string(int(m.localX)));
            });
        }
    }
    s.driver.tapAt(30, 20);
    // localX is 30 - 10 = 20 for all three listeners, because it is measured in the object that
    // was hit and not in the one now handling the event. Each event climbs to the stage before the
    // next begins.
    EXPECT_EQ(log,
              (std::vector<std::string>{"ok:mouseDown@30,20", "panel:mouseDown@30,20", ":mouseDown@30,20",
                                        "ok:mouseUp@30,20", "panel:mouseUp@30,20", ":mouseUp@30,20",
                                        "ok:click@30,20", "panel:click@30,20", ":click@30,20"}));

    // Press on one object, release on another: no click, and the release still reaches the stage.
    log.clear();
    s.driver.pointerDown(30, 20);
    s.driver.pointerUp(390, 290);
    // The release point is outside the panel, so the stage is the target itself and its local and
    // stage coordinates agree.
    EXPECT_EQ(log, (std::vector<std::string>{"ok:mouseDown@30,20", "panel:mouseDown@30,20",
                                             ":mouseDown@30,20", ":mouseUp@390,390"}));
}

TEST(PointerInput, LastPointerPositionInAnySpaceAndOverOut) {
    Scene s;
    std::vector<std::string> log;
    s.ok->addEventListener(MouseEvent::MOUSE_OVER, [&](Event&) { log.push_back("over"); });
    s.ok->addEventListener(MouseEvent::MOUSE_OUT, [&](Event&) { log.push_back("out"); });
    // Moving the panel shifts ok's left edge to 15 on the stage, so the result shows that the
    // whole chain of parents counts.
    s.panel->setX(5);
    s.driver.pointerMove(40, 30);
    EXPECT_DOUBLE_EQ(s.ok->mouseX(), 40 - 5 - 10);
    EXPECT_DOUBLE_EQ(s.ok->mouseY(), 30 - 10);
    EXPECT_DOUBLE_EQ(s.driver.stage().mouseX(), 40);
    auto offList = std::make_shared<Sprite>();
    offList->setX(-10);
    // Without a parent the object is measured as if it stood directly on the stage: 40 - (-10) =
    // 50.
    EXPECT_DOUBLE_EQ(offList->mouseX(), 50);
    s.driver.pointerMove(390, 290);
    EXPECT_EQ(log, (std::vector<std::string>{"over", "out"}));
}

TEST(PointerInput, DriverTapsObjectsByPathAndRefusesUnreachableOnes) {
    Scene s;
    int clicks = 0;
    // Both buttons share one counter, so a refused tap that still clicked either of them would
    // show up in the total.
    s.covered->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    s.cover->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    EXPECT_TRUE(s.driver.tapOn("panel/cover"));
    EXPECT_FALSE(s.driver.tapOn("panel/covered")); // entirely under "cover"
    EXPECT_FALSE(s.driver.tapOn("panel/hidden"));
    EXPECT_FALSE(s.driver.tapOn("panel/missing"));
    EXPECT_EQ(clicks, 1);
    // The cover is made smaller: now part of the covered button shows.
    s.cover->setScaleX(0.5);
    // The cover now spans 100 to 125, leaving the strip from 125 to 150 of the button below free,
    // so the driver has to find a point in it.
    EXPECT_TRUE(s.driver.tapOn("panel/covered"));
    EXPECT_EQ(clicks, 2);
}
