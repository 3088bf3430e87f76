// Props that call out as the character nears, and the short-lived effects.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/audio/AnimalSound.h"
#include "game/audio/EffetcController.h"
#include "game/audio/SoundEffectPool.h"
#include "game/player/PlayerControler.h"
#include "sound_scene.h"

namespace {

using Strings = std::vector<std::string>;

// Moves a character by hand along x past props and effects, and checks when they sound, when they
// may sound again and when they leave the scene. The player's own controller is disabled, so its
// position changes only through the helpers here, which run a frame after each move to let the
// components react. Lifetimes are counted in frames, 64 to the second.
class ProximitySounds : public SoundScene {
protected:
  void SetUp() override {
    SoundScene::SetUp();
    engine::SceneObject* p = scene_->createObject("Player");
    p->addComponent<PlayerControler>()->setEnabled(false);  // moved by hand
    character_ = &p->transform();
    character_->setPosition({0, 4, 0});
    build();
  }

  // The frame run here already weighs the prop against the character, so place the character first
  // when its starting side matters.
  AnimalSound* animalAt(float x) {
    engine::SceneObject* o = scene_->createObject("Animal");
    o->transform().setPosition({x, 0, 20});
    auto* a = o->addComponent<AnimalSound>();
    frames(1);
    return a;
  }
  void characterAt(float x) {
    character_->setPosition({x, 4, 0});
    frames(1);
  }
  // Counts the voices alive now on any source, not the calls made so far; a stopped call no longer
  // counts.
  int calls() const {
    int n = 0;
    for (const engine::AudioVoice& v : audio().voices()) n += v.clip->name() == "Animal";
    return n;
  }

  engine::Transform* character_ = nullptr;
};

TEST_F(ProximitySounds, CallsOutOnceAnApproachAndRearmsWhenPassed) {
  AnimalSound* animal = animalAt(300);
  characterAt(150);  // 150 away: too far
  EXPECT_FALSE(animal->_isLoad);
  characterAt(230);
  EXPECT_TRUE(animal->_isLoad);
  EXPECT_EQ(playing(obstruct_->audio), Strings{"Animal"});
  // Silences the first call, so that a voice counted at 260 could only be a second one.
  obstruct_->Stop();
  characterAt(260);
  EXPECT_EQ(calls(), 0) << "once an approach";
  // One unit past the prop at 300 is enough to clear the flag, which lets the move back to 240
  // call again.
  characterAt(301);
  EXPECT_FALSE(animal->_isLoad);
  characterAt(240);  // back behind it (a new approach after a revival)
  EXPECT_EQ(calls(), 1);
}

TEST_F(ProximitySounds, APropAlreadyBehindNeverCallsOut) {
  characterAt(310);
  AnimalSound* animal = animalAt(300);
  for (float x : {305.0f, 320.0f, 400.0f}) characterAt(x);
  EXPECT_FALSE(animal->_isLoad);
  EXPECT_EQ(calls(), 0);
}

TEST_F(ProximitySounds, WithSoundOffTheCallOutOnlyStopsTheTrackSource) {
  // Gives the track source something to lose: with sound off the approach still sets the flag, but
  // only stops this.
  obstruct_->PlayTream(true);
  Data::_Sound = false;
  AnimalSound* animal = animalAt(300);
  characterAt(250);
  EXPECT_TRUE(animal->_isLoad);
  EXPECT_TRUE(playing(obstruct_->audio).empty());
}

TEST_F(ProximitySounds, ASoundEffectWithOneClipPlaysItAndIsGoneAfterItsLength) {
  engine::SceneObject* o = scene_->createObject("Splash");
  auto* effect = o->addComponent<SoundEffectPool>();
  effect->soundSource = o->addComponent<engine::AudioSource>();
  effect->soundSource->setPlayOnAwake(false);
  effect->soundClips = {"Crash"};
  effect->poolAfterComplete = false;
  effect->effectLength = 0.5f;
  frames(1);
  for (int i = 0; i < 3; ++i) {
    effect->StartEffect();
    EXPECT_EQ(playing(effect->soundSource).back(), "Crash");
  }
  // Half a second is 32 frames: after 31 the object must still be there, after 33 it must be gone.
  frames(31);
  EXPECT_NE(scene_->find("Splash"), nullptr);
  frames(2);
  EXPECT_EQ(scene_->find("Splash"), nullptr);
}

TEST_F(ProximitySounds, AnEffectFollowsTheCharacterAndLivesHalfASecondByDefault) {
  scene_->createObject("EffetcsRoot");
  struct Case {
    const char* id;
    float lifetime;
    const char* parent;
    int frames;
  };
  // Zero and negative lifetimes both fall back to half a second, 32 frames, while 0.25 is kept and
  // gives 16.
  for (const Case& c : {Case{"point", 0.0f, "Player", 32}, Case{"dust", -1.0f, "EffetcsRoot", 32},
                        Case{"dust", 0.25f, "EffetcsRoot", 16}}) {
    engine::SceneObject* o = scene_->createObject("Effect");
    // Kept inactive until ID and lifetime are set, because activation already picks the parent
    // from them, before any frame runs.
    o->setActive(false);
    auto* e = o->addComponent<EffetcController>();
    e->ID = c.id;
    e->customDestroyTime = c.lifetime;
    o->setActive(true);
    ASSERT_NE(o->parent(), nullptr);
    EXPECT_EQ(o->parent()->name(), c.parent);
    frames(c.frames - 1);
    EXPECT_FALSE(o->isDestroyed()) << c.id << " " << c.lifetime;
    frames(2);
    // Looked up by path, since the pointer may no longer be valid once the object is destroyed.
    EXPECT_EQ(scene_->find(std::string(c.parent) + "/Effect"), nullptr) << c.id << " " << c.lifetime;
  }
}

}  // namespace
