// Props that spring as the character nears them: their distances, their
// sounds, which of them re-arm and which fire once.
#include <cmath>
#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/render/particle_system.h"
#include "game/enemies/AttackEnemy.h"
#include "game/scenery/Obstruct_CarlivoriusPlantController.h"
#include "game/scenery/Obstruct_TreeJumpController.h"
#include "game/scenery/downDoor.h"
#include "game/scenery/SpecialEffect.h"
#include "game/scenery/skateboard.h"
#include "scenery_scene.h"

namespace {

class ProximityTriggers : public SceneryScene {
public:
  ProximityTrigger* make(const struct Kind& k);
  template <class C>
  ProximityTrigger* with(const char* clip) {
    return propAt<C>(300, 20, clip);
  }
};

struct Kind {
  const char* name;
  std::function<ProximityTrigger*(ProximityTriggers&)> make;
  float distance;
  const char* sound;
  bool rearms;
  float clipSpeed;  // 0: no clip
};

const Kind kKinds[] = {
    {"tree", [](ProximityTriggers& s) { return s.with<Obstruct_TreeJumpController>("Tree_Fall"); }, 100, "TreeJump",
     true, 1.5f},
    {"skateboard", [](ProximityTriggers& s) { return s.with<skateboard>("Board_Roll"); }, 100, "TreeJump", true, 0.3f},
    {"ambusher", [](ProximityTriggers& s) { return s.with<AttackEnemy>("Ambush_Drop"); }, 100, "TreeJump", true, 1.0f},
    {"door", [](ProximityTriggers& s) { return s.with<downDoor>(nullptr); }, 100, "TreeJump", false, 0},
    {"plant", [](ProximityTriggers& s) { return s.with<Obstruct_CarlivoriusPlantController>(nullptr); }, 300, "Snake",
     false, 0},
};

ProximityTrigger* ProximityTriggers::make(const Kind& k) { return k.make(*this); }

TEST_F(ProximityTriggers, SpringWithinTheirDistanceFromBehindWithTheirSound) {
  for (const Kind& k : kKinds) {
    ProximityTrigger* prop = make(k);
    // The prop is 20 off the path: find the x just outside and just inside its distance.
    const float reach = std::sqrt(k.distance * k.distance - 20.0f * 20.0f - 4.0f * 4.0f);
    characterAt(300 - reach - 1);
    EXPECT_FALSE(prop->_isLoad) << k.name;
    characterAt(300 - reach + 1);
    EXPECT_TRUE(prop->_isLoad) << k.name;
    EXPECT_EQ(obstructPlaying(), k.sound) << k.name;
    if (k.clipSpeed > 0) {
      EXPECT_TRUE(prop->_Ani->isPlaying("Down")) << k.name;
      EXPECT_FLOAT_EQ(prop->_Ani->speed("Down"), k.clipSpeed) << k.name;
    }
    scene_->destroy(&prop->object());
    obstruct_->Stop();
    characterAt(0);
  }
}

TEST_F(ProximityTriggers, TheReArmingKindsRewindHalfASecondAfterThePassAndTheOthersFireOnce) {
  for (const Kind& k : kKinds) {
    ProximityTrigger* prop = make(k);
    characterAt(250);
    ASSERT_TRUE(prop->_isLoad) << k.name;
    obstruct_->Stop();
    characterAt(301, 16);  // a quarter of a second past it
    EXPECT_EQ(prop->_isLoad, !k.rearms) << k.name;
    if (k.clipSpeed > 0) {
      EXPECT_GT(prop->_Ani->time("Down"), 0.0) << k.name << ": not yet rewound";
    }
    frames(24);
    if (k.clipSpeed > 0) {
      EXPECT_EQ(prop->_Ani->time("Down"), 0.0) << k.name << ": rewound";
    }
    characterAt(150, 64 * 8);  // back behind it (a revival), until the longest drop has played out
    characterAt(250);          // a second approach
    EXPECT_EQ(obstructPlaying(), k.rearms ? k.sound : "") << k.name;
    scene_->destroy(&prop->object());
    obstruct_->Stop();
    characterAt(0);
  }
}

TEST_F(ProximityTriggers, APropTheCharacterReachesFromAheadNeverSprings) {
  for (const Kind& k : kKinds) {
    characterAt(310);
    ProximityTrigger* prop = make(k);
    for (float x : {305.0f, 301.0f, 320.0f}) characterAt(x);
    EXPECT_FALSE(prop->_isLoad) << k.name;
    EXPECT_EQ(obstructPlaying(), "") << k.name;
    scene_->destroy(&prop->object());
  }
}

TEST_F(ProximityTriggers, AClipStillPlayingHoldsTheNextDropBack) {
  ProximityTrigger* tree = with<Obstruct_TreeJumpController>("Tree_Fall");
  characterAt(250);
  ASSERT_TRUE(tree->_isLoad);
  tree->_isLoad = false;  // re-armed, but the tree is still falling
  obstruct_->Stop();
  characterAt(255);
  EXPECT_FALSE(tree->_isLoad);
  EXPECT_EQ(obstructPlaying(), "");
}

// A board's sparks fly from the moment it rolls out until it is wound back;
// a door's dust shows once as it drops and the door stays down.
TEST_F(ProximityTriggers, ItsEffectShowsAsItSpringsAndHidesAsItIsWoundBack) {
  for (bool rearming : {true, false}) {
    ProximityTrigger* prop = rearming ? with<skateboard>("Board_Roll") : with<downDoor>(nullptr);
    auto* particles = prop->object().addComponent<engine::ParticleSystem>();
    particles->loop = true;
    particles->stop();
    auto* effect = prop->object().addComponent<SpecialEffect>();
    effect->particles = {particles};
    effect->type = rearming ? SpecialEffect::EffectType::Continuous : SpecialEffect::EffectType::Once;
    prop->effect = effect;
    characterAt(150);
    EXPECT_FALSE(particles->isPlaying()) << rearming;
    characterAt(250);
    EXPECT_TRUE(particles->isEmitting()) << rearming;
    characterAt(301, 64);  // past it, a second after
    EXPECT_EQ(particles->emission, !rearming) << rearming;
    scene_->destroy(&prop->object());
    characterAt(0);
  }
}

}  // namespace
