#pragma once
// Components made for the content tests: one with a field of every kind the
// loader sets, one that writes down what it sees when it wakes, one that
// shows a record only through a getter and setter, one that makes a copy
// of a template when it wakes and one that counts its copies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/template.h"
#include "engine/math/vec3.h"

namespace content_test {

enum class Lane { Left = -1, Middle = 0, Right = 1 };

// A plain record nested in a component, with a reference of its own.
struct Spawn {
  int32_t count = 0;
  float delay = 0;
  engine::Vec3 offset;
  engine::SceneObject* anchor = nullptr;
};

class Gauge : public engine::Component {
public:
  bool flag = false;
  int32_t amount = 0;
  float speed = 0;
  std::string label;
  engine::Vec3 offset;
  Lane lane = Lane::Middle;
  engine::LayerMask mask;
  std::vector<int32_t> steps;
  std::array<int32_t, 3> slots{};
  Spawn spawn;
  Gauge* partner = nullptr;
  engine::SceneObject* target = nullptr;
  const engine::Template* prefab = nullptr;
};

// Every hook it gets goes to one shared log as "hook path", so a test can
// check what ran, in which order, and what the component could see.
class Probe : public engine::Component {
public:
  Gauge* gauge = nullptr;
  engine::SceneObject* target = nullptr;

  // What awake saw.
  bool woke = false;
  engine::SceneObject* sawTarget = nullptr;
  Gauge* sawGauge = nullptr;
  int32_t sawAmount = 0;
  engine::SceneObject* sawGaugeTarget = nullptr;

  static std::vector<std::string>& log();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

// Its record is reached only through a getter and a setter, like a computed
// value: the loader sets a copy and hands it back.
class Holder : public engine::Component {
public:
  Spawn kept;
};

// Makes a copy of its prefab at the scene root when it wakes, while the
// shared budget lasts (so a template may make copies of itself).
class Spawner : public engine::Component {
public:
  const engine::Template* prefab = nullptr;
  engine::SceneObject* made = nullptr;

  static int& budget();

  void awake() override;
};

// Counts its copies as they are made, woken or not: what shows whether the
// check at load time built a template.
class Tally : public engine::Component {
public:
  Tally() { ++made(); }
  static int& made();
};

// Registers the classes above, once per process.
void registerTypes();

}  // namespace content_test
