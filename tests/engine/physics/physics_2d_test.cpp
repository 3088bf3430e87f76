// Picking flat colliders at a point of the x-y plane.
#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace {

using namespace engine;

// Two overlapping buttons: "Play" at (0, 0), 4 by 2, made first; "Shop" at
// (3, 0), 4 by 2, under a parent scaled by 2 in x; its offset moves it up 1.
class Picking : public ::testing::Test {
public:
  GameTime clock;
  Scene scene{clock};
  SceneObject* play = scene.createObject("Play");
  SceneObject* panel = scene.createObject("Panel");
  SceneObject* shop = scene.createObject("Shop", panel);
  BoxCollider2D* playBox = play->addComponent<BoxCollider2D>();
  BoxCollider2D* shopBox = shop->addComponent<BoxCollider2D>();

  void SetUp() override {
    playBox->size = {4, 2};
    panel->transform().setLocalScale({2, 1, 1});
    shop->transform().setPosition({3, 0, 50});  // depth does not matter
    shopBox->size = {2, 2};
    shopBox->offset = {0, 1};
  }
};

TEST_F(Picking, TheFirstColliderMadeUnderThePointWins) {
  struct Case {
    Vec2 point;
    const char* expected;
  };
  const Case cases[] = {
      {{0, 0}, "Play"},     {{1.9f, 0.9f}, "Play"}, {{-2.1f, 0}, nullptr},
      {{0, 1.1f}, nullptr}, {{3, 1.5f}, "Shop"},    {{4.9f, 1.9f}, "Shop"},
      {{5.1f, 1}, nullptr}, {{3, -0.1f}, nullptr},  {{1.5f, 0.5f}, "Play"},  // both: Play was made first
  };
  for (const Case& c : cases) {
    Collider2D* found = Physics2D::overlapPoint(c.point);
    EXPECT_EQ(found ? found->object().name() : "none", c.expected ? c.expected : "none")
        << c.point.x << ", " << c.point.y;
  }
}

TEST_F(Picking, DisabledCollidersAndInactiveObjectsAreNotPicked) {
  playBox->setEnabled(false);
  ASSERT_NE(Physics2D::overlapPoint({1.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.5f})->object().name(), "Shop");
  panel->setActive(false);
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.5f}), nullptr);
  playBox->setEnabled(true);
  panel->setActive(true);
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.5f}), playBox);
}

}  // namespace
