// Anchored rects inside their parents, on canvases scaled to the screen.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/value_path.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_rig.h"

using engine::UiRect;
using engine::Vec2;
using ui_test::RectPlacement;

namespace {

void expectRect(const UiRect& got, const UiRect& want) {
  // The expected values are rounded to three decimals, such as 53.333 for 30 * 1280 / 720, so
  // exact equality would fail.
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(got.xMin, want.xMin, kTolerance);
  EXPECT_NEAR(got.yMin, want.yMin, kTolerance);
  EXPECT_NEAR(got.xMax, want.xMax, kTolerance);
  EXPECT_NEAR(got.yMax, want.yMax, kTolerance);
}

// With the anchors on opposite corners the size is added to the parent's own, so zero fills the
// parent and -40 leaves 20 on each side about a central pivot.
const RectPlacement kStretch{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
// Anchors and pivot keep their defaults, the centre, so on a 720 x 1280 screen this covers (160,
// 440) to (560, 840).
const RectPlacement kCentred400{.size = {400, 400}};

struct LayoutCase {
  const char* what;
  int width, height;
  // How far the canvas scale follows the height instead of the width: 0 is width only, 1 is height
  // only.
  float match;
  RectPlacement parent;
  float parentScale;  // the parent's Transform scale, x and y
  RectPlacement child;
  UiRect want;  // the child on the screen, pixels, y up
};

// The canvas is designed for 720 x 1280. At 1280 x 720 matching width the scale is 1280 / 720 =
// 1.778, so an offset of 30 lands at 53.333; matching height it is 0.5625, so a width of 200
// becomes 112.5. The blend is geometric: 1440 x 640 gives ratios 2 and 0.5, which meet at 1, where
// a plain average would give 1.25. In the last case the parent doubles about its centre to x -40
// to 760, so its left half ends at 360.
const LayoutCase kCases[] = {
    {"stretch fills the screen", 720, 1280, 0.5f, kStretch, 1, kStretch, {0, 0, 720, 1280}},
    {"stretch fills a larger screen", 1440, 2560, 0.5f, kStretch, 1, kStretch, {0, 0, 1440, 2560}},
    {"stretch with an inset",
     720,
     1280,
     0.5f,
     kStretch,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
     {20, 20, 700, 1260}},
    {"the inset scales with the canvas",
     1440,
     2560,
     0.5f,
     kStretch,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
     {40, 40, 1400, 2520}},
    {"top right corner, pivot in the corner",
     720,
     1280,
     0.5f,
     kStretch,
     1,
     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {100, 50}},
     {610, 1220, 710, 1270}},
    {"top right corner at twice the size",
     1440,
     2560,
     0.5f,
     kStretch,
     1,
     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {100, 50}},
     {1220, 2440, 1420, 2540}},
    {"bottom left corner",
     720,
     1280,
     0.5f,
     kStretch,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {30, 40}, .size = {100, 100}},
     {30, 40, 130, 140}},
    {"bottom left corner on a landscape screen matching width",
     1280,
     720,
     0.0f,
     kStretch,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {30, 40}, .size = {100, 100}},
     {53.333f, 71.111f, 231.111f, 248.889f}},
    {"centred", 720, 1280, 0.5f, kStretch, 1, {.size = {200, 100}}, {260, 590, 460, 690}},
    {"centred on a landscape screen matching height",
     1280,
     720,
     1.0f,
     kStretch,
     1,
     {.size = {200, 100}},
     {583.75f, 331.875f, 696.25f, 388.125f}},
    {"a blend of 0.5 keeps a screen twice as wide and half as tall at scale 1",
     1440,
     640,
     0.5f,
     kStretch,
     1,
     {.size = {200, 100}},
     {620, 270, 820, 370}},
    {"left half of a centred parent",
     720,
     1280,
     0.5f,
     kCentred400,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}},
     {160, 440, 360, 840}},
    {"left half of a centred parent at twice the size",
     1440,
     2560,
     0.5f,
     kCentred400,
     1,
     {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}},
     {320, 880, 720, 1680}},
    {"top left of a parent, pivot in the corner",
     720,
     1280,
     0.5f,
     kCentred400,
     1,
     {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {10, -10}, .size = {50, 50}},
     {170, 780, 220, 830}},
    {"top left of a parent at twice the size",
     1440,
     2560,
     0.5f,
     kCentred400,
     1,
     {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {10, -10}, .size = {50, 50}},
     {340, 1560, 440, 1660}},
    {"a pivot moves the rect about its anchor",
     720,
     1280,
     0.5f,
     kStretch,
     1,
     {.pivot = {0, 0.5f}, .size = {200, 100}},
     {360, 590, 560, 690}},
    {"a parent scaled by 2 about its pivot scales its children",
     720,
     1280,
     0.5f,
     kCentred400,
     2,
     {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}},
     {-40, 240, 360, 1040}},
};

