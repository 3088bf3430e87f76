#pragma once
// A switchable effect: particle systems and plain renderers shown and hidden
// together. A `Once` effect's systems are played and stopped; a `Continuous`
// effect's keep playing and only have their emission switched, so what was
// already in the air drifts on.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class SpecialEffect : public engine::Component {
public:
  enum class EffectType : int32_t { Once = 0, Continuous = 1 };

  std::vector<engine::ParticleSystem*> particles;
  std::vector<engine::MeshRenderer*> nonParticles;
  EffectType type = EffectType::Once;

  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  void SetEnabled(bool b);
};
