#pragma once
// The registry entry every proximity prop shares: its fields, declared on
// ProximityTrigger, and ResetAnim.
#include "engine/animation/clip_player.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "game/audio/SoundObstructController.h"
#include "game/scenery/ProximityTrigger.h"
#include "game/scenery/SpecialEffect.h"

// The proximity props share their fields (declared on ProximityTrigger).
template <class P>
engine::TypeBuilder<P> registerTrigger(engine::TypeRegistry& registry, const char* name) {
  return registry.add<P>(name)
      .field("_DistanceAni", static_cast<float P::*>(&P::_DistanceAni))
      .field("_Player", static_cast<engine::Transform * P::*>(&P::_Player))
      .field("_Ani", static_cast<engine::ClipPlayer * P::*>(&P::_Ani))
      .field("_isLoad", static_cast<bool P::*>(&P::_isLoad))
      .field("_SoundObstruct", static_cast<SoundObstructController * P::*>(&P::_SoundObstruct))
      .field("effect", static_cast<SpecialEffect * P::*>(&P::effect))
      .method("ResetAnim", static_cast<void (P::*)()>(&P::ResetAnim));
}
