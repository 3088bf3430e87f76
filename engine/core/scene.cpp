#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_time.h"
#include "engine/core/invariant.h"

namespace engine {

Scene::Scene(GameTime& clock, std::string name) : clock_(&clock), name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  for (Component* c : components_) {
    if (!c || !c->awoken_) continue;
    c->goLive(false);
  }
  for (Component* c : components_) {
    if (!c || !c->awoken_) continue;
    c->destroyed_ = true;
    c->onDestroy();
  }
  // Routines and calls end with their component, while it still exists: a
  // routine's locals (a guard that switches something back) may reach it as
  // the routine goes. Left to the schedulers' own destructors they would go
  // after the objects were freed.
  for (Component* c : components_) {
    if (!c) continue;
    routines_.stopAll(c);
    calls_.cancelAll(c);
  }
  components_.clear();
  objects_.clear();
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
  // A child of another scene's object would be freed with that scene.
  if (!ENGINE_CHECK(!parent || &parent->scene() == this)) parent = nullptr;
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = object.get();
  o->index_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->transform_.parentChanged();
  } else {
    roots_.push_back(o);
  }
  return o;
}

SceneObject* Scene::instantiate(const Template& t, SceneObject* parent) { return t.instantiate(*this, parent); }

SceneObject* Scene::instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent) {
  // Placed before its components wake, as they may read where they are.
  beginBuild();
  SceneObject* o = t.instantiate(*this, parent);
  if (o) {
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
  }
  endBuild();
  return o;
}

namespace {
constexpr uint32_t kHookBits[] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
}

void Scene::adopt(Component* c) {
  c->order_ = nextOrder_++;
  // Each hook's live list has room for every component that has the hook,
  // so that switching one on in play never grows it.
  for (int h = 0; h < kHooks; ++h) {
    if (!(c->hooks_ & kHookBits[h])) continue;
    std::vector<Component*>& list = live_[h];
    if (++hooked_[h] > list.capacity()) list.reserve(std::max(hooked_[h], 2 * list.capacity()));
  }
  components_.push_back(c);
  // The start lists have room for every component there is (each is in one
  // of them at most once), so that play does not grow them.
  if (components_.size() > readyToStart_.capacity()) {
    const size_t room = 2 * components_.size();
    for (auto* list : {&readyToStart_, &startsDueScratch_, &startsWaitingScratch_}) list->reserve(room);
  }
  if (building_ > 0) pendingAwake_.push_back(c);
  else awaken(c);
}

void Scene::awaken(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  c->awoken_ = true;
  c->awake();
  if (!c->destroyed_ && c->isActiveAndEnabled()) c->goLive(true);
}

void Scene::endBuild() {
  if (building_ == 0 || --building_ > 0) return;
  // Awake calls may build more (a component instantiating a template); those
  // land in a fresh list and are woken by their own build.
  std::vector<Component*> woken;
  woken.swap(pendingAwake_);
  for (Component* c : woken) awaken(c);
}

void Scene::rootRemoved(SceneObject* o) { std::erase(roots_, o); }

void Scene::destroy(SceneObject* object) {
  if (!object || object->destroyed_ || tearingDown_) return;
  // Another scene's object is not in this one's lists to be freed.
  if (!ENGINE_CHECK(&object->scene() == this)) return;
  struct Mark {
    static void run(SceneObject* o) {
      o->destroyed_ = true;
      for (SceneObject* c : o->children_) run(c);
    }
  };
  Mark::run(object);
  pendingDestroy_.push_back(object);
}

SceneObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

SceneObject* Scene::findPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (root->name_ != rootName || root->destroyed_) continue;
    if (slash == std::string_view::npos) return root;
    if (SceneObject* found = root->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
// For a heap with the earliest made component on top.
bool madeLater(const Component* a, const Component* b) { return a->order() > b->order(); }
}  // namespace

void Scene::runStarts() {
  // A component starts before its first frame update, once its object is
  // active and it is enabled: the components made before this pass start in
  // creation order, each that is live at its turn, so one that an earlier
  // start call switches on starts in the same pass and one it switches off
  // does not. Components made during the pass wait for the next one.
  if (!startsDue_) return;
  startsDue_ = false;
  std::vector<Component*>& due = startsDueScratch_;
  due.clear();
  startsWaitingScratch_.clear();
  const uint64_t madeBefore = nextOrder_;
  takeReadyToStart(0, madeBefore);
  while (!due.empty()) {
    std::pop_heap(due.begin(), due.end(), madeLater);
    Component* c = due.back();
    due.pop_back();
    c->listedToStart_ = false;
    if (c->destroyed_ || c->started_ || !c->live_) continue;  // one going live again is listed again
    c->started_ = true;
    c->start();
    if (!readyToStart_.empty()) takeReadyToStart(c->order_ + 1, madeBefore);
  }
  readyToStart_.swap(startsWaitingScratch_);
  if (!readyToStart_.empty()) startsDue_ = true;
}

