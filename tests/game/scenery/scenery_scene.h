#pragma once
// The sound scene with the game's animation clips too, a character moved by
// hand along x, and props made on the spot.
#include <string>

#include "../audio/sound_scene.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/clip_player.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "game/player/PlayerControler.h"

class SceneryScene : public SoundScene {
protected:
  void SetUp() override {
    SoundScene::SetUp();
    engine::AnimationLibrary::current()->loadFolder(std::filesystem::path(RUNNER_CONTENT_DIR) / "animation");
    // Only the sounds and clips are read: name the ground's layer as the game does.
    if (engine::Layers::nameToLayer("Ground") < 0) engine::Layers::define(8, "Ground");
    engine::SceneObject* p = scene_->createObject("Player");
    p->setTag("Player");
    p->addComponent<PlayerControler>()->setEnabled(false);  // moved by hand
    character_ = &p->transform();
    character_->setPosition({0, 4, 0});
    build();
  }

  template <class C>
  C* propAt(float x, float z = 20.0f, const char* clip = nullptr) {
    scene_->beginBuild();
    engine::SceneObject* o = scene_->createObject("Prop");
    o->transform().setPosition({x, 0, z});
    if (clip) {
      auto* player = o->addComponent<engine::ClipPlayer>();
      player->clips = {std::string("Down=") + clip};
      player->playAutomatically = false;
    }
    C* c = o->addComponent<C>();
    scene_->endBuild();
    frames(1);
    return c;
  }
  void characterAt(float x, int n = 1) {
    character_->setPosition({x, 4, 0});
    frames(n);
  }
  std::string obstructPlaying() const {
    std::vector<std::string> p = playing(obstruct_->audio);
    return p.empty() ? "" : p.back();
  }

  engine::Transform* character_ = nullptr;
};
