/*
 * Gives a test its own temporary folder to fill with JSON text, then turns that folder into a
 * library and a scene. A test writes files, calls load(), then build(), which needs the library
 * that load() makes. Both calls destroy the previous scene, so object pointers taken from it end
 * there.
 */
#include "content_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/layers.h"
#include "test_components.h"

namespace content_test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // mkdtemp fills in the X's in place, so the pattern has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "content-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempFolder::write(const fs::path& relative, std::string_view text) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

ContentTest::ContentTest() {
  registerTypes();
  // Layer names and the probe log are process-wide: each test starts clean.
  engine::Layers::reset();
  Probe::log().clear();
  Spawner::budget() = 0;
}

ContentTest::~ContentTest() {
  scene_.reset();
  engine::Layers::reset();
}

engine::ContentLibrary& ContentTest::load() {
  // Components can point at templates the library owns, so the scene goes before the library is
  // replaced.
  scene_.reset();
  library_ = std::make_unique<engine::ContentLibrary>(folder_.path());
  library_->loadAll();
  return *library_;
}

engine::Scene& ContentTest::build(std::string_view name) {
  engine::Scene& scene = emptyScene();
  library_->buildScene(name, scene);
  return scene;
}

engine::Scene& ContentTest::emptyScene() {
  scene_.reset();
  scene_ = std::make_unique<engine::Scene>(clock_, "test");
  return *scene_;
}

const engine::Template& ContentTest::templateNamed(std::string_view name) const {
  const engine::Template* t = library_ ? library_->findTemplate(name) : nullptr;
  if (!t) throw std::runtime_error("no template " + std::string(name));
  return *t;
}

}  // namespace content_test
