#pragma once
// A small run scene for the element placement and the spawn points: a start
// piece of 1000 units along +x and two straight pieces of 800 behind it (each
// with its baked straight path and its ground on the Ground layer, top at
// y = kGround), a pool of coins, bonus pickups, gems, crates and fences, the
// character (moved by hand), the run controller and the tutorial.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "game/track/MapType.h"
#include "game/track/ObstacleScript.h"

class CheckPointsMain;
class ElementsGenerator;
class GameController;
class ObjectPool;
class PatchesRandomizer;
class PlayerControler;
class TutorialManager;

namespace placement_test {

constexpr float kGround = 1.5f;          // top of every piece's ground
constexpr float kStartLength = 1000.0f;  // the start piece's path
constexpr float kNextLength = 800.0f;    // the pieces after it
constexpr float kRootHeight = kGround + 4.0f;

// Pool kinds, in pool order.
enum Kind { kCoin = 0, kBonus = 1, kGem = 2, kCrate = 3, kFence = 4 };

struct TrackLayout {
  MapType startType = MapType::None;
  // A junction at x = 450..550 (pivot at x = 500) with side branches both
  // ways and a dead-end wall whose near face is at x = 549; the start piece's
  // own ground ends at x = 525.
  bool corner = false;
  // No ground on the start piece from x = 600 to 660; with a corner, its
  // ground ends at x = 462, short of the junction.
  bool groundGap = false;
  int32_t coinStock = 150;
};

class PlacementTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the scene and runs its first frame (the pool fills, the start
  // piece and the next piece are placed); the run is not paused.
  void open(const TrackLayout& layout = {});

  void frame(double dt = 1.0 / 60);
  void movePlayer(float x, float z = 0.0f);
  // A box on the Obstacle layer, 10 deep in x from `nearX`, 12 high from the
  // ground, `width` wide about `z`.
  engine::SceneObject* obstacle(float nearX, float z, float width, Action action);
  // The copies of a kind out on the track (active), in order of x.
  std::vector<engine::SceneObject*> out(const std::string& tag) const;
  // Gives every coin, bonus pickup and gem out on the track back to the pool.
  void giveBack();
  size_t freeCopies(Kind kind) const;
  const engine::Template& templateNamed(const std::string& name) const;
  size_t logCount(const std::string& text) const;

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  ElementsGenerator* gen_ = nullptr;
  ObjectPool* pool_ = nullptr;
  PatchesRandomizer* track_ = nullptr;
  CheckPointsMain* path_ = nullptr;
  PlayerControler* player_ = nullptr;
  GameController* game_ = nullptr;
  TutorialManager* tuto_ = nullptr;

private:
  void writeContent(const TrackLayout& layout);
  // The run's counters are process-wide; each test gets them back as they were.
  std::array<int32_t, 5> savedAbilities_{};
  int32_t savedDistance_ = 0;
};

}  // namespace placement_test
