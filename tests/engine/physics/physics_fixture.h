#pragma once
// A real engine with a physics world and an empty scene, and helpers to put
// boxes in it and step it one fixed step at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/engine.h"

namespace physics_test {

// Writes down every contact call its object gets, as "enter Other/Tag",
// "exit Other/Tag" or "hit Other/Tag".
class Recorder : public engine::Component {
public:
  std::vector<std::string> calls;
  std::vector<engine::Collision> collisions;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;
};

class PhysicsTest : public ::testing::Test {
protected:
  PhysicsTest();
  ~PhysicsTest() override;

  // A box collider of `size` centred at `position` (local to `parent`).
  engine::BoxCollider* box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                           engine::SceneObject* parent = nullptr);
  // A kinematic box that the test moves by hand.
  engine::BoxCollider* probe(const std::string& name, engine::Vec3 position, engine::Vec3 size);
  Recorder* recorder(engine::Collider* c);
  // Runs frames until `n` more physics steps have run.
  void steps(int n = 1);

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::PhysicsWorld* world_ = nullptr;
  engine::Scene* scene_ = nullptr;
};

engine::LayerMask maskOf(std::initializer_list<int> layers);

}  // namespace physics_test
