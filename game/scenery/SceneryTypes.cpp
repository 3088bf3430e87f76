// The animated scenery: props that spring as the character nears, shuttles,
// spinners, the carnivorous plant, the cube, switchable effects.
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/GameTypes.h"
#include "game/audio/SoundObstructController.h"
#include "game/scenery/Anim.h"
#include "game/scenery/CubeRotate.h"
#include "game/scenery/MoveA2BScript.h"
#include "game/scenery/MovingAnimal.h"
#include "game/scenery/Obstruct_AniEvent.h"
#include "game/scenery/Obstruct_CarlivoriusPlantController.h"
#include "game/scenery/Obstruct_TreeJumpController.h"
#include "game/scenery/ProximityTriggerFields.h"
#include "game/scenery/RotateTire.h"
#include "game/scenery/RotateWheel.h"
#include "game/scenery/SpecialEffect.h"
#include "game/scenery/cartMoving.h"
#include "game/scenery/downDoor.h"
#include "game/scenery/rotateWheels.h"
#include "game/scenery/skateboard.h"
#include "game/scenery/wheelMove.h"

using engine::TypeRegistry;

namespace {

// registerTrigger enters the shared fields and ResetAnim, then returns its builder, so a prop's
// own entries chain after the call. A prop that adds nothing to the shared set, as skateboard does
// here, needs only the call itself.
void registerTriggers(TypeRegistry& registry) {
  registerTrigger<Obstruct_TreeJumpController>(registry, "Obstruct_TreeJumpController")
      .instance(&Obstruct_TreeJumpController::instance);
  registerTrigger<skateboard>(registry, "skateboard");
  // An anim set before start is kept; downDoor looks up its own object's animator only when this
  // is null.
  registerTrigger<downDoor>(registry, "downDoor").field("anim", &downDoor::anim);
  registerTrigger<Obstruct_CarlivoriusPlantController>(registry, "Obstruct_CarlivoriusPlantController")
      .instance(&Obstruct_CarlivoriusPlantController::instance)
      .field("enemy", &Obstruct_CarlivoriusPlantController::enemy)
      .field("rb", &Obstruct_CarlivoriusPlantController::rb)
      .field("particles", &Obstruct_CarlivoriusPlantController::particles);
}

// S must have both flags and both turn methods under these names, or the template does not compile
// for it.
template <class S>
void registerShuttle(TypeRegistry& registry, const char* name) {
  // For cartMoving the members are declared on TimedShuttle, so &S::forwardcheck has the type bool
  // TimedShuttle::*. Each cast turns such a pointer into a member pointer of S, a conversion the
  // language allows from base to derived.
  registry.add<S>(name)
      .field("forwardcheck", static_cast<bool S::*>(&S::forwardcheck))
      .field("backcheck", static_cast<bool S::*>(&S::backcheck))
      .method("ForwardTrue", static_cast<void (S::*)()>(&S::ForwardTrue))
      .method("BackwardTrue", static_cast<void (S::*)()>(&S::BackwardTrue));
}

void registerMovers(TypeRegistry& registry) {
  registerShuttle<cartMoving>(registry, "cartMoving");
  registerShuttle<MovingAnimal>(registry, "MovingAnimal");
  // Enters the two flags alone; registerShuttle would add the turn methods as well.
  registry.add<MoveA2BScript>("MoveA2BScript")
      .field("forwardcheck", &MoveA2BScript::forwardcheck)
      .field("backcheck", &MoveA2BScript::backcheck);
  // Entered without fields: a spinner such as RotateTire takes its angle from its perSixtieth
  // override, so another angle means changing code, not data.
  registry.add<RotateTire>("RotateTire");
  registry.add<RotateWheel>("RotateWheel");
  registry.add<rotateWheels>("rotateWheels");
  registry.add<wheelMove>("wheelMove");
}

void registerOthers(TypeRegistry& registry) {
  registry.add<Obstruct_AniEvent>("Obstruct_AniEvent")
      .field("audio", &Obstruct_AniEvent::audio)
      .method("CallSoundCarlivorousPlant", &Obstruct_AniEvent::CallSoundCarlivorousPlant);
  registry.add<CubeRotate>("CubeRotate").field("rb", &CubeRotate::rb);
  // Pairs each name with its enumerator, for the type field entered below; a new EffectType value
  // needs its own pair here.
  registry.addEnum<SpecialEffect::EffectType>(
      "SpecialEffect.EffectType",
      {{"Once", SpecialEffect::EffectType::Once}, {"Continuous", SpecialEffect::EffectType::Continuous}});
  // Enable and Disable are SetEnabled with true and false, so the three methods share one path.
  registry.add<SpecialEffect>("SpecialEffect")
      .field("particles", &SpecialEffect::particles)
      .field("nonParticles", &SpecialEffect::nonParticles)
      .field("type", &SpecialEffect::type)
      .method("Enable", &SpecialEffect::Enable)
      .method("Disable", &SpecialEffect::Disable)
      .method("SetEnabled", &SpecialEffect::SetEnabled);
  registry.add<Anim>("Anim").instance(&Anim::instance).field("_Ani", &Anim::_Ani).method("PlayAnim", &Anim::PlayAnim);
}

}  // namespace

// A new scenery type reaches the registry by joining one of these three groups.
void registerSceneryTypes(TypeRegistry& registry) {
  registerTriggers(registry);
  registerMovers(registry);
  registerOthers(registry);
}
