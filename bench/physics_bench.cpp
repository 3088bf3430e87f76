// What the physics world costs on a stretch of track: three pieces' worth of
// colliders (about 300 static boxes and 60 triggers) and the character's
// probe, a kinematic box walked along +x every step. Prints microseconds per
// 120-unit line cast along the track and per physics step.
//
//   physics_bench [casts] [steps]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/engine.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kPieceLength = 600;
constexpr int kPieces = 3;
constexpr float kLanes[] = {-15, 0, 15};
constexpr int kGround = 8, kObstacles = 9, kZones = 10;

// A small fixed generator: every run builds the same track and casts the same lines.
struct Lcg {
  uint64_t state = 12345;
  float next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((state >> 33) & 0xffffff) / static_cast<float>(0x1000000);
  }
};

SceneObject* addBox(Scene& s, SceneObject* piece, const char* name, int layer, Vec3 at, Vec3 size,
                    bool trigger = false) {
  SceneObject* o = s.createObject(name, piece);
  o->setLayer(layer);
  o->transform().setLocalPosition(at);
  BoxCollider* c = o->addComponent<BoxCollider>();
  c->setSize(size);
  c->setIsTrigger(trigger);
  return o;
}

// One piece: 10 ground slabs, 90 obstacles, walls and props along the lanes,
// 20 zone triggers across the path.
void buildPiece(Scene& s, int index, Lcg& rng, int& boxes, int& triggers) {
  SceneObject* piece = s.createObject("Piece");
  piece->transform().setPosition({index * kPieceLength, 0, 0});
  for (int i = 0; i < 10; ++i, ++boxes) addBox(s, piece, "Ground", kGround, {i * 60.0f + 30, -1, 0}, {60, 2, 45});
  for (int i = 0; i < 90; ++i, ++boxes) {
    const float x = 20 + rng.next() * (kPieceLength - 40);
    const float lane = kLanes[i % 3];
    const float height = 2 + rng.next() * 10;
    addBox(s, piece, "Obstacle", kObstacles, {x, height / 2, lane}, {4, height, 10})->setTag("Obstruct");
  }
  for (int i = 0; i < 20; ++i, ++triggers) addBox(s, piece, "Zone", kZones, {i * 30.0f + 15, 4, 0}, {2, 10, 45}, true);
}

// Counts the zones the probe walks into, to show the steps do report them.
class EntryCounter : public Component {
public:
  long entries = 0;
  void onTriggerEnter(Collider&) override { ++entries; }
};

double microsecondsSince(Clock::time_point start, long count) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  const long casts = argc > 1 ? std::atol(argv[1]) : 200000;
  const long steps = argc > 2 ? std::atol(argv[2]) : 20000;

  const std::filesystem::path content = std::filesystem::temp_directory_path() / "physics-bench-content";
  std::filesystem::create_directories(content);
  EngineOptions options;
  options.contentDir = content;
  options.memoryStore = true;
  Engine e(options);
  PhysicsWorld& world = e.addService(std::make_unique<PhysicsWorld>());
  e.start();
  Scene& s = e.newScene("Bench");

  Lcg rng;
  int boxes = 0, triggers = 0;
  for (int p = 0; p < kPieces; ++p) buildPiece(s, p, rng, boxes, triggers);
  SceneObject* probe = s.createObject("PlayerFrontCollider");
  probe->transform().setPosition({7, 4, 0});
  probe->addComponent<BoxCollider>()->setSize({2, 4, 2});
  probe->addComponent<RigidBody>()->setIsKinematic(true);
  EntryCounter* counter = probe->addComponent<EntryCounter>();
  ++boxes;
  world.fixedStep();  // builds every collider once

  // Casts along the track, as the look-ahead probes make them: 120 units in
  // +x from a point on a lane, against ground and obstacles.
  const LayerMask mask{(1u << kGround) | (1u << kObstacles)};
  long hits = 0;
  const Clock::time_point castStart = Clock::now();
  for (long i = 0; i < casts; ++i) {
    const float x = rng.next() * (kPieces * kPieceLength - 120);
    const Vec3 from{x, 1 + rng.next() * 6, kLanes[i % 3]};
    RaycastHit hit;
    hits += Physics::lineCast(from, from + Vec3{120, 0, 0}, mask, &hit);
  }
  const double castUs = microsecondsSince(castStart, casts);

  // Steps with the probe walking at 200 units a second (4 a step), wrapping
  // round at the end of the last piece.
  const float end = kPieces * kPieceLength;
  const Clock::time_point stepStart = Clock::now();
  for (long i = 0; i < steps; ++i) {
    Vec3 p = probe->transform().position();
    p.x = p.x + 4 > end ? 7 : p.x + 4;
    probe->transform().setPosition(p);
    world.fixedStep();
  }
  const double stepUs = microsecondsSince(stepStart, steps);

  std::printf("colliders: %d static boxes, %d triggers, 1 kinematic probe\n", boxes - 1, triggers);
  std::printf("line cast (120 units): %.3f us  (%ld casts, %ld hits)\n", castUs, casts, hits);
  std::printf("physics step:          %.3f us  (%ld steps, %ld trigger entries)\n", stepUs, steps, counter->entries);
  std::filesystem::remove_all(content);
  return 0;
}
