/*
 * Checks the scene-search, vector, camera-bounds and picking helpers against small scenes built in
 * code. The search tests share one object tree, and the bounds test builds its own camera. The
 * picking tests start an engine with an input service, turn a world point into a pixel, press
 * there and run a frame before asking what was hit. Screen size is set through a static call, so
 * tests that depend on it set it themselves.
 */
#include "game/core/Helper.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"

using engine::SceneObject;

namespace {

// Root
//   Track (inactive)
//     CoinA
//   Coin
class HelperFind : public ::testing::Test {
public:
  // Members initialise in declaration order: the clock must precede the scene built from it, and
  // each parent its children. Creating Track before Coin also puts CoinA ahead of Coin in the
  // search.
  engine::GameTime clock;
  engine::Scene scene{clock};
  SceneObject* root = scene.createObject("Root");
  SceneObject* track = scene.createObject("Track", root);
  SceneObject* coinA = scene.createObject("CoinA", track);
  SceneObject* coin = scene.createObject("Coin", root);
  void SetUp() override { track->setActive(false); }
};

TEST_F(HelperFind, TheParentComesFirstThenDepthFirstInactiveIncluded) {
  struct Case {
    const char* name;
    bool contains;
    SceneObject* HelperFind::*expected;
  };
  // "Coin" tells the two searches apart: the exact one passes over CoinA and reaches Coin, while
  // the containing one stops at CoinA, inside the inactive Track. "oot" matches the starting
  // object itself.
  const Case cases[] = {
      {"Root", false, &HelperFind::root}, {"Coin", false, &HelperFind::coin},   {"Coin", true, &HelperFind::coinA},
      {"oot", true, &HelperFind::root},   {"CoinA", false, &HelperFind::coinA}, {"Track", true, &HelperFind::track},
  };
  for (const Case& c : cases) {
    SceneObject* found =
        c.contains ? Helper::FinObjectChildContainName(root, c.name) : Helper::FinObjectChildByName(root, c.name);
    EXPECT_EQ(found, this->*c.expected) << c.name << (c.contains ? " (contains)" : "");
  }
}

TEST_F(HelperFind, NothingMatchingGivesNone) {
  EXPECT_EQ(Helper::FinObjectChildByName(root, "Gem"), nullptr);
  // Root is Track's parent, so a search from Track must not climb to it.
  EXPECT_EQ(Helper::FinObjectChildContainName(track, "Root"), nullptr);
  EXPECT_EQ(Helper::FinObjectChildByName(nullptr, "Root"), nullptr);
}

TEST(Helper, SetTranformReplacesOneComponent) {
  const engine::Vec3 v{1, 2, 3};
  EXPECT_EQ(Helper::SetTranformX(v, 9), (engine::Vec3{9, 2, 3}));
  EXPECT_EQ(Helper::SetTranformY(v, 9), (engine::Vec3{1, 9, 3}));
  EXPECT_EQ(Helper::SetTranformZ(v, 9), (engine::Vec3{1, 2, 9}));
}

TEST(Helper, OrthographicBoundsFollowTheScreenAspect) {
  engine::GameTime clock;
  engine::Scene scene{clock};
  SceneObject* o = scene.createObject("UICamera");
  o->transform().setPosition({4, 5, -10});
  auto* camera = o->addComponent<engine::Camera>();
  camera->orthographicSize = 5;
  engine::Screen::setSize(720, 1280);
  const engine::Bounds b = Helper::OrthographicBounds(*camera);
  EXPECT_EQ(b.center, (engine::Vec3{4, 5, -10}));
  // Height is twice the orthographic size, 10; width is that times the aspect, 0.5625 * 10 =
  // 5.625.
  EXPECT_FLOAT_EQ(b.size.x, 720.0f / 1280.0f * 10.0f);
  EXPECT_FLOAT_EQ(b.size.y, 10.0f);
  EXPECT_FLOAT_EQ(b.size.z, 0.0f);
}

}  // namespace

namespace {

// A 2D button 2 x 2 around (3, 4) seen by an orthographic main camera at the
// origin looking along +z, with the pointer driven through the input system.
class HelperPick : public ::testing::Test {
public:
  void SetUp() override {
    engine::EngineOptions options;
    options.memoryStore = true;
    options.contentDir = ".";
    engine_ = std::make_unique<engine::Engine>(options);
    input_ = &engine_->addService(std::make_unique<engine::InputSystem>());
    engine_->start();
    engine::Scene& scene = engine_->newScene("Pick");
    SceneObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    camera_ = cam->addComponent<engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 10;
    button_ = scene.createObject("Button");
    button_->transform().setPosition({3, 4, 10});
    button_->addComponent<engine::BoxCollider2D>()->size = {2, 2};
    engine::Screen::setSize(720, 1280);
  }

  // The pixel that shows world point (x, y) on the camera's screen.
  engine::Vec2 pixelOf(float x, float y) const {
    // Inverts the orthographic projection for a camera at the origin and a 720 x 1280 screen; 360
    // and 640 are half of that size and must change with it. World (3, 4) gives (3 / 5.625 + 1) *
    // 360 = 552 and (4 / 10 + 1) * 640 = 896.
    const float halfH = camera_->orthographicSize, halfW = halfH * 720.0f / 1280.0f;
    return {(x / halfW + 1) * 360.0f, (y / halfH + 1) * 640.0f};
  }

  // Owns the input service and the scene, so the raw pointers below are valid only while it lives.
  std::unique_ptr<engine::Engine> engine_;
  engine::InputSystem* input_ = nullptr;
  engine::Camera* camera_ = nullptr;
  SceneObject* button_ = nullptr;
};

TEST_F(HelperPick, TheObjectUnderThePointerOrNone) {
  struct Case {
    float x, y;
    bool hit;
  };
  // The box spans x 2 to 4 and y 3 to 5: the second point is just inside a corner, the third just
  // past the right edge.
  for (const Case& c : {Case{3, 4, true}, Case{3.9f, 4.9f, true}, Case{4.2f, 4, false}, Case{-3, 4, false}}) {
    input_->script().press(pixelOf(c.x, c.y));
    engine_->frame(1.0 / 60);
    EXPECT_EQ(Helper::PickObjectUnderPointer(), c.hit ? button_ : nullptr) << c.x << ", " << c.y;
    // The release gets its own frame so that the next case begins with a fresh press.
    input_->script().release();
    engine_->frame(1.0 / 60);
  }
}

TEST_F(HelperPick, AtAWorldPointIgnoringDepth) {
  EXPECT_EQ(Helper::PickObjectAt({3.5f, 3.5f, -50}), button_);
  EXPECT_EQ(Helper::PickObjectAt({0, 0, 10}), nullptr);
  button_->setActive(false);
  EXPECT_EQ(Helper::PickObjectAt({3.5f, 3.5f, 10}), nullptr);
}

TEST_F(HelperPick, NoMainCameraPicksNothing) {
  // The press below is one that hits the button while the camera is tagged, so the missing tag
  // alone accounts for the null.
  camera_->object().setTag("Untagged");
  input_->script().press(pixelOf(3, 4));
  engine_->frame(1.0 / 60);
  EXPECT_EQ(Helper::PickObjectUnderPointer(), nullptr);
}

}  // namespace
