/*
 * Exposes Animator and ClipPlayer to the type registry under fixed names, so that generic code can
 * read, write and call them. Writes that must do more than store a value go through the component:
 * setting "state" calls play(), and setting "controller" calls setController(). Controller
 * parameters differ from one animator to another, so a hook looks them up on the live object.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/type_builder.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) {
  auto animator = registry.add<Animator>("Animator");
  animator
      .property(
          "controller", [](Animator& a) { return a.controller(); },
          [](Animator& a, const std::string& name) { a.setController(name); })
      .property(
          "state", [](Animator& a) { return a.currentStateName(); },
          [](Animator& a, const std::string& state) { a.play(state); })
      .field("speed", &Animator::speed)
      .property("normalizedTime", [](Animator& a) { return a.normalizedTime(); })
      .property("isInTransition", [](Animator& a) { return a.isInTransition(); })
      .method("setTrigger", &Animator::setTrigger)
      .method("resetTrigger", &Animator::resetTrigger)
      .method("rebind", &Animator::rebind);
  // The parameters come from the controller, so they are found by name when
  // a path asks for one.
  animator.info().dynamicField = [](std::string_view name, void*& owner) {
    // Leaves owner as it is, because the field's get and set cast that same pointer back to
    // Animator. Null means an idle animator or an unknown name.
    return static_cast<const Animator*>(owner)->parameterField(name);
  };

  registry.add<ClipPlayer>("ClipPlayer")
      .field("clips", &ClipPlayer::clips)
      .field("playAutomatically", &ClipPlayer::playAutomatically)
      .field("defaultClip", &ClipPlayer::defaultClip)
      .property("isPlaying", [](ClipPlayer& p) { return p.isPlaying(); })
      .method("play", &ClipPlayer::play)
      .method("stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::stop))
      .method("rewind", static_cast<void (ClipPlayer::*)(std::string_view)>(&ClipPlayer::rewind));
}

}  // namespace engine
