#pragma once
// A content folder made of the committed layers and track templates and,
// where the game's own obstacle templates would be, small stand-ins from
// fixture/ (the pieces' spawn points name them), and an engine with physics
// over it, shared by the tests of one binary.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "track_description.h"

namespace track_test {

namespace fs = std::filesystem;

inline const fs::path kContent = TRACK_CONTENT_DIR;
inline const fs::path kFixture = TRACK_FIXTURE_DIR;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TrackContent {
public:
  TrackContent();
  ~TrackContent();
  TrackContent(const TrackContent&) = delete;
  TrackContent& operator=(const TrackContent&) = delete;
  const fs::path& path() const { return dir_; }

private:
  fs::path dir_;
};

// One engine for the binary: reading and checking 86 pieces is not free.
class TrackWorld : public ::testing::Environment {
public:
  static TrackWorld& get();
  engine::Engine& engine() { return *engine_; }
  // A fresh empty scene, for a test to instantiate pieces into.
  engine::Scene& freshScene();
  const track_builder::TrackDescription& description(const std::string& env);

  void SetUp() override;
  void TearDown() override;

private:
  std::unique_ptr<TrackContent> content_;
  std::unique_ptr<engine::Engine> engine_;
  std::map<std::string, track_builder::TrackDescription> descriptions_;
};

}  // namespace track_test
