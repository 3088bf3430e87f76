// Drawn poses between physics steps: what a step moves is drawn between its
// pose before the step and after it, by how far the frame has run into the
// next step; what moves outside the steps is drawn where it is; the game's
// own pose is never touched.
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"
#include "engine/core/transform.h"
#include "math_expect.h"

namespace core_test {
namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;
using math_expect::vecNear;

// Runs forward 10 units a physics step, as the character does.
class Runner : public engine::Component {
public:
  void fixedUpdate() override { transform().translate({10.0f, 0.0f, 0.0f}, engine::Space::World); }
};

// Moved once a frame, outside the steps.
class FrameMover : public engine::Component {
public:
  void update() override { transform().translate({1.0f, 0.0f, 0.0f}, engine::Space::World); }
};

class DrawnPose : public CoreTest {
protected:
  engine::SceneObject* runner = scene_.createObject("Runner");
  Transform& t = runner->transform();

  void SetUp() override { runner->addComponent<Runner>(); }
};

TEST_F(DrawnPose, AStepMovedPoseIsDrawnBetweenTheStepsByTheFrameTime) {
  // 60 Hz frames: step n is due at 0.02 n s. After each frame the drawn x
  // is 10 × (steps run − 1 + the share of the next step already elapsed),
  // and 0 before the first step.
  std::vector<float> drawn, real;
  for (int i = 0; i < 12; ++i) {
    frames(1, k60Hz);
    drawn.push_back(t.drawnPosition().x);
    real.push_back(t.position().x);
  }
  for (int i = 0; i < 12; ++i) {
    const double time = (i + 1) * k60Hz;
    const int64_t steps = static_cast<int64_t>(time / 0.02 + 1e-6);
    EXPECT_FLOAT_EQ(real[i], 10.0f * static_cast<float>(steps)) << "frame " << i + 1;
    const double into = time / 0.02 - static_cast<double>(steps);
    const double expected = steps == 0 ? 0.0 : 10.0 * (static_cast<double>(steps) - 1.0 + into);
    EXPECT_NEAR(drawn[i], expected, 1e-3) << "frame " << i + 1;
    if (i > 0) {
      EXPECT_GT(drawn[i], drawn[i - 1]) << "frame " << i + 1 << " stood still";
    }
  }
}

TEST_F(DrawnPose, ChildrenAreDrawnWithTheirSteppedParentAndTurnsBlendToo) {
  engine::SceneObject* figure = scene_.createObject("Figure", runner);
  figure->transform().setLocalPosition({0.0f, 4.0f, 0.0f});
  frames(1, 0.02);  // one whole step: drawn at its start (0) to its end (10), blend 0
  EXPECT_TRUE(vecNear(figure->transform().drawnPosition(), {0.0f, 4.0f, 0.0f}));
  frames(1, 0.01);  // half-way into the next step
  EXPECT_TRUE(vecNear(figure->transform().drawnPosition(), {5.0f, 4.0f, 0.0f}));
  EXPECT_TRUE(vecNear(figure->transform().position(), {10.0f, 4.0f, 0.0f}));
  // A turn of 90 in a step shows as 45 half-way.
  class Turner : public engine::Component {
  public:
    void fixedUpdate() override { transform().rotate({0.0f, 90.0f, 0.0f}); }
  };
  engine::SceneObject* turner = scene_.createObject("Turner");
  turner->addComponent<Turner>();
  frames(1, 0.01);  // reaches step 2 exactly: the turn from step 2 is drawn at its start
  frames(1, 0.01);
  EXPECT_NEAR(turner->transform().drawnRotation().toEuler().y, 45.0f, 1e-2);
  EXPECT_NEAR(turner->transform().eulerAngles().y, 90.0f, 1e-2);
}

TEST_F(DrawnPose, AMoveOutsideTheStepsIsDrawnWhereItIs) {
  frames(1, 0.03);
  // A teleport in a frame's update (a revival, a new run) is not swept
  // across the screen.
  t.setPosition({-100.0f, 12.0f, -6.0f});
  engine::Transform::setDrawBlend(engine_.time().fixedStepCount(), 0.5f);
  EXPECT_TRUE(vecNear(t.drawnPosition(), {-100.0f, 12.0f, -6.0f}));
  // Something only frames move is always drawn as it stands.
  engine::SceneObject* mover = scene_.createObject("Mover");
  mover->addComponent<FrameMover>();
  for (int i = 0; i < 5; ++i) {
    frames(1, k60Hz);
    EXPECT_TRUE(vecNear(mover->transform().drawnPosition(), mover->transform().position()));
  }
}

// A pooled effect switched on and placed by a step, or an object made there.
class Placer : public engine::Component {
public:
  void fixedUpdate() override {
    if (!target) return;
    target->setActive(true);
    target->transform().setPosition({500.0f, 0.0f, 0.0f});
    made = scene().createObject("Made");
    made->transform().setPosition({-300.0f, 0.0f, 0.0f});
    target = nullptr;
  }
  engine::SceneObject* target = nullptr;
  engine::SceneObject* made = nullptr;
};

TEST_F(DrawnPose, WhatAStepSwitchesOnOrMakesIsDrawnWhereItIsPlaced) {
  engine::SceneObject* effect = scene_.createObject("Effect");
  effect->setActive(false);
  Placer* placer = scene_.createObject("Placer")->addComponent<Placer>();
  frames(1, 0.02);
  placer->target = effect;
  frames(1, 0.03);  // the step at 0.04 places them; drawn half-way into the next
  EXPECT_TRUE(vecNear(effect->transform().drawnPosition(), {500.0f, 0.0f, 0.0f}));
  ASSERT_NE(placer->made, nullptr);
  EXPECT_TRUE(vecNear(placer->made->transform().drawnPosition(), {-300.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(t.drawnPosition().x, 15.0f, 1e-3);  // while the runner still blends
}

TEST_F(DrawnPose, ATransformTheLastStepLeftAloneIsDrawnAsItStands) {
  frames(1, 0.02);
  runner->setActive(false);  // no more steps move it
  frames(1, 0.03);
  EXPECT_TRUE(vecNear(t.drawnPosition(), t.position()));
  EXPECT_FLOAT_EQ(t.position().x, 10.0f);
}

}  // namespace
}  // namespace core_test
