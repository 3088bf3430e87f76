// Shuttles and spinners: their beats, their turns, and the same speed at
// every frame rate.
#include "engine/math/vector_ops.h"
#include "game/scenery/MoveA2BScript.h"
#include "game/scenery/MovingAnimal.h"
#include "game/scenery/RotateTire.h"
#include "game/scenery/RotateWheel.h"
#include "game/scenery/cartMoving.h"
#include "game/scenery/rotateWheels.h"
#include "game/scenery/wheelMove.h"
#include "scenery_scene.h"

namespace {

using engine::Vec3;

class Movers : public SceneryScene {
protected:
  void framesAt(double dt, int n) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
};

// Within a frame or two of walking: the turn lands within a frame of 20 s.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1.0f) << what;
  EXPECT_NEAR(a.y, b.y, 1.0f) << what;
  EXPECT_NEAR(a.z, b.z, 1.0f) << what;
}

TEST_F(Movers, TimedShuttlesWalkTheirBeatAndTurnRoundEveryTwentySeconds) {
  cartMoving* cart = propAt<cartMoving>(0, 40);
  MovingAnimal* animal = propAt<MovingAnimal>(0, -40);
  const Vec3 cart0 = cart->transform().position(), animal0 = animal->transform().position();
  frames(64 * 10);
  // Forward: the cart along its left (-x), the animal yawed 90 along its forward (+x).
  expectNear(cart->transform().position(), cart0 + Vec3(-150, 0, 0), "cart, 10 s");
  expectNear(animal->transform().position(), animal0 + Vec3(150, 0, 0), "animal, 10 s");
  frames(64 * 10 + 2);
  EXPECT_TRUE(cart->backcheck);
  EXPECT_FALSE(cart->forwardcheck);
  frames(64 * 10);
  // Backward for 10 s: turned round, back toward where they began.
  expectNear(cart->transform().position(), cart0 + Vec3(-150, 0, 0), "cart, back");
  expectNear(animal->transform().position(), animal0 + Vec3(150, 0, 0), "animal, back");
  frames(64 * 10 + 2);
  EXPECT_TRUE(cart->forwardcheck) << "forward again after the second 20 s";
}

TEST_F(Movers, ACrossingShuttlePlacedBetweenItsEndsGoesOnToTwentyThenBackToMinusSixtySeven) {
  MoveA2BScript* m = propAt<MoveA2BScript>(0, -10);
  float lowest = 0, highest = -100;
  for (int i = 0; i < 64 * 20; ++i) {
    frames(1);
    const float z = m->transform().position().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_NEAR(highest, 20.0f, 0.2f);
  EXPECT_NEAR(lowest, -67.0f, 0.2f);
  EXPECT_GT(m->transform().position().z, -67.0f);
}

TEST_F(Movers, SpinnersTurnAsFastAtAnyFrameRate) {
  struct Case {
    const char* name;
    Vec3 perSixtieth;
  };
  const Case cases[] = {
      {"RotateTire", {0, 0, 15}}, {"RotateWheel", {0, 0, -15}}, {"rotateWheels", {0, 0, -5}}, {"wheelMove", {0, 5, 0}}};
  std::vector<Spinner*> spinners = {propAt<RotateTire>(0), propAt<RotateWheel>(0), propAt<rotateWheels>(0),
                                    propAt<wheelMove>(0)};
  for (double hz : {60.0, 120.0, 144.0}) {
    for (Spinner* s : spinners) s->transform().setLocalEulerAngles({0, 0, 0});
    framesAt(1.0 / hz, static_cast<int>(hz / 4));  // a quarter of a second, fifteen sixtieths
    for (size_t i = 0; i < spinners.size(); ++i) {
      const engine::Quat want = engine::Quat::fromEuler(cases[i].perSixtieth * 15.0f);
      EXPECT_LT(engine::angle(spinners[i]->transform().localRotation(), want), 0.01f)
          << cases[i].name << " at " << hz << " Hz";
    }
  }
  // Paused, nothing turns.
  engine::Time::setTimeScale(0);
  const engine::Quat before = spinners[0]->transform().localRotation();
  frames(10);
  EXPECT_EQ(spinners[0]->transform().localRotation(), before);
}

}  // namespace
