// The carnivorous plant's snapping and its fall when struck, the cube a hit
// knocks loose, switchable effects and the scene animation of a run.
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/enemies/HitEnemy.h"
#include "game/player/PlayerFrontColliderScript.h"
#include "game/scenery/CubeRotate.h"
#include "game/scenery/Obstruct_AniEvent.h"
#include "game/scenery/Obstruct_CarlivoriusPlantController.h"
#include "game/scenery/SpecialEffect.h"
#include "scenery_scene.h"

namespace {

// The fixture stands one plant next to the player's front probe. The snapping head, the hit box
// and the burst are children of the plant, because the scripts on them act on the object they
// belong to. Time moves only through frames(), at 1/64 s a frame, and the frame that SetUp runs
// counts too: 68 more make 69/64, about 1.08 s.
class Plant : public SceneryScene {
protected:
  void SetUp() override {
    SceneryScene::SetUp();
    probe_ = scene_->createObject("Front")->addComponent<PlayerFrontColliderScript>();
    scene_->beginBuild();
    engine::SceneObject* o = scene_->createObject("Plant");
    o->transform().setPosition({300, 0, 30});
    o->addComponent<engine::BoxCollider>();
    body_ = o->addComponent<engine::RigidBody>();
    // Kinematic keeps gravity from moving it, so the plant stands until a hit clears this flag.
    body_->setIsKinematic(true);
    o->addComponent<engine::Animator>()->setController("CarnivorousPlant");
    source_ = o->addComponent<engine::AudioSource>();
    // The source must be silent at the start, since snapsIn counts a snap as the source going from
    // silent to playing.
    source_->setPlayOnAwake(false);
    source_->setClip("PlantLoop");
    burst_ = scene_->createObject("Burst", o);
    plant_ = o->addComponent<Obstruct_CarlivoriusPlantController>();
    // This is assigned before the build closes and the first frame runs, because the burst has to
    // be hidden when the plant starts.
    plant_->particles = burst_;
    engine::SceneObject* head = scene_->createObject("Head", o);
    snapping_ = head->addComponent<Obstruct_AniEvent>();
    hitBox_ = scene_->createObject("HitBox", o)->addComponent<HitEnemy>();
    scene_->endBuild();
    frames(1);
  }
  // Calls the hit box's collision callback directly, so no bodies have to touch. The weapon's tag
  // is what makes it count as a hit.
  void strike() {
    engine::SceneObject* weapon = scene_->createObject("Weapon");
    weapon->setTag("hit");
    engine::Collision c;
    c.object = weapon;
    hitBox_->onCollisionEnter(c);
  }
  // Counts the frames in which the source goes from silent to playing. A snap that comes while the
  // last sound still plays is not counted, so the sound has to end between snaps.
  int snapsIn(int n) {
    int snaps = 0;
    for (int i = 0; i < n; ++i) {
      const bool before = source_->isPlaying();
      frames(1);
      snaps += !before && source_->isPlaying();
    }
    return snaps;
  }

