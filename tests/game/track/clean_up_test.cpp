// What takes elements away behind the character: obstacles go back to the
// pool and prepared arrangements are destroyed 100 units past, timed effects
// after their game-time span.
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "game/track/DestroyByTime.h"
#include "game/track/ObjectPool.h"
#include "placement_fixture.h"

namespace placement_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

class CleanUp : public PlacementTest {
protected:
  void SetUp() override {
    PlacementTest::SetUp();
    open();
  }
  void standAt(float x) {
    movePlayer(x);
    frame();
  }
};

TEST_F(CleanUp, AnObstacleGoesBackToThePoolMoreThan100BehindTheCharacter) {
  SceneObject* crate = pool_->GetObjectForType("Obstruct_Crate", true);
  ASSERT_NE(crate, nullptr);
  crate->transform().setPosition(Vec3(500, kGround, 15));
  standAt(600);
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_EQ(freeCopies(kCrate), 3u);
  standAt(600.5f);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_EQ(crate->parent(), pool_->containerObject);
  EXPECT_EQ(pool_->pooledObjects[kCrate].back(), crate);
}

// Put by, not destroyed: the element placement lays it again further on.
TEST_F(CleanUp, AnArrangementIsPutByMoreThan100BehindTheCharacter) {
  SceneObject* arrangement = scene_->instantiate(templateNamed("CoinModel_Large"));
  arrangement->transform().setPosition(Vec3(500, kRootHeight, 0));
  standAt(600);
  EXPECT_EQ(scene_->findObjectsWithTag("ModelCoin").size(), 1u);
  standAt(600.5f);
  EXPECT_TRUE(scene_->findObjectsWithTag("ModelCoin").empty());
  EXPECT_FALSE(arrangement->isDestroyed());
  EXPECT_FALSE(arrangement->activeSelf());
}

TEST_F(CleanUp, ATimedObjectLastsThreeSecondsOfGameTime) {
  SceneObject* smoke = scene_->createObject("Smoke");
  smoke->addComponent<DestroyByTime>();
  engine_->time().setTimeScale(0.5);  // game time runs at half the speed
  auto runFor = [&](double unscaled) {
    for (double t = 0; t < unscaled - 1e-9; t += 0.1) frame(0.1);
  };
  runFor(5.8);  // 2.9 s of game time
  EXPECT_NE(scene_->find("Smoke"), nullptr);
  runFor(0.4);  // 3.1 s
  EXPECT_EQ(scene_->find("Smoke"), nullptr);
}

}  // namespace
}  // namespace placement_test
