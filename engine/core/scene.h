#pragma once
// A scene: the objects of one level, their components in creation order, and
// the routines and scheduled calls that belong to them. The engine's frame
// loop drives it through the run* stages; the order of those stages is written
// down once, in engine/platform/engine.h.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_scheduler.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"

namespace engine {

class GameTime;

class Scene {
public:
  explicit Scene(GameTime& clock, std::string name = "");
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Destroys every object; each component gets onDisable (if enabled) and onDestroy.
  ~Scene();

  const std::string& name() const { return name_; }
  GameTime& clock() const { return *clock_; }

  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject* instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // The object and its descendants go at the end of the frame; until then
  // they still work, but isDestroyed() is true.
  void destroy(SceneObject* object);

  // Active objects only, first in creation order (as a search by name or tag
  // in the running game sees them).
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
  // Inactive objects too: what a component looks up when it starts may sit
  // under a panel that is only shown later (the HUD is hidden until a run).
  SceneObject* findIncludingInactive(std::string_view name) const;
  // "A/B/C" from a root object, inactive objects included.
  SceneObject* findPath(std::string_view path) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size() - holes_; }

  // While a build is open (content loading a scene or template), awake and
  // onEnable calls are held back until the build closes, so that every field
  // and reference is set before any component runs.
  void beginBuild() { ++building_; }
  void endBuild();

  // Frame stages.
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  void advanceSchedules();
  void flushDestroyed();
  // Tells every live component that the application paused or resumed.
  void broadcastApplicationPause(bool paused);

  RoutineScheduler& routines() { return routines_; }
  CallScheduler& calls() { return calls_; }

private:
  friend class SceneObject;
  friend class Component;

  void adopt(Component* c);
  void awaken(Component* c);
  void enableChanged(Component* c, bool nowEnabled);
  void rootAdded(SceneObject* o) { roots_.push_back(o); }
  // A component that has not started went live: it starts before the next
  // updates (unless it goes dark again first).
  void readyToStart(Component* c) {
    if (c->listedToStart_) return;  // still waiting for its turn
    c->listedToStart_ = true;
    readyToStart_.push_back(c);
    startsDue_ = true;
  }
  void takeReadyToStart(uint64_t from, uint64_t madeBefore);
  void rootRemoved(SceneObject* o);
  void destroyNow(SceneObject* object);
  void compact();
  // A component went live or dark: it joins or leaves the lists of the
  // per-frame hooks it has.
  void liveChanged(Component* c, bool live);
  template <class Call>
  void runHook(int hook, Call call);

  GameTime* clock_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order, holes until compacted
  size_t holes_ = 0;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;
  // Components that went live before they started, in the order they did;
  // the many pooled components waiting switched off are in no list a frame
  // looks at.
  std::vector<Component*> readyToStart_;
  std::vector<Component*> pendingAwake_;
  // For each per-frame hook (update, fixed update, late update), the live
  // components that have it, in creation order: a frame passes over only
  // those, not over every pooled object waiting switched off, and asks none
  // of them whether its object and all its parents are active.
  static constexpr int kHooks = 3;
  std::vector<Component*> live_[kHooks];
  size_t hooked_[kHooks] = {};  // components ever made with each hook
  uint64_t liveChanges_ = 0;    // any list changed (a hook switched something on or off)
  uint64_t nextOrder_ = 0;      // the creation order the next component gets
  // Kept between frames so that starting components allocates nothing: the
  // components a pass of runStarts looks at (a heap, the earliest made on
  // top) and those left for the next pass.
  std::vector<Component*> startsDueScratch_, startsWaitingScratch_;
  std::vector<SceneObject*> pendingDestroy_;
  int building_ = 0;
  bool startsDue_ = false;  // readyToStart_ has had something added since the last pass
  bool tearingDown_ = false;
  RoutineScheduler routines_;
  CallScheduler calls_;
};

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && (includeInactive || c->object().activeInHierarchy()))
      if (T* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

}  // namespace engine
