#pragma once
// A service the engine runs beside the scene (physics world, input, audio,
// animation data, advertising networks...). The engine calls the hooks at
// fixed places of its frame (see engine/platform/engine.h) in the order the
// services were added.
#include <filesystem>

namespace engine {

class Scene;

class EngineService {
public:
  virtual ~EngineService() = default;

  // Once, when the engine starts: the content folder is readable. A fault in
  // the service's own content throws ContentError.
  virtual void start(const std::filesystem::path& /*contentDir*/) {}
  // Before start, when the game keeps its data in a folder (not a replay's
  // store in memory): where a service may keep what it can make again.
  virtual void useDataFolder(const std::filesystem::path& /*dataDir*/) {}
  // 0. Before the frame, outside it: a replay plays what came between frames.
  virtual void frameStarting() {}
  // 1. The frame begins: input is sampled.
  virtual void beginFrame(double /*unscaledDt*/) {}
  // 2. After every component's physics step, for each fixed step.
  virtual void fixedStep() {}
  // 5. After the late updates and the removal of destroyed objects.
  virtual void endFrame(double /*unscaledDt*/) {}
  // 6. The frame is drawn (window only).
  virtual void draw() {}
  // 7. After the frame, a scene load it asked for included: the state a
  // recording keeps and a replay checks.
  virtual void frameEnded() {}
  // Around a scene change: the old scene is about to go / the new one is built.
  virtual void sceneUnloading(Scene&) {}
  virtual void sceneLoaded(Scene&) {}
};

}  // namespace engine
