/*
 * Builds a throwaway content folder holding one materials file, starts an engine on it whose
 * renderer is added by hand, and opens a scene for the test to fill. Tests place a camera and
 * shapes in that scene, then run frames; the destructor undoes the setup in reverse.
 */
#include "render_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/type_registry.h"
#include "engine/render/render_types.h"
#include "support/test_engine.h"

namespace render_test {

using namespace engine;

const char* const kMaterials = R"({"materials": {
  "Red": {"color": [1, 0, 0]},
  "Green": {"color": [0, 1, 0]},
  "Blue": {"color": [0, 0, 1]},
  "White": {"color": [1, 1, 1]},
  "Warning": {"color": [1, 0.85, 0], "pattern": "stripes", "patternColor": [0, 0, 0], "patternScale": 2},
  "SkyA": {"sky": {"top": [0.1, 0.2, 0.9], "horizon": [0.1, 0.2, 0.9], "bottom": [0.1, 0.2, 0.9]}},
  "SkyB": {"sky": {"top": [0.2, 0.8, 0.3], "horizon": [0.2, 0.8, 0.3], "bottom": [0.2, 0.8, 0.3]}},
  "SkyGradient": {"sky": {"top": [0, 0, 1], "horizon": [1, 1, 1], "bottom": [1, 0, 0]}}
}})";

RenderTest::RenderTest() {
  registerRenderTypes(TypeRegistry::global());
  static int serial = 0;
  // The process id separates test programs running at once and the serial separates fixtures
  // within one: the third fixture of process 812 gets render-test-812-2.
  dir_ = std::filesystem::temp_directory_path() /
         ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(dir_ / "materials");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine starts.
  std::ofstream(dir_ / "materials" / "test.json") << kMaterials;
  engine_ = test_support::startTestEngine(
      {.content = dir_, .standardServices = false, .log = test_support::TestEngineSetup::Log::Off},
      [this](Engine& e) { renderer_ = &e.addService(std::make_unique<Renderer>()); });
  scene_ = &engine_->newScene();
}

RenderTest::~RenderTest() {
  // The engine goes before its content folder does; renderer_ and scene_ must not be used after
  // this.
  engine_.reset();
  std::filesystem::remove_all(dir_);
}

Camera* RenderTest::camera(Vec3 position, Vec3 degrees) {
  SceneObject* o = scene_->createObject("Camera");
  o->setTag("MainCamera");
  o->transform().setPosition(position);
  o->transform().setEulerAngles(degrees);
  return o->addComponent<Camera>();
}

// The size is a local scale, so it is relative to the parent when one is given.
MeshRenderer* RenderTest::shape(const std::string& name, const std::string& mesh, const std::string& material,
                                Vec3 position, Vec3 size, SceneObject* parent) {
  SceneObject* o = scene_->createObject(name, parent);
  o->transform().setPosition(position);
  o->transform().setLocalScale(size);
  MeshRenderer* r = o->addComponent<MeshRenderer>();
  r->setMesh(mesh);
  r->setMaterial(material);
  return r;
}

// At the default dt, 30 frames cover half a second.
void RenderTest::frames(int n, double dt) { test_support::runFrames(*engine_, n, dt); }

}  // namespace render_test