TEST(UiLayout, AnchoredRectsInsideTheirParents) {
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Set before the rig is built, so the first layout already uses this case's screen.
    ui_test::ScreenSize screen(c.width, c.height);
    ui_test::Rig rig;
    engine::SceneObject* canvas = rig.canvas();
    canvas->getComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
    engine::SceneObject* parent = rig.element("Parent", canvas, c.parent);
    // Scaling goes through the plain Transform, not the size, so the child's rect must pick it up
    // from the parent's scale.
    parent->transform().setLocalScale({c.parentScale, c.parentScale, 1});
    engine::SceneObject* child = rig.element("Child", parent, c.child);
    rig.frames(1);
    expectRect(child->getComponent<engine::RectTransform>()->rect(), c.want);
  }
}

TEST(UiLayout, ResizingTheScreenLaysOutAgainNextFrame) {
  ui_test::Rig rig;
  engine::SceneObject* canvas = rig.canvas();
  auto* child = rig.element("Child", canvas, {.size = {200, 100}})->getComponent<engine::RectTransform>();
  rig.frames(1);
  expectRect(child->rect(), {260, 590, 460, 690});
  // Twice the size in both directions, so the scale is 2 whatever the blend, and every edge
  // doubles: 260 becomes 520. The canvas is told nothing; it must notice by itself in the next
  // frame.
  ui_test::ScreenSize bigger(1440, 2560);
  rig.frames(1);
  expectRect(child->rect(), {520, 1180, 920, 1380});
  EXPECT_FLOAT_EQ(canvas->getComponent<engine::Canvas>()->scaleFactor(), 2.0f);
}

TEST(UiLayout, AnObjectWithoutRectTransformPassesItsParentsRectOn) {
  ui_test::Rig rig;
  engine::SceneObject* canvas = rig.canvas();
  engine::SceneObject* box = rig.element("Box", canvas, {.size = {400, 400}});
  // Group has no rect, so the child's anchors are measured against Box, x 160 to 560, and its left
  // half ends at 360.
  engine::SceneObject* group = rig.scene->createObject("Group", box);
  auto* child = rig.element("Child", group, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}})
                    ->getComponent<engine::RectTransform>();
  rig.frames(1);
  expectRect(child->rect(), {160, 440, 360, 840});
}

// The interface is laid out again only when something it is laid out from
// changed; each change below must still be seen in the next frame, and a
// frame in which nothing changed lays nothing out.
struct Nested {
  // Declared first, because the constructor builds the other objects in its scene. The pointers
  // below belong to that scene and last only as long as the rig.
  ui_test::Rig rig;
  engine::SceneObject* box;      // 400 x 400, centred
  engine::SceneObject* group;    // no RectTransform of its own
  engine::RectTransform* child;  // the left half of the group

  Nested() {
    box = rig.element("Box", rig.canvas(), {.size = {400, 400}});
    group = rig.scene->createObject("Group", box);
    child = rig.element("Child", group, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}})
                ->getComponent<engine::RectTransform>();
    // Lays everything out once, so a test starts from a settled rect and any later layout comes
    // from its own change.
    rig.frames(1);
  }
  engine::RectTransform* boxRect() const { return box->getComponent<engine::RectTransform>(); }
};

struct ChangeCase {
  const char* what;
  // A plain function pointer is enough because the lambdas capture nothing; they reach everything
  // through the Nested they are given.
  void (*change)(Nested&);
  UiRect want;  // the child after the next frame
};

