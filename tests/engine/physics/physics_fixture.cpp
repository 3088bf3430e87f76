/*
 * Builds a running engine for each test over a temporary content directory of its own, with a
 * physics world added as a service and a new scene opened. The helpers put boxes into that scene
 * and run frames until enough physics steps have passed. Contact calls made during those steps
 * reach the recorders, which turn them into short strings for tests to compare.
 */
#include "physics_fixture.h"

#include <unistd.h>

#include "engine/core/game_time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "support/test_engine.h"

namespace physics_test {

using namespace engine;

namespace {
std::string label(const std::string& what, const SceneObject& other) {
  return what + " " + other.name() + "/" + other.tag();
}
}  // namespace

void Recorder::onTriggerEnter(Collider& other) { calls.push_back(label("enter", other.object())); }

void Recorder::onTriggerExit(Collider& other) { calls.push_back(label("exit", other.object())); }

void Recorder::onCollisionEnter(const Collision& c) {
  calls.push_back(label("hit", *c.object));
  collisions.push_back(c);
}

PhysicsTest::PhysicsTest() {
  registerPhysicsTypes(TypeRegistry::global());
  // The process id keeps test programs running side by side apart, the serial the tests within
  // one.
  static int serial = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("physics-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir_);
  engine_ = test_support::startTestEngine(
      {.content = dir_, .standardServices = false, .log = test_support::TestEngineSetup::Log::Off},
      [this](Engine& e) { world_ = &e.addService(std::make_unique<PhysicsWorld>()); });
  scene_ = &engine_->newScene();
}

PhysicsTest::~PhysicsTest() {
  // The engine goes first, while its content directory still exists; world_ and scene_ must not be
  // used after this.
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

BoxCollider* PhysicsTest::box(const std::string& name, Vec3 position, Vec3 size, SceneObject* parent) {
  SceneObject* o = scene_->createObject(name, parent);
  o->transform().setLocalPosition(position);
  BoxCollider* c = o->addComponent<BoxCollider>();
  c->setSize(size);
  return c;
}

BoxCollider* PhysicsTest::probe(const std::string& name, Vec3 position, Vec3 size) {
  BoxCollider* c = box(name, position, size);
  // Contacts need a body on at least one side, which a plain box lacks.
  c->object().addComponent<RigidBody>()->setIsKinematic(true);
  return c;
}

Recorder* PhysicsTest::recorder(Collider* c) { return c->object().addComponent<Recorder>(); }

void PhysicsTest::steps(int n) {
  // Counts physics steps, not frames: a frame that runs no step is simply followed by another.
  const int64_t target = engine_->time().fixedStepCount() + n;
  while (engine_->time().fixedStepCount() < target) engine_->frame(GameTime::kFixedStep);
}

LayerMask maskOf(std::initializer_list<int> layers) {
  LayerMask m;
  for (int l : layers) m.value |= 1u << l;
  return m;
}

}  // namespace physics_test
