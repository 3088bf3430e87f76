#include "game/core/Helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

using engine::SceneObject;

namespace {

// Root
//   Track (inactive)
//     CoinA
//   Coin
class HelperFind : public ::testing::Test {
public:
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
  const Case cases[] = {
      {"Root", false, &HelperFind::root},   {"Coin", false, &HelperFind::coin},
      {"Coin", true, &HelperFind::coinA},   {"oot", true, &HelperFind::root},
      {"CoinA", false, &HelperFind::coinA}, {"Track", true, &HelperFind::track},
  };
  for (const Case& c : cases) {
    SceneObject* found = c.contains ? Helper::FinObjectChildContainName(root, c.name)
                                    : Helper::FinObjectChildByName(root, c.name);
    EXPECT_EQ(found, this->*c.expected) << c.name << (c.contains ? " (contains)" : "");
  }
}

TEST_F(HelperFind, NothingMatchingGivesNone) {
  EXPECT_EQ(Helper::FinObjectChildByName(root, "Gem"), nullptr);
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
  EXPECT_FLOAT_EQ(b.size.x, 720.0f / 1280.0f * 10.0f);
  EXPECT_FLOAT_EQ(b.size.y, 10.0f);
  EXPECT_FLOAT_EQ(b.size.z, 0.0f);
}

}  // namespace