// Each change starts from a child at (160, 440) to (360, 840). Some run a frame of their own in
// between, to show that an earlier layout or a skipped one does not hide the later change.
const ChangeCase kChanges[] = {
    {"its own offset",
     [](Nested& n) {
       n.child->setAnchoredPosition({10, 0});
     },
     {170, 440, 370, 840}},
    {"its grandparent's size",
     [](Nested& n) {
       // Box shrinks to x 260 to 460 and y 540 to 740, and the child, two levels down, keeps the
       // left half of it.
       n.boxRect()->setSizeDelta({200, 200});
     },
     {260, 540, 360, 740}},
    {"a plain group's scale above it",
     [](Nested& n) {
       // The group takes Box's rect and doubles it about the centre (360, 640), giving x -40 to
       // 760; the child's half ends at 360.
       n.group->transform().setLocalScale({2, 2, 1});
     },
     {-40, 240, 360, 1040}},
    {"a second scale after a layout",
     [](Nested& n) {
       n.box->transform().setLocalScale({2, 2, 1});
       n.rig.frames(1);
       // Replaces the factor of 2 instead of multiplying it: 400 * 0.5 = 200, so Box spans x 260
       // to 460. A scale noticed only the first time would leave the child at its doubled rect.
       n.box->transform().setLocalScale({0.5f, 0.5f, 1});
     },
     {260, 540, 360, 740}},
    {"a scale after a mere move",
     [](Nested& n) {
       // The move must not show in the result: the expected rect is the same as for the scale
       // alone. The frame after it lets the move be dealt with before the scale comes.
       n.group->transform().setLocalPosition({5, 5, 0});
       n.rig.frames(1);
       n.group->transform().setLocalScale({2, 2, 1});
     },
     {-40, 240, 360, 1040}},
    {"its group switched on after a change made while it was off",
     [](Nested& n) {
       n.group->setActive(false);
       n.boxRect()->setSizeDelta({200, 200});
       // A frame passes while the group is off, so the new size is already old when the group
       // returns. Switching it on must itself cause a layout, or the child would keep its former
       // rect.
       n.rig.frames(1);
       n.group->setActive(true);
     },
     {260, 540, 360, 740}},
    {"a size set from the console",
     [](Nested& n) {
       std::string why;
       // Writes the size through a path and text instead of calling the setter, and must cause a
       // layout all the same.
       auto ref = engine::ValuePath::resolveValue("Canvas/Box:RectTransform.sizeDelta", n.rig.scene, why);
       // A failed assertion returns from this lambda only, so the rect check in the test still
       // runs.
       ASSERT_TRUE(ref) << why;
       ASSERT_TRUE(ref->fromText("(200, 200)", why)) << why;
     },
     {260, 540, 360, 740}},
};

TEST(UiLayout, AChangeIsLaidOutInTheNextFrame) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.what);
    // A new rig for every case, so that no change carries over into the next one.
    Nested n;
    // Confirms the starting rect, so the check after the change cannot pass on a rect that was
    // already there.
    expectRect(n.child->rect(), {160, 440, 360, 840});
    c.change(n);
    n.rig.frames(1);
    expectRect(n.child->rect(), c.want);
  }
}

TEST(UiLayout, FramesInWhichNothingChangedLayNothingOut) {
  Nested n;
  // Counts the layouts done so far, the one from the constructor included. Comparing with it shows
  // work that the rects alone would not reveal.
  const uint64_t before = n.rig.ui->layouts();
  n.group->transform().localToWorld();  // reading a place changes nothing
  n.rig.frames(5);
  EXPECT_EQ(n.rig.ui->layouts(), before);
  for (int i = 0; i < 3; ++i) {  // nor does moving or turning (only scales count)
    n.box->transform().setLocalPosition({static_cast<float>(i), 0, 0});
    // Turns of 0, 10 and 20 degrees, each followed by a frame of its own, so a layout caused by
    // any of them would be counted.
    n.group->transform().setLocalEulerAngles({0, 0, 10.0f * static_cast<float>(i)});
    n.rig.frames(1);
  }
  EXPECT_EQ(n.rig.ui->layouts(), before);
  n.child->setAnchoredPosition(n.child->anchoredPosition());  // the same value
  n.rig.frames(1);
  EXPECT_EQ(n.rig.ui->layouts(), before);
  n.child->setAnchoredPosition({10, 0});
  // Three frames after a single change must add exactly one layout: the first does it and the
  // other two find nothing to do.
  n.rig.frames(3);
  EXPECT_EQ(n.rig.ui->layouts(), before + 1);
}

}  // namespace
