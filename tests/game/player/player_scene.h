#pragma once
// A small hand-made run for the character's tests: a game controller with a
// run in progress, the patch sequencer over three pieces (a straight start
// piece, an unused filler and a second piece that is straight or a corner)
// plus a straight piece after it, the character with its figure, animator
// and shadow, and the two probes with kinematic bodies.
//
// Every piece carries a baked straight 53-point path record along +x and
// ground boxes on the Ground layer (top at y = 0). Corners: the pivot 200
// units into a 400-unit piece, the front turn trigger over x 140..160, the
// turn trigger over 190..196, a 50-wide junction round the pivot and the exit
// branch toward -z (right) and/or +z (left), ending in a marker "ExitEnd..."
// 200 units from the pivot.
//
// Deaths are recorded by the test double of PlayerRunLinks (player_scene.cpp),
// which also stops the world as the game controller does on the same frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/math/vec3.h"
#include "game/track/ElementType.h"
#include "game/track/MapType.h"

namespace engine {
class Animator;
class Engine;
class InputSystem;
class Scene;
}  // namespace engine

class CheckTurnControler;
class EnemyController;
class GameController;
class PatchesRandomizer;
class PlayerControler;
class PlayerFrontColliderScript;
class PlayerSidesColliderScript;
class SwipeControls;

// What the death link heard, in order.
std::vector<int>& recordedDeaths();

// A template made in code: its root and whatever `build` adds below it.
class CodeTemplate : public engine::Template {
public:
  CodeTemplate(std::string name, std::function<void(engine::SceneObject&)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const override { return name_; }
  engine::SceneObject* instantiate(engine::Scene& scene, engine::SceneObject* parent) const override;

private:
  std::string name_;
  std::function<void(engine::SceneObject&)> build_;
};

struct Gap {
  float from, to;  // x range of the start piece with no ground
};

struct PlayerSceneOptions {
  float startLength = 1000.0f;
  MapType second = MapType::None;  // a corner type makes the second piece a corner
  float angleChange = 20.0f;
  std::optional<Gap> gap;  // on the start piece
  float startingWalkSpeed = 150.0f;
  uint64_t seed = 1;
};

class PlayerScene {
public:
  explicit PlayerScene(PlayerSceneOptions options = {});
  ~PlayerScene();
  PlayerScene(const PlayerScene&) = delete;
  PlayerScene& operator=(const PlayerScene&) = delete;

  // Runs the run start: StartGame and its half-second wait, until the
  // character moves.
  void startRun();
  // One frame of 0.02 s: exactly one physics step.
  void step();
  void steps(int n);
  // Steps until `done` holds (true) or `limit` steps have passed (false).
  bool stepUntil(const std::function<bool()>& done, int limit = 600);

  // A static obstacle on the start piece: tagged "Obstruct" on the Obstacle
  // layer, with an ObstacleScript of that kind, across x from `x` (5 deep).
  engine::SceneObject* addObstacle(float x, ElementType kind);
  // A zone marker with that tag across the start piece at x.
  engine::SceneObject* addMarker(float x, const std::string& tag);

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene();
  engine::InputSystem& input();
  engine::Animator& animator();
  bool anim(const char* name);

  GameController* game = nullptr;
  EnemyController* enemy = nullptr;
  PatchesRandomizer* patches = nullptr;
  PlayerControler* player = nullptr;
  SwipeControls* swipes = nullptr;
  PlayerFrontColliderScript* front = nullptr;
  PlayerSidesColliderScript* sides = nullptr;
  // The parts the character shows and hides.
  engine::SceneObject *cart = nullptr, *dog = nullptr, *dog1 = nullptr, *splash = nullptr;
  engine::SceneObject *undie = nullptr, *shield = nullptr, *fly = nullptr, *duck = nullptr;

  // The second piece as placed in the run, and its turn trigger.
  engine::SceneObject* secondPatch() const;
  CheckTurnControler* turnTrigger() const;

private:
  void buildCharacter();
  void buildTrack();

  PlayerSceneOptions options_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::unique_ptr<CodeTemplate>> templates_;
};
