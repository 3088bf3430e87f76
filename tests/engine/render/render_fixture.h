#pragma once
// A real engine with a renderer, a few materials and an empty scene, and
// helpers to put a camera and coloured shapes in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace render_test {

// Red, Green, Blue, White (surfaces), Warning (yellow and black stripes),
// SkyA (blue all over), SkyB (green all over), SkyGradient (distinct top,
// horizon and bottom).
extern const char* const kMaterials;

class RenderTest : public ::testing::Test {
protected:
  RenderTest();
  ~RenderTest() override;

  // A camera tagged MainCamera at `position` with Euler angles `degrees`.
  engine::Camera* camera(engine::Vec3 position, engine::Vec3 degrees = {});
  engine::MeshRenderer* shape(const std::string& name, const std::string& mesh, const std::string& material,
                              engine::Vec3 position, engine::Vec3 size = engine::Vec3::one(),
                              engine::SceneObject* parent = nullptr);
  void frames(int n, double dt = 1.0 / 60);

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Renderer* renderer_ = nullptr;
  engine::Scene* scene_ = nullptr;
};

}  // namespace render_test
