#pragma once
// The base of everything attached to a scene object. The hooks run in the
// order the frame loop gives (engine/platform/engine.h): awake when the
// component is made or loaded, start before its first frame update, then
// update / fixedUpdate / lateUpdate while its object is active and it is
// enabled, onEnable / onDisable as that changes, onDestroy at the end of the
// frame it was destroyed in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/routine.h"

namespace engine {

class Collider;
class Scene;
class SceneObject;
class Transform;
struct Collision;
struct TypeInfo;

class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  const TypeInfo* typeInfo() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Defined in scene_object.h, which every user of components includes.
  template <class T>
  T* getComponent() const;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  // The application went to the background (the window lost focus or was
  // minimised) or came back.
  virtual void onApplicationPause(bool /*paused*/) {}

  // Routines, by name.
  void startRoutine(std::string_view name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Calls scheduled by name after `delay` seconds of game time. Without a
  // callable, the registered operation of that name is called.
  void invoke(std::string name, float delay);
  void invoke(std::string name, float delay, std::function<void()> call);
  void invokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // Where it was made among the scene's components: hooks run in this order.
  uint64_t order() const { return order_; }

  // Which per-frame hooks a class overrides, so the scene only calls those.
  enum Hook : uint32_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  template <class T>
  static constexpr uint32_t hooksOf() {
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
    return hooks;
  }

private:
  friend class SceneObject;
  friend class Scene;

  // Calls onEnable or onDisable when that changes what the component last
  // heard, so a hook that switches things on or off, or makes objects, can
  // never make another component hear the same news twice.
  void goLive(bool live);

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t hooks_ = 0;
  uint64_t order_ = 0;  // creation order within the scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool live_ = false;           // onEnable was the last of onEnable / onDisable it heard
  bool listedToStart_ = false;  // in one of the scene's lists of components to start
};

}  // namespace engine
