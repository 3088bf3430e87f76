/*
 * Owns the life of an engine: construction registers the types and claims the facades, start()
 * puts the store and content in place, and frame() drives the scene and the services. Scene
 * changes meet in switchScene(), reached at once from loadScene() or at the next frame through
 * pendingScene_, so a scene is not destroyed while its own loops run. Engines form a chain through
 * previous_, so nested ones have to be destroyed in reverse order of creation.
 */
#include "engine/platform/engine.h"

#include <chrono>
#include <future>

#if defined(__SSE__)
#include <pmmintrin.h>
#include <xmmintrin.h>
#endif

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/core/core_types.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ads/ads_types.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/physics/physics_types.h"
#include "engine/camera_path/camera_path_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "engine/platform/platform_services.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
// Beside the store and the clip cache in the data folder.
constexpr const char* kCheckRecordFile = "content.check";
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Offsets that ease toward a lane end in subnormal floats, which the
  // processor works out slowly: on the game's thread they count as zero.
#if defined(__SSE__)
  _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
  // Flush-to-zero covers results, this mode covers operands. Both belong to the calling thread
  // only, so the engine has to be constructed on the thread that runs its frames.
  _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
#endif
  // The type registry is global, so a function-local static fills it once per process, however
  // many engines are made.
  static const bool registered = [] {
    registerCoreTypes(TypeRegistry::global());
    registerRenderTypes(TypeRegistry::global());
    registerAdsTypes(TypeRegistry::global());
    registerAnimationTypes(TypeRegistry::global());
    registerAudioTypes(TypeRegistry::global());
    registerPhysicsTypes(TypeRegistry::global());
    registerUiTypes(TypeRegistry::global());
    registerCameraPathTypes(TypeRegistry::global());
    return true;
  }();
  (void)registered;
  if (options_.seed) random_.fixSeed(*options_.seed);
  content_ = std::make_unique<ContentLibrary>(options_.contentDir);
  // Remembers the engine that was current so that the destructor can hand the facades back. store_
  // is still null here, so Store stays bound to null until takeStore() binds again.
  previous_ = currentEngine;
  currentEngine = this;
  bindFacades();
}