// Moves the components that went live into this pass, if their turn is still
// to come (made from `from` on, and before the pass began), or else into the
// list for the next pass.
void Scene::takeReadyToStart(uint64_t from, uint64_t madeBefore) {
  for (Component* c : readyToStart_) {
    if (c->order_ < from || c->order_ >= madeBefore) {
      startsWaitingScratch_.push_back(c);
      continue;
    }
    startsDueScratch_.push_back(c);
    std::push_heap(startsDueScratch_.begin(), startsDueScratch_.end(), madeLater);
  }
  readyToStart_.clear();
}

namespace {

enum HookIndex { kUpdateHook, kFixedUpdateHook, kLateUpdateHook };

bool orderBefore(const Component* c, uint64_t order) { return c->order() < order; }

}  // namespace

void Scene::liveChanged(Component* c, bool live) {
  if (tearingDown_) return;
  for (int h = 0; h < kHooks; ++h) {
    if (!(c->hooks_ & kHookBits[h])) continue;
    std::vector<Component*>& list = live_[h];
    const auto at = std::lower_bound(list.begin(), list.end(), c->order_, orderBefore);
    const bool listed = at != list.end() && *at == c;
    if (live && !listed) list.insert(at, c);
    if (!live && listed) list.erase(at);
    ++liveChanges_;
  }
}

// Every component live at its turn, in creation order, as the hooks switch
// others on and off: one switched on later in the order still runs in this
// pass, one switched off does not. Components made during the pass join the
// next one.
template <class Call>
void Scene::runHook(int hook, Call call) {
  const std::vector<Component*>& list = live_[hook];
  const uint64_t madeBefore = nextOrder_;
  uint64_t seen = liveChanges_;
  size_t i = 0;
  while (i < list.size() && list[i]->order_ < madeBefore) {
    Component* c = list[i];
    const uint64_t order = c->order_;
    if (c->started_ && !c->destroyed_) call(c);
    if (seen == liveChanges_) {
      ++i;
      continue;
    }
    seen = liveChanges_;
    i = static_cast<size_t>(std::upper_bound(list.begin(), list.end(), order,
                                             [](uint64_t o, const Component* x) { return o < x->order(); }) -
                            list.begin());
  }
}

void Scene::runFixedUpdates() {
  runHook(kFixedUpdateHook, [](Component* c) { c->fixedUpdate(); });
}

void Scene::runUpdates() {
  runHook(kUpdateHook, [](Component* c) { c->update(); });
}

void Scene::runLateUpdates() {
  runHook(kLateUpdateHook, [](Component* c) { c->lateUpdate(); });
}

void Scene::broadcastApplicationPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  }
}

void Scene::advanceSchedules() {
  routines_.advance(clock_->frameTime(), clock_->frameCount());
  calls_.advance(clock_->frameTime());
}

void Scene::destroyNow(SceneObject* o) {
  for (const auto& c : o->components_) {
    if (c->destroyed_) continue;
    c->goLive(false);
    c->destroyed_ = true;
    if (c->awoken_) c->onDestroy();
    routines_.stopAll(c.get());
    calls_.cancelAll(c.get());
  }
  for (SceneObject* child : o->children_) destroyNow(child);
}

void Scene::flushDestroyed() {
  if (pendingDestroy_.empty()) return;
  // onDestroy may destroy more; keep going until nothing is left.
  std::vector<SceneObject*> gone;
  while (!pendingDestroy_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(pendingDestroy_);
    for (SceneObject* o : batch) {
      destroyNow(o);
      gone.push_back(o);
    }
  }
  auto dead = [](Component* c) { return c->destroyed_; };
  for (auto* list : {&components_, &readyToStart_, &pendingAwake_}) std::erase_if(*list, dead);

  // An object whose parent goes too is freed with the parent.
  struct Free {
    static void run(Scene& s, SceneObject* o) {
      for (SceneObject* c : o->children_) run(s, c);
      s.objects_[o->index_].reset();
      ++s.holes_;
    }
  };
  std::erase_if(gone, [](SceneObject* o) { return o->parent_ && o->parent_->destroyed_; });
  for (SceneObject* o : gone) {
    if (o->parent_) std::erase(o->parent_->children_, o);
    else rootRemoved(o);
    Free::run(*this, o);
  }
  compact();
}

void Scene::compact() {
  if (holes_ < 64 || holes_ * 4 < objects_.size()) return;
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  holes_ = 0;
}

}  // namespace engine
