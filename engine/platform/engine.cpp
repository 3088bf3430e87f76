#include "engine/platform/engine.h"

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/core/core_types.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/render/render_types.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  static const bool registered = [] {
    registerCoreTypes(TypeRegistry::global());
    registerRenderTypes(TypeRegistry::global());
    return true;
  }();
  (void)registered;
  if (options_.seed) random_.fixSeed(*options_.seed);
  content_ = std::make_unique<ContentLibrary>(options_.contentDir);
  previous_ = currentEngine;
  currentEngine = this;
  bindFacades();
}

Engine::~Engine() {
  scene_.reset();  // components may still log or save while they go
  if (store_) store_->flush();
  currentEngine = previous_;
  if (currentEngine) {
    currentEngine->bindFacades();
  } else {
    Time::bind(nullptr);
    Random::bind(nullptr);
    Debug::bind(nullptr);
    Store::bind(nullptr);
  }
}

Engine* Engine::current() { return currentEngine; }

void Engine::bindFacades() {
  Time::bind(&time_);
  Random::bind(&random_);
  Debug::bind(&log_);
  Store::bind(store_.get());
}

void Engine::start() {
  if (options_.memoryStore) {
    store_ = KeyValueStore::openInMemory();
  } else {
    const std::filesystem::path folder = options_.dataDir.empty() ? KeyValueStore::defaultFolder() : options_.dataDir;
    std::string notice;
    store_ = KeyValueStore::open(folder / KeyValueStore::kFileName, &notice);
    if (!notice.empty()) notices_.push_back(notice);
    if (!store_) {
      notices_.push_back("progress will not be kept this time: the store could not be opened");
      store_ = KeyValueStore::openInMemory();
    }
    for (const std::string& n : notices_) log_.write(n);
  }
  bindFacades();
  content_->loadAll();
}

Scene& Engine::newScene(std::string name) {
  scene_.reset();
  scene_ = std::make_unique<Scene>(time_, std::move(name));
  return *scene_;
}

void Engine::switchScene(const std::string& name) {
  scene_.reset();
  auto next = std::make_unique<Scene>(time_, name);
  Scene* raw = next.get();
  scene_ = std::move(next);
  content_->buildScene(name, *raw);
}

void Engine::loadScene(std::string name) {
  if (inFrame_) {
    pendingScene_ = std::move(name);
    return;
  }
  try {
    switchScene(name);
  } catch (const ContentError& e) {
    fatal_ = e.what();
    throw;
  }
}

void Engine::frame(double dt) {
  inFrame_ = true;
  if (onSampleInput) onSampleInput();
  time_.beginFrame(dt);
  if (scene_) {
    Scene& s = *scene_;
    s.runStarts();
    while (time_.nextFixedStep()) {
      s.runFixedUpdates();
      if (onPhysicsStep) onPhysicsStep();
    }
    time_.endFixedSteps();
    s.runStarts();
    s.runUpdates();
    if (time_.deltaTime() > 0) s.advanceSchedules();
    s.runLateUpdates();
    s.flushDestroyed();
  } else {
    while (time_.nextFixedStep()) {
    }
    time_.endFixedSteps();
  }
  inFrame_ = false;
  if (pendingScene_) {
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    try {
      switchScene(name);
    } catch (const ContentError& e) {
      fatal_ = e.what();
    }
  }
  if (onDraw) onDraw();
}

void SceneManager::loadScene(const std::string& name) {
  if (Engine* e = Engine::current()) e->loadScene(name);
}

Scene* SceneManager::activeScene() {
  Engine* e = Engine::current();
  return e ? e->scene() : nullptr;
}

}  // namespace engine
