// What drawing a stretch of track costs: three pieces' worth of shapes
// (about 2,000: ground slabs, walls, obstacles, coins) seen from the chase
// camera moving along +x, in a 720 x 1280 window (shown when there is a
// display, off-screen otherwise). Prints frames per second and milliseconds
// per frame: the logic (Engine::frame without its drawing), the drawing
// submitted by the renderer, the swap (where a software rasteriser does its
// work) and the process's CPU time (all threads).
//
//   render_bench [frames] [--png FILE]
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kPieceLength = 650;
constexpr int kPieces = 3;
constexpr float kLanes[] = {-15, 0, 15};

const char* const kMaterials = R"({"materials": {
  "Ground": {"color": [0.45, 0.62, 0.3], "pattern": "checker", "patternColor": [0.4, 0.56, 0.27], "patternScale": 30},
  "Wall": {"color": [0.6, 0.55, 0.5]},
  "Log": {"color": [0.45, 0.3, 0.15]},
  "Warning": {"color": [1, 0.8, 0], "pattern": "stripes", "patternColor": [0.1, 0.1, 0.1], "patternScale": 4},
  "Crate": {"color": [0.8, 0.15, 0.1]},
  "Coin": {"color": [1, 0.8, 0.1], "emissive": [0.3, 0.22, 0]},
  "Sky": {"sky": {"top": [0.25, 0.45, 0.85], "horizon": [0.85, 0.9, 0.95], "bottom": [0.5, 0.55, 0.5]}}
}})";

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Marks the moments the renderer's drawing begins and ends: one of these is
// added before the renderer and one after it.
class DrawClock : public EngineService {
public:
  explicit DrawClock(Clock::time_point& mark) : mark_(&mark) {}
  void draw() override { *mark_ = Clock::now(); }

private:
  Clock::time_point* mark_;
};

// Coins turn, as they do in the game, so transforms change every frame.
class Spin : public Component {
public:
  void update() override { transform().rotate({0, 180 * Time::deltaTime(), 0}); }
};

// The chase camera runs along +x at walking speed.
class Run : public Component {
public:
  void update() override { transform().translate({200 * Time::deltaTime(), 0, 0}, Space::World); }
};

int count = 0;

MeshRenderer* add(Scene& s, const char* mesh, const char* material, Vec3 at, Vec3 size, Vec3 degrees = {}) {
  SceneObject* o = s.createObject(std::string(material) + std::to_string(count++));
  o->transform().setPosition(at);
  o->transform().setEulerAngles(degrees);
  o->transform().setLocalScale(size);
  MeshRenderer* r = o->addComponent<MeshRenderer>();
  r->setMesh(mesh);
  r->setMaterial(material);
  return r;
}

void buildPiece(Scene& s, float x0) {
  for (int i = 0; i < 26; ++i)  // ground slabs, 25 units long across the three lanes
    add(s, "Box", "Ground", {x0 + 12.5f + 25 * i, -1, 0}, {25, 2, 50});
  for (int i = 0; i < 65; ++i)  // walls both sides, 10-unit blocks
    for (float z : {-30.0f, 30.0f}) add(s, "Box", "Wall", {x0 + 5 + 10 * i, 6, z}, {10, 12, 4});
  for (int i = 0; i < 24; ++i) {  // obstacles: bars to duck under, logs to jump, barriers
    const float x = x0 + 40 + 25 * i, z = kLanes[i % 3];
    if (i % 3 == 0) add(s, "Box", "Warning", {x, 11, z}, {3, 3, 14});
    else if (i % 3 == 1) add(s, "Cylinder", "Log", {x, 2, z}, {4, 14, 4}, {90, 0, 0});
    else add(s, "Box", "Crate", {x, 5, z}, {10, 10, 10});
  }
  for (int i = 0; i < 150; ++i)  // coin rows in every lane
    for (int lane = 0; lane < 3; ++lane) {
      MeshRenderer* c = add(s, "Cylinder", "Coin", {x0 + 10 + 4.2f * i, 4, kLanes[lane]}, {3, 0.5f, 3}, {90, 0, 0});
      c->object().addComponent<Spin>();
    }
}

