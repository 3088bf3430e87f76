// The ground enemy's thresholds: it watches beyond 70, runs at the
// character at 30 between 5 and 70, attacks within 5 while backing off.
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/enemies/EnemyScript.h"
#include "scenery_scene.h"

namespace {

using engine::Vec3;

class GroundEnemy : public SceneryScene {
protected:
  EnemyScript* enemyAt(Vec3 at) {
    scene_->beginBuild();
    engine::SceneObject* o = scene_->createObject("Enemy");
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider>();
    auto* rb = o->addComponent<engine::RigidBody>();
    rb->setUseGravity(false);
    o->addComponent<engine::Animator>()->setController("RoadsideEnemy");
    EnemyScript* e = o->addComponent<EnemyScript>();
    scene_->endBuild();
    return e;
  }
  // One physics step with the character at the origin's height and the
  // enemy `d` ahead of it along x.
  void step() { engine_->frame(0.02); }
};

TEST_F(GroundEnemy, RunsAttacksOrBacksOffByItsDistance) {
  struct Case {
    float d;
    float velocityX;  // toward the character is -x
    const char* state;
  };
  const Case cases[] = {
      {80, 0, "Idle"},                     // watching: left alone
      {70, 0, "Idle"},                     // 70 is not within sight
      {50, -30, "Run"},                    // runs at it
      {10, -30, "Run"},  {5, 30, "Idle"},  // exactly 5: backs away, neither runs nor attacks
      {3, 30, "Attack"},                   // attacks, backing away at the same time
  };
  for (const Case& c : cases) {
    EnemyScript* e = enemyAt({c.d, 4, 0});
    step();
    EXPECT_NEAR(e->enemyRB->velocity().x, c.velocityX, 0.01f) << c.d;
    const engine::Animator* a = e->enemyAnim;
    EXPECT_EQ(a->isInTransition() ? a->nextStateName() : a->currentStateName(), c.state) << c.d;
    scene_->destroy(&e->object());
    frames(1);
  }
}

TEST_F(GroundEnemy, FacesTheCharacterAtItsOwnHeightAndADeadOneIsLeftAlone) {
  EnemyScript* e = enemyAt({30, 10, 30});
  step();
  const Vec3 f = e->transform().forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-4f) << "level";
  EXPECT_NEAR(f.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(f.z, -0.7071f, 1e-3f);
  // 30 along the line to the character; its vertical share is left to physics.
  const Vec3 v = e->enemyRB->velocity();
  EXPECT_NEAR(v.x, -30.0f * 30.0f / engine::length({30, 6, 30}), 0.01f);
  EXPECT_NEAR(v.z, v.x, 0.01f);

  EnemyScript* dead = enemyAt({30, 4, -20});
  dead->object().setTag("deadenemy");
  step();
  EXPECT_EQ(dead->enemyRB->velocity(), Vec3::zero());
}

TEST_F(GroundEnemy, ComesToRestOnceTheCharacterIsOutOfItsSight) {
  EnemyScript* e = enemyAt({40, 4, 20});
  step();
  ASSERT_GT(engine::length(e->enemyRB->velocity()), 29.0f);
  character_->setPosition({400, 4, 0});  // run past and away
  step();
  EXPECT_EQ(e->enemyRB->velocity(), Vec3::zero());
}

TEST_F(GroundEnemy, IsBackAtItsPostStandingWhenItsPieceIsLaidAgain) {
  EnemyScript* e = enemyAt({50, 4, 20});
  for (int i = 0; i < 10; ++i) step();
  ASSERT_NE(e->transform().position(), Vec3(50, 4, 20)) << "it ran";
  e->object().setActive(false);  // the piece retired...
  character_->setPosition({1000, 4, 0});
  e->object().setActive(true);  // ...and laid again
  EXPECT_EQ(e->transform().position(), Vec3(50, 4, 20));
  EXPECT_EQ(e->enemyRB->velocity(), Vec3::zero());
}

}  // namespace
