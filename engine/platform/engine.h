#pragma once
// The engine: one object that owns every service (clocks, random source,
// log, key-value store, content, the current scene) and runs the frame loop.
// Static facades (Time, Random, Debug, Store) reach the current engine, so
// game code reads like the game's rules; tests make a fresh engine each.
//
// A frame, in this order (nothing else in the engine contradicts it):
//   0. Services hear that a frame is about to run (a replay plays the
//      console's commands that came before it), outside the frame.
//   1. Services begin the frame: input is sampled.
//   2. Scaled time is added to the clocks; components made since the last
//      frame get their start call; then, for each fixed step of 0.02 s that
//      is due, every active component's physics step, then the services'
//      fixed step (the physics world steps and delivers contacts and
//      triggers). At time scale 0 no step runs.
//   3. Components made since (during the steps) get their start call; then
//      every active component's frame update.
//   4. Routines and scheduled calls advance by the frame's game time; in a
//      frame whose game time stands still (time scale 0) they wait.
//   5. Late updates; the objects destroyed during the frame are removed;
//      services end the frame (audio clocks, input recording).
//   6. The frame is drawn (window only).
//   7. Services hear that the frame has ended (a recording keeps the state
//      hash, a replay checks it).
// A scene load asked for during a frame happens at the start of the next
// one, before step 1: the frame that asked is drawn first, so whatever it
// put up (a loading screen) stays on screen while the next scene is built.
// Among components the order is creation order, so runs are deterministic.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/random_source.h"

namespace engine {

class ContentLibrary;
class KeyValueStore;
class Scene;

struct EngineOptions {
  std::filesystem::path contentDir = "content";
  // Where the key-value store lives; empty: the per-user data folder.
  std::filesystem::path dataDir;
  // Keep the store in memory only (tests).
  bool memoryStore = false;
  // A fixed seed for the shared random source: the same seed and the same
  // input give the same run.
  std::optional<uint64_t> seed;
};

class Engine {
public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the facades reach: the most recently made one still alive.
  static Engine* current();

  // Opens the store and reads the content. Throws ContentError.
  void start();
  // Tells this build of the game from others (the runner's executable), for
  // start(): with it, a check of the templates that passed is kept in the
  // data folder and not made again for the same files by the same build.
  // Without it (and with the store in memory) every start checks.
  void setBuildIdentity(std::string build) { buildIdentity_ = std::move(build); }

  GameTime& time() { return time_; }
  RandomSource& random() { return random_; }
  Log& log() { return log_; }
  KeyValueStore& store() { return *store_; }
  ContentLibrary& content() { return *content_; }
  Scene* scene() { return scene_.get(); }
  const EngineOptions& options() const { return options_; }
  // What start() had to say (a store set aside, a store that could not be
  // opened); also in the log.
  const std::vector<std::string>& notices() const { return notices_; }
  // Called with each line the store has to say after start() (a save that
  // failed, saves that work again); the lines are in the log too.
  std::function<void(const std::string&)> onNotice;

  // Inside a frame the load happens at the start of the next frame; outside
  // one, at once. The old scene is destroyed first, so no `instance`
  // outlives its scene.
  void loadScene(std::string name);
  // What the game asks for (a button, the end of a screen): the load waits
  // for the start of the next frame, in or out of a frame, so the component
  // that asked runs to the end of its call in a scene that still exists.
  void requestScene(std::string name) { pendingScene_ = std::move(name); }
  // An empty scene (tests, tools).
  Scene& newScene(std::string name = "Untitled");

  // The window went to the background or came back: live components hear it.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }

  // Runs one frame of `dt` seconds of unscaled time.
  void frame(double dt);
  // Step 6 alone: the services draw the current state (a screenshot between frames).
  void draw();

  // What a frame cost in wall-clock seconds: everything before drawing
  // (the game's logic and the services), and the drawing. Told after every
  // frame to whoever listens (the runner's --stats).
  struct FrameTiming {
    double logicSeconds;
    double drawSeconds;
  };
  std::function<void(const FrameTiming&)> onFrameTimed;

  // A fault met while running (a scene that could not be loaded): the
  // program stops with this message.
  const std::optional<std::string>& fatalError() const { return fatal_; }

  // Adds a service (physics, input, audio...); the engine owns it and calls
  // its hooks in the order services were added. Add services before start().
  template <class S>
  S& addService(std::unique_ptr<S> service) {
    S& s = *service;
    services_.push_back(std::move(service));
    return s;
  }
  template <class S>
  S* service() const {
    for (const auto& s : services_)
      if (auto* found = dynamic_cast<S*>(s.get())) return found;
    return nullptr;
  }

private:
  void bindFacades();
  // Puts the store being opened in place (one in memory when there is no
  // data folder, or none could be opened) with the notices about it.
  void takeStore(std::future<std::unique_ptr<KeyValueStore>>& opening, const std::string& notice);
  void switchScene(const std::string& name);
  void switchToPendingScene();
  void dropScene();

  EngineOptions options_;
  std::string buildIdentity_;
  GameTime time_;
  RandomSource random_;
  Log log_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::optional<std::string> pendingScene_;
  std::optional<std::string> fatal_;
  std::vector<std::string> notices_;
  bool inFrame_ = false;
  bool appPaused_ = false;
  Engine* previous_ = nullptr;
};

// Static facade for game code: SceneManager::loadScene("CharacterSelection")
// asks for the scene at the start of the next frame (Engine::requestScene).
class SceneManager {
public:
  static void loadScene(const std::string& name);
  static Scene* activeScene();
};

}  // namespace engine
