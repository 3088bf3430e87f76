/*
 * Switches an effect's particle systems and renderers from one flag, skipping null entries.
 */
#include "game/scenery/SpecialEffect.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

void SpecialEffect::SetEnabled(bool b) {
  for (engine::ParticleSystem* p : particles) {
    if (!p) continue;
    if (b) p->play();
    else if (type == EffectType::Once) p->stop();
    // Stays after play, so a Continuous system is already running when its emission comes on.
    if (type == EffectType::Continuous) p->emission = b;
  }
  for (engine::MeshRenderer* r : nonParticles)
    if (r) r->setEnabled(b);
}
