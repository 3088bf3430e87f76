#pragma once
// Registers the animation components under the names content and the
// console use:
//   Animator.controller, Animator.state (read: the current state; write:
//   plays that state), Animator.speed, Animator.normalizedTime,
//   Animator.isInTransition, and every parameter of its controller by name
//   ("Player:Animator.isDuck"; writing True to a trigger sets it, False
//   resets it); operations setTrigger, resetTrigger, rebind.
//   ClipPlayer.clips, playAutomatically, defaultClip, isPlaying; operations
//   play, stop, rewind (each taking a clip name but stop, which stops all).
namespace engine {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& registry);

}  // namespace engine
