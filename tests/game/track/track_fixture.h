#pragma once
// A fresh seeded engine with an empty scene per test, patch templates made in
// code (a root with its MapScripts and a "CheckPoints" group carrying a
// straight path record) and the game scene's track object: the sequencer
// and the path component side by side, an object pool with coins, the
// character, the game controller and the scene's sky settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/math/vec3.h"
#include "engine/platform/engine.h"
#include "game/track/MapType.h"

class CheckPointsMain;
class GameController;
class ObjectPool;
class PatchesRandomizer;
class PlayerControler;
namespace engine {
class RenderSettings;
}

namespace track_test {

// A template whose copies are built by a function.
class BuiltTemplate : public engine::Template {
public:
  using Build = std::function<engine::SceneObject*(engine::Scene&, engine::SceneObject*)>;
  BuiltTemplate(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const override { return name_; }
  engine::SceneObject* instantiate(engine::Scene& scene, engine::SceneObject* parent) const override;

private:
  std::string name_;
  Build build_;
};

// 53 control points along +x: 51 at equal steps from 0 to `length`, the two
// ends one step beyond. The spline through them is the straight line itself,
// at a speed of `length` per percent.
std::vector<engine::Vec3> straightRecord(float length);

struct PatchPlan {
  int index;
  float length = 800.0f;
  MapType type = MapType::Simple;
  float finishHeight = 0.0f;  // the world height of its `_Finish` marker at the origin
};

// Numbers 0..42, all 800 long and straight except the corners given.
std::vector<PatchPlan> fortyThree(std::vector<PatchPlan> corners = {});

class TrackTest : public ::testing::Test {
protected:
  static constexpr uint64_t kSeed = 20240611;
  TrackTest();
  ~TrackTest() override;

  // The game scene's track: templates for A and B, made into copies and
  // the first run placed at the first frame.
  void buildTrack(const std::vector<PatchPlan>& a, const std::vector<PatchPlan>& b = fortyThree());
  void frame() { engine_->frame(1.0 / 60.0); }
  // The character finishes the current patch (one step that ends exactly at
  // its end), then runs 601 into the new one so that the previous is retired.
  void finishPatch();
  int currentNumber() const;
  int nextNumber() const;

  engine::Scene& scene() { return *engine_->scene(); }

  std::filesystem::path contentDir_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::unique_ptr<BuiltTemplate>> templates_;
  PatchesRandomizer* pr_ = nullptr;
  CheckPointsMain* cpm_ = nullptr;
  ObjectPool* pool_ = nullptr;
  PlayerControler* player_ = nullptr;
  GameController* game_ = nullptr;
  engine::RenderSettings* sky_ = nullptr;
};

}  // namespace track_test
