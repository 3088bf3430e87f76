#pragma once
// The carnivorous plant's hit box: struck by an object tagged "hit", the
// plant dies and falls under physics with a crash and a burst, and for 0.7
// seconds the character's front probe ignores obstacles so the falling
// plant does not count as one. The plant struck is the one the hit box
// belongs to; a hit box on its own acts on the plant that started last.
#include "engine/core/component.h"

class Obstruct_CarlivoriusPlantController;
class SoundObstructController;

class HitEnemy : public engine::Component {
public:
  SoundObstructController* _SoundObstruct = nullptr;

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;

private:
  Obstruct_CarlivoriusPlantController* plant() const;
  engine::Routine afterHit();
};
