/*
 * Builds a throwaway content folder under the system's temporary directory and starts one engine
 * over it for the whole test binary. Googletest calls SetUp before the first test and TearDown
 * after the last, so get() leads to a running engine only between the two. Descriptions are read
 * from the committed content folder, not from the copy the engine loads.
 */
#include "track_fixture.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/content/content_library.h"
#include "engine/physics/physics_world.h"
#include "game/GameTypes.h"
#include "patch_builder.h"

namespace track_test {

namespace {
TrackWorld* world = nullptr;
// Runs before main and sets world on the way. Googletest takes ownership and deletes the object,
// so nothing here may.
auto* const registered = ::testing::AddGlobalTestEnvironment(world = new TrackWorld);
}  // namespace

TrackContent::TrackContent() {
  dir_ = fs::temp_directory_path() / ("track-pieces-" + std::to_string(::getpid()));
  // The process id keeps concurrent runs apart, but ids are reused: a leftover folder would make
  // copy_file fail on files that already exist.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "templates" / "track");
  fs::copy_file(kContent / "layers.json", dir_ / "layers.json");
  for (const char* env : {"A", "B"})
    fs::copy_file(kContent / "templates" / "track" / (std::string(env) + ".json"),
                  dir_ / "templates" / "track" / (std::string(env) + ".json"));
  fs::copy_file(kFixture / "templates" / "obstacles.json", dir_ / "templates" / "stand_in_obstacles.json");
  fs::copy_file(kContent / "templates" / "roadside.json", dir_ / "templates" / "roadside.json");
  fs::copy_file(kContent / "templates" / "track_hazards.json", dir_ / "templates" / "track_hazards.json");
}

TrackContent::~TrackContent() {
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing, which in a destructor
  // would end the process.
  fs::remove_all(dir_, ignored);
}

TrackWorld& TrackWorld::get() { return *world; }

void TrackWorld::SetUp() {
  registerGameTypes();
  content_ = std::make_unique<TrackContent>();
  engine::EngineOptions options;
  options.contentDir = content_->path();
  options.memoryStore = true;
  engine_ = std::make_unique<engine::Engine>(options);
  engine_->addService(std::make_unique<engine::PhysicsWorld>());
  // What a start costs the pieces: reading and checking every template,
  // then one copy of each of the 86 (as the sequencer makes them).
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  engine_->start();
  const auto t1 = Clock::now();
  engine::Scene& scene = freshScene();
  for (const char* env : {"A", "B"})
    for (int i = 0; i < track_builder::TrackDescription::kPatchCount; ++i)
      if (const engine::Template* t =
              engine_->content().findTemplate(track_builder::PatchBuilder::templateName(env, i)))
        scene.instantiate(*t)->setActive(false);
  const auto t2 = Clock::now();
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::cout << "[ timing ] content read and checked: " << ms(t1 - t0) << " ms; 86 pieces instantiated: " << ms(t2 - t1)
            << " ms (" << scene.objectCount() << " objects)\n";
}

void TrackWorld::TearDown() {
  // The engine goes before the folder it was started on.
  engine_.reset();
  content_.reset();
}

engine::Scene& TrackWorld::freshScene() { return engine_->newScene("track-test"); }

const track_builder::TrackDescription& TrackWorld::description(const std::string& env) {
  // Each environment's file is parsed once. Map entries never move, so references handed out
  // earlier survive later insertions.
  auto it = descriptions_.find(env);
  if (it == descriptions_.end())
    it = descriptions_.emplace(env, track_builder::TrackDescription::readFile(kContent / "tracks" / (env + ".json")))
             .first;
  return it->second;
}

}  // namespace track_test