struct Result {
  int frames = 0;
  double wall = 0, logic = 0, submit = 0, swap = 0, cpu = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int frames = 400;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) png = argv[++i];
    else frames = std::atoi(argv[i]);
  }
  const auto dir = std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  std::ofstream(dir / "materials" / "bench.json") << kMaterials;

  WindowOptions options;
  options.vsync = false;
  options.resizable = false;
  std::string why;
  auto window = Window::open(options, &why);
  if (!window) {
    std::fprintf(stderr, "render_bench: %s\n", why.c_str());
    return 1;
  }
  Screen::setSize(window->width(), window->height());

  Result r;
  {
    EngineOptions engineOptions;
    engineOptions.contentDir = dir;
    engineOptions.memoryStore = true;
    Engine engine(engineOptions);
    Clock::time_point drawBegan, drawEnded;
    engine.addService(std::make_unique<DrawClock>(drawBegan));
    Renderer& renderer = engine.addService(std::make_unique<Renderer>());
    engine.addService(std::make_unique<DrawClock>(drawEnded));
    engine.start();
    if (!renderer.enableGraphics(engine::PlatformServices::current().shaderVersion(), &why)) {
      std::fprintf(stderr, "render_bench: %s\n", why.c_str());
      return 1;
    }
    Scene& s = engine.newScene();
    RenderSettings* settings = s.createObject("Settings")->addComponent<RenderSettings>();
    settings->setSkybox("Sky");
    settings->fogColor = {0.85f, 0.9f, 0.95f};
    settings->fogStart = 250;
    settings->fogEnd = 900;
    Light* sun = s.createObject("Sun")->addComponent<Light>();
    sun->transform().setEulerAngles({50, 60, 0});
    for (int p = 0; p < kPieces; ++p) buildPiece(s, kPieceLength * p);
    SceneObject* cam = s.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({-40, 30, 0});
    cam->transform().setEulerAngles({18, 90, 0});
    cam->addComponent<Camera>();
    cam->addComponent<Run>();
    SceneObject* dust = s.createObject("Dust", cam);
    dust->transform().setLocalPosition({0, -10, 50});
    ParticleSystem* ps = dust->addComponent<ParticleSystem>();
    ps->rate = 120;
    ps->lifetime = 1.0f;
    ps->startSize = 2;
    ps->startColor = {1.0f, 0.6f, 0.2f};
    ps->endColor = {1.0f, 0.9f, 0.5f};
    ps->startSpeed = 15;
    ps->spread = 40;
    ps->additive = true;
    ps->gravity = {0, -20, 0};

    for (int i = 0; i < 30; ++i) {  // warm up: buffers grow, the driver compiles its variants
      engine.frame(1.0 / 60);
      window->swap();
    }
    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
      const auto a = Clock::now();
      engine.frame(1.0 / 60);
      const auto b = Clock::now();
      if (i + 1 == frames && !png.empty()) window->savePng(png, &why);
      window->swap();
      const auto c = Clock::now();
      r.logic += seconds(a, b) - seconds(drawBegan, drawEnded);
      r.submit += seconds(drawBegan, drawEnded);
      r.swap += seconds(b, c);
    }
    r.wall = seconds(t0, Clock::now());
    r.cpu = cpuSeconds() - cpu0;
    r.frames = frames;
    const Renderer::FrameStats& st = renderer.lastFrame();
    std::printf("render_bench: %dx%d %s, %d shapes, last frame %d draw calls, %d instances, %d particles\n",
                window->width(), window->height(), window->offscreen() ? "off-screen" : "window", count, st.drawCalls,
                st.instances, st.particles);
    std::printf("  GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    renderer.disableGraphics();
  }
  const double n = r.frames;
  std::printf("  %d frames: %.1f frames/s\n", r.frames, n / r.wall);
  std::printf("  per frame (ms): logic %.3f, draw submit %.3f, swap %.3f, wall %.3f, cpu (all threads) %.3f\n",
              1e3 * r.logic / n, 1e3 * r.submit / n, 1e3 * r.swap / n, 1e3 * r.wall / n, 1e3 * r.cpu / n);
  std::filesystem::remove_all(dir);
  return 0;
}