  PlayerFrontColliderScript* probe_ = nullptr;
  engine::RigidBody* body_ = nullptr;
  engine::AudioSource* source_ = nullptr;
  engine::SceneObject* burst_ = nullptr;
  Obstruct_CarlivoriusPlantController* plant_ = nullptr;
  Obstruct_AniEvent* snapping_ = nullptr;
  HitEnemy* hitBox_ = nullptr;
};

// With the frame from SetUp, the checks fall at 69/64 = 1.08 s, 73/64 = 1.14 s, 193/64 = 3.02 s
// and 201/64 = 3.14 s, on either side of the snaps at 1.1 s and 3.1 s.
TEST_F(Plant, SnapsAfterOnePointOneSecondsThenEveryTwo) {
  EXPECT_EQ(snapping_->audio, source_) << "found up the parents";
  EXPECT_EQ(snapsIn(68), 0);   // 1.08 s
  EXPECT_EQ(snapsIn(4), 1);    // by 1.14 s
  EXPECT_EQ(snapsIn(120), 0);  // before 3.1 s
  EXPECT_EQ(snapsIn(8), 1);
  EXPECT_FLOAT_EQ(source_->volume(), 1.0f);
}

TEST_F(Plant, WithSoundOffItsSnappingOnlyStopsItsSource) {
  Data::_Sound = false;
  // Started by hand so that the snap at 1.1 s has a sound to stop; 72 frames carry the clock to
  // 1.14 s.
  source_->play();
  frames(72);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(snapsIn(200), 0);
}

TEST_F(Plant, AHitKnocksItDownWithACrashAndABurstAndTheProbeRestsForPointSevenSeconds) {
  EXPECT_FALSE(burst_->activeSelf()) << "hidden when it starts";
  EXPECT_EQ(Obstruct_CarlivoriusPlantController::instance, plant_);
  strike();
  EXPECT_TRUE(burst_->activeSelf());
  EXPECT_FALSE(body_->isKinematic()) << "falls under physics";
  EXPECT_TRUE(plant_->enemy->getBool("dead"));
  EXPECT_FALSE(plant_->enemy->getBool("Attack"));
  EXPECT_EQ(obstructPlaying(), "Crash");
  EXPECT_FALSE(probe_->isFrontColliderActive());
  frames(44);  // 0.69 s
  EXPECT_FALSE(probe_->isFrontColliderActive());
  // 46 frames after the hit is 0.72 s, just past the 0.7 s for which the probe rests.
  frames(2);
  EXPECT_TRUE(probe_->isFrontColliderActive());
  EXPECT_FALSE(burst_->activeSelf());
  const float y = plant_->transform().position().y;
  frames(30);
  EXPECT_LT(plant_->transform().position().y, y) << "falling";
}

// With a plant every few pieces, the one struck falls, not the one that
// started last.
TEST_F(Plant, AHitKnocksDownThePlantItsHitBoxBelongsTo) {
  engine::SceneObject* other = scene_->createObject("OtherPlant");
  auto* otherBody = other->addComponent<engine::RigidBody>();
  otherBody->setIsKinematic(true);
  other->addComponent<Obstruct_CarlivoriusPlantController>()->particles = scene_->createObject("OtherBurst", other);
  frames(1);
  // The second plant must have taken over instance, or a hit that went through instance would pass
  // this test as well.
  ASSERT_NE(Obstruct_CarlivoriusPlantController::instance, plant_);
  strike();
  EXPECT_FALSE(body_->isKinematic());
  EXPECT_TRUE(burst_->activeSelf());
  EXPECT_TRUE(otherBody->isKinematic()) << "the other plant stands";
}

TEST_F(Plant, OnlyAnObjectTaggedHitStrikesIt) {
  // The stone keeps its default tag; otherwise it goes through the same callback as the weapon in
  // strike().
  engine::SceneObject* stone = scene_->createObject("Stone");
  engine::Collision c;
  c.object = stone;
  hitBox_->onCollisionEnter(c);
  EXPECT_TRUE(body_->isKinematic());
  EXPECT_TRUE(probe_->isFrontColliderActive());
}

TEST_F(Plant, ACubeIsKnockedLooseOnlyByAColliderTaggedWithHit) {
  engine::SceneObject* o = scene_->createObject("Cube");
  o->addComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* rb = o->addComponent<engine::RigidBody>();
  rb->setIsKinematic(true);
  auto* cube = o->addComponent<CubeRotate>();
  frames(1);
  // The tag is matched by what it contains, in lower case: "playerhit" frees the cube although it
  // is not equal to "hit". The body is read once, after all three have touched it.
  for (const char* tag : {"Player", "Untagged", "playerhit"}) {
    engine::SceneObject* other = scene_->createObject(tag);
    other->setTag(tag);
    cube->onTriggerEnter(*other->addComponent<engine::BoxCollider>());
  }
  EXPECT_FALSE(rb->isKinematic()) << "the tag contains \"hit\"";
  // The spelling has to match the logged text letter for letter.
  EXPECT_TRUE(engine_->log().contains("iskinamatic"));
}

TEST_F(Plant, AContinuousEffectSwitchedOffKeepsPlayingWithoutEmissionAndAOnceEffectStops) {
  for (SpecialEffect::EffectType type : {SpecialEffect::EffectType::Once, SpecialEffect::EffectType::Continuous}) {
    engine::SceneObject* o = scene_->createObject("Effect");
    auto* particles = o->addComponent<engine::ParticleSystem>();
    auto* glow = o->addComponent<engine::MeshRenderer>();
    auto* effect = o->addComponent<SpecialEffect>();
    effect->particles = {particles};
    effect->nonParticles = {glow};
    effect->type = type;
    effect->Enable();
    frames(2);
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_TRUE(glow->enabled());
    effect->Disable();
    frames(1);
    const bool continuous = type == SpecialEffect::EffectType::Continuous;
    // A continuous effect only has its emission flag cleared and its system plays on. A once
    // effect has its system stopped and keeps the flag set.
    if (continuous) {
      EXPECT_TRUE(particles->isPlaying());
      EXPECT_FALSE(particles->emission);
    } else {
      EXPECT_FALSE(particles->isEmitting());
      EXPECT_TRUE(particles->emission);
    }
    // Renderers have no emission to cut, so they are switched off for both types.
    EXPECT_FALSE(glow->enabled());
  }
}

}  // namespace
