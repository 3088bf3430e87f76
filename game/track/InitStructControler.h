#pragma once
// A spawn point in a track piece: as the character approaches, it borrows
// one obstacle of its listed kinds from the pool and sets it there, moving a
// single-lane obstacle onto a random side lane. It re-arms once the
// character has left it well behind.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class TutorialManager;

class InitStructControler : public engine::Component {
public:
  std::vector<const engine::Template*> _StrucEnable;  // kinds, by their names
  // Farther to the side than this from the character is beside the track
  // (its lanes, an S-bend's swing and the character's own offset lie within).
  static constexpr float kBesideTheTrack = 60.0f;

  float _MinDistanceInit = 100.0f;
  bool _InitEnable = true;
  engine::Transform* _Player = nullptr;
  bool _IsInstance = false;
  TutorialManager* _Tuto = nullptr;

  void start() override;
  void update() override;
  void InitStruct();

private:
  engine::SceneObject* borrow();
  bool reportedEmpty_ = false;
};
