#pragma once
// The 3D renderer. It reads the materials when the engine starts
// (content/materials, see material_library.h) and builds the meshes
// (mesh_data.h); it touches OpenGL only after enableGraphics(), which the
// window calls once its OpenGL 3.3 context is current, so headless runs never
// make a GL call.
//
// A drawn frame, into the current framebuffer at Screen::width() x
// Screen::height(), of the active scene seen from Camera::main():
//   1. mesh renderers, grouped by mesh and material, one instanced draw call
//      per group, lit by the ambient colour and the first Light, fogged;
//   2. the sky of the scene's RenderSettings (its sky material's gradient)
//      in every pixel they left, at the far plane (so the colour is never
//      cleared first: only the depth);
//   3. blob shadows under the renderers that cast one;
//   4. particles, as camera-facing soft discs (blended, no depth writes).
// Without a main camera the screen is only cleared (the default sky's horizon).
//
// At a render scale below 1 (render_scale.h) the scene is drawn into an
// off-screen target of that fraction of the screen and stretched over it
// (filtered); the interface, drawn after, stays at full resolution. The
// target is freed when the scale comes back to 1.
//
// The frames after the first draw every state the renderer can draw once, in
// a few pixels off screen or under the frame's own picture, so that the
// driver compiles what it needs then and not in the middle of play
// (render_warmup.h).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_scale.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class RenderWarmup;

class Renderer : public EngineService {
public:
  // What the last drawn frame held (benchmarks and tests read it).
  struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int shadows = 0;
    int particles = 0;
  };

  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The most recently made renderer still alive, or null.
  static Renderer* current();

  // Reads contentDir/materials/*.json. Throws ContentError.
  void start(const std::filesystem::path& contentDir) override;
  // Every mesh renderer of a loaded scene names a mesh and a material that
  // exist, and its settings a sky material. Throws ContentError.
  void sceneLoaded(Scene& scene) override;
  void draw() override;

  // A GL context is current: compiles the shaders in the platform's dialect
  // (`shaderVersion`, its "#version" line, from PlatformServices) and uploads
  // the meshes. False, with the reason in `why`, when that fails (drawing
  // stays off).
  bool enableGraphics(const std::string& shaderVersion, std::string* why = nullptr);
  // Frees the GL objects while their context is still current; a renderer
  // outliving its context must be told, or it leaves them to the context.
  void disableGraphics();
  bool graphicsEnabled() const { return gl_ != nullptr; }

  MaterialLibrary& materials() { return materials_; }
  const MaterialLibrary& materials() const { return materials_; }
  const std::vector<MeshData>& meshes() const { return meshes_; }
  const FrameStats& lastFrame() const { return stats_; }

  // The fraction of the screen the scene is drawn at (the window sets it up
  // and tells it the frame times).
  RenderScale& scale() { return scale_; }
  const RenderScale& scale() const { return scale_; }
  // While on, frames are drawn at full resolution whatever the scale
  // (pictures saved of the game).
  void setFullResolution(bool on) { fullResolution_ = on; }

private:
  struct Gl;
  struct View;

  SkyGradient skyOf(const RenderSettings* settings) const;
  void bindTarget(int width, int height);
  void showTarget(int width, int height);
  void stretch(unsigned framebuffer, RenderScale::Size from, RenderScale::Size to);
  void drawScene(Scene& scene, const Camera& camera, const RenderSettings* settings);
  void drawSky(const View& view, const SkyGradient& sky);
  void prepareLit(const View& view);
  void drawMeshes(const View& view, const std::vector<DrawBatch>& batches, const std::vector<InstanceData>& instances);
  void warmUp();
  void warmStates(const RenderWarmup& plan, RenderScale::Size area);
  void gatherShadows();
  void gatherParticles(const Scene& scene, const View& view);
  void drawDiscs(const View& view);

  std::filesystem::path contentDir_;
  MaterialLibrary materials_;
  std::vector<MeshData> meshes_;
  DrawBatcher batcher_;
  std::vector<InstanceData> discs_;  // shadows, then particles, in draw order
  struct DiscRun {
    uint32_t first, count;
    bool additive;
  };
  std::vector<DiscRun> discRuns_;
  std::unique_ptr<Gl> gl_;
  FrameStats stats_;
  RenderScale scale_;
  bool fullResolution_ = false;
  Renderer* previous_ = nullptr;
};

}  // namespace engine