Engine::~Engine() {
  dropScene();  // components may still log or save while they go
  // The services go before the flush, so whatever they store on their way out is flushed too.
  // store_ is null when start() never got as far as opening one.
  services_.clear();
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

// Store gets a raw pointer, so this has to run again whenever store_ is replaced.
void Engine::bindFacades() {
  Time::bind(&time_);
  Random::bind(&random_);
  Debug::bind(&log_);
  Store::bind(store_.get());
}

void Engine::start() {
  // A new store's file is synced to disk several times as it is made, which
  // on a first start can take longer than reading all the content: the file
  // is opened on a worker meanwhile, and it is in place, its notices said,
  // before any service starts (a content fault still finds it opened).
  std::future<std::unique_ptr<KeyValueStore>> opening;
  // The worker writes to this local by reference. It may be read only once opening.get() has
  // returned, and start() must not leave before that.
  std::string openingNotice;
  if (!options_.memoryStore) {
    const std::filesystem::path folder =
        options_.dataDir.empty() ? PlatformServices::current().dataFolder() : options_.dataDir;
#ifdef __EMSCRIPTEN__
    constexpr std::launch kPolicy = std::launch::deferred;  // a browser page has no threads
#else
    constexpr std::launch kPolicy = std::launch::async;
#endif
    // The content check's record goes in the folder before the store is open.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The path is copied into the task. Under the deferred policy the body runs inside get(), on
    // the calling thread.
    opening = std::async(kPolicy, [file = folder / KeyValueStore::kFileName, &openingNotice] {
      return KeyValueStore::open(file, &openingNotice);
    });
    const std::filesystem::path cache = PlatformServices::current().cacheFolder(folder);
    for (auto& s : services_) s->useDataFolder(cache);
    if (!buildIdentity_.empty()) content_->keepCheckRecord(cache / kCheckRecordFile, buildIdentity_);
  }
  try {
    content_->loadAll();
  } catch (...) {
    takeStore(opening, openingNotice);
    throw;
  }
  takeStore(opening, openingNotice);
  for (auto& s : services_) s->start(options_.contentDir);
}

// An invalid future means the store was asked for in memory, so there are no notices or sinks to
// set up. Otherwise get() waits for the worker, which also makes `notice` complete, and a null
// result is replaced by a store in memory.
void Engine::takeStore(std::future<std::unique_ptr<KeyValueStore>>& opening, const std::string& notice) {
  if (!opening.valid()) {
    store_ = KeyValueStore::openInMemory();
    bindFacades();
    return;
  }
  store_ = opening.get();
  if (!notice.empty()) notices_.push_back(notice);
  if (!store_) {
    notices_.push_back("progress will not be kept this time: the store could not be opened");
    store_ = KeyValueStore::openInMemory();
  }
  // These lines go to the log directly, not through onNotice; callers find them in notices().
  for (const std::string& n : notices_) log_.write(n);
  store_->setSavedSink([] { PlatformServices::current().savesWritten(); });
  // onNotice is looked up at each call, so a listener set after start() is heard as well.
  store_->setNoticeSink([this](const std::string& line) {
    log_.write(line);
    if (onNotice) onNotice(line);
  });
  bindFacades();
}

// Services are told while the scene is still whole, so they can let go of its objects before these
// are destroyed.
void Engine::dropScene() {
  if (!scene_) return;
  for (auto& s : services_) s->sceneUnloading(*scene_);
  scene_.reset();
}

Scene& Engine::newScene(std::string name) {
  dropScene();
  scene_ = std::make_unique<Scene>(time_, std::move(name));
  for (auto& s : services_) s->sceneLoaded(*scene_);
  return *scene_;
}

// scene_ is set before the build, so scene() already answers with the new scene while its objects
// are made. If the build throws, the old scene is already gone and sceneLoaded() is not called.
void Engine::switchScene(const std::string& name) {
  dropScene();
  scene_ = std::make_unique<Scene>(time_, name);
  content_->buildScene(name, *scene_);
  for (auto& s : services_) s->sceneLoaded(*scene_);
}

// Inside a frame only the name is kept, and a later one replaces it: asking for "A" and then "B"
// loads just "B". Outside a frame a content fault is both kept in fatal_ and thrown on.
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

void Engine::switchToPendingScene() {
  if (!pendingScene_) return;
  const std::string name = std::move(*pendingScene_);
  // Moving the name out does not empty the optional. Clearing it before the switch keeps a request
  // made during the build for the next frame.
  pendingScene_.reset();
  try {
    switchScene(name);
  } catch (const ContentError& e) {
    fatal_ = e.what();
  }
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  // Set before the broadcast, so a component that asks applicationPaused() in its handler gets the
  // new state.
  appPaused_ = paused;
  if (scene_) scene_->broadcastApplicationPause(paused);
}

void Engine::frame(double dt) {
  // inFrame_ is still false, so a loadScene() made from this hook happens at once.
  for (auto& service : services_) service->frameStarting();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  switchToPendingScene();
  // fatal_ is not cleared again, so later frames end here too, without drawing or frameEnded().
  if (fatal_) return;  // the program stops with the scene's fault
  inFrame_ = true;
  for (auto& service : services_) service->beginFrame(dt);
  time_.beginFrame(dt);
  if (scene_) {
    Scene& s = *scene_;
    s.runStarts();
    // Runs zero or more times a frame: 0.05 s of scaled time holds two steps of 0.02 s, and the
    // remaining 0.01 s counts toward later frames.
    while (time_.nextFixedStep()) {
      Transform::setStep(time_.fixedStepCount());
      s.runFixedUpdates();
      for (auto& service : services_) service->fixedStep();
    }
    // The step number applies to the fixed steps alone; the updates below run under 0.
    Transform::setStep(0);
    time_.endFixedSteps();
    s.runStarts();
    s.runUpdates();
    if (time_.deltaTime() > 0) s.advanceSchedules();
    s.runLateUpdates();
    s.flushDestroyed();
  } else {
    // Without a scene the due steps are still taken off the clock, and the services still step.
    while (time_.nextFixedStep()) {
      for (auto& service : services_) service->fixedStep();
    }
    time_.endFixedSteps();
  }
  for (auto& service : services_) service->endFrame(dt);
  // Cleared before drawing, so a loadScene() from draw(), onFrameTimed or frameEnded() is not held
  // back.
  inFrame_ = false;
  const Clock::time_point drawing = Clock::now();
  Transform::setDrawBlend(time_.fixedStepCount(), static_cast<float>(time_.stepBlend()));
  draw();
  // The timing leaves out frameStarting() and frameEnded(), but building a pending scene counts as
  // logic.
  if (onFrameTimed) {
    const Clock::time_point done = Clock::now();
    onFrameTimed({std::chrono::duration<double>(drawing - began).count(),
                  std::chrono::duration<double>(done - drawing).count()});
  }
  for (auto& service : services_) service->frameEnded();
}

void Engine::draw() {
  for (auto& service : services_) service->draw();
}

void SceneManager::loadScene(const std::string& name) {
  // requestScene() waits even outside a frame, so the calling component is not destroyed in
  // mid-call. Without an engine the request is dropped.
  if (Engine* e = Engine::current()) e->requestScene(name);
}

Scene* SceneManager::activeScene() {
  Engine* e = Engine::current();
  return e ? e->scene() : nullptr;
}

}  // namespace engine
