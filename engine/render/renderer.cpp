#include "engine/render/renderer.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/content/content_error.h"
#include "engine/core/invariant.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/internal/frustum.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_warmup.h"
#include "engine/render/internal/shader_sources.h"

namespace engine {

namespace {

Renderer* currentRenderer = nullptr;

// The blob shadow looks this far down for ground.
constexpr float kShadowReach = 200.0f;
constexpr int kQuadMesh = 5;  // MeshData::builtIns() order

constexpr GLuint kInstanceStride = sizeof(InstanceData);

// One mesh on the GPU: its vertex array (static attributes bound, instance
// attributes pointed at the instance buffer per draw).
struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

// A buffer that only grows, so steady frames only copy into it.
struct InstanceBuffer {
  GLuint id = 0;
  size_t capacity = 0;  // in instances
  void upload(const std::vector<InstanceData>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, id);
    if (data.size() > capacity) capacity = std::max<size_t>(data.size() * 2, 256);
    // A fresh store each frame: writing into the one the last frame's draws
    // still read would make the driver wait for them to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * kInstanceStride), nullptr, GL_STREAM_DRAW);
    if (!data.empty())
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * kInstanceStride), data.data());
  }
};

GpuMesh upload(const MeshData& mesh) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glGenBuffers(1, &g.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return g;
}

// The off-screen picture a scaled scene is drawn into: colour and depth at
// the scaled size, made when first needed and remade when that changes.
struct SceneTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  void fit(int w, int h) {
    if (framebuffer && w == width && h == height) return;
    free();
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    width = w;
    height = h;
  }
  void free() {
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
  }
};

// Points the bound vertex array's instance attributes at instance `first`.
void pointInstances(GLuint buffer, uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t base = first * sizeof(InstanceData);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
}

void setVec3(int location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

void putColumns(InstanceData& out, Vec3 x, Vec3 y, Vec3 z, Vec3 p) {
  const float m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
  std::copy_n(m, 16, out.world);
}

void putColor(InstanceData& out, Vec3 c, float a) {
  out.color[0] = c.x;
  out.color[1] = c.y;
  out.color[2] = c.z;
  out.color[3] = a;
}

}  // namespace

// Where a lit program takes its uniforms (-1 for those it does without),
// and the material whose uniforms it holds now.
struct LitProgram {
  GlProgram program;
  int viewProjection = -1, emissive = -1, pattern = -1, patternColor = -1, patternScale = -1, ambient = -1,
      lightDirection = -1, lightColor = -1, cameraPosition = -1, fogColor = -1, fog = -1;
  const Material* holds = nullptr;

  bool build(const char* version, const char* fragment, std::string* why) {
    if (!program.build(version, shader_sources::litVertex(), fragment, why)) return false;
    const GlProgram& p = program;
    viewProjection = p.uniform("uViewProjection");
    emissive = p.uniform("uEmissive");
    pattern = p.uniform("uPattern");
    patternColor = p.uniform("uPatternColor");
    patternScale = p.uniform("uPatternScale");
    ambient = p.uniform("uAmbient");
    lightDirection = p.uniform("uLightDirection");
    lightColor = p.uniform("uLightColor");
    cameraPosition = p.uniform("uCameraPosition");
    fogColor = p.uniform("uFogColor");
    fog = p.uniform("uFog");
    return true;
  }
  // A program keeps its uniforms while others are in use: a material's are
  // sent only when another material was drawn with this program last.
  void hold(const Material& m) {
    if (holds == &m) return;
    holds = &m;
    setVec3(emissive, m.emissive);
    glUniform1i(pattern, static_cast<int>(m.pattern));
    setVec3(patternColor, m.patternColor);
    glUniform1f(patternScale, m.patternScale);
  }
};

struct Renderer::Gl {
  LitProgram lit, plain;  // patterned materials, plain ones
  GlProgram sky, disc;
  std::vector<GpuMesh> meshes;
  GLuint skyVao = 0;
  InstanceBuffer solids, discs;
  SceneTarget target;
  // The warm-up's own small target, apart from the scene's so that a scaled
  // scene keeps its target while the warm-up runs; its plan, made at its
  // first part and kept for the others; and its next part, counted in frames
  // (0: the first frame; -1: all done).
  SceneTarget warmTarget;
  std::unique_ptr<RenderWarmup> warmPlan;
  std::pair<int, int> warmScreen;
  int warmPart = 0;
  struct {
    int inverseViewProjection, top, horizon, bottom;
  } skyAt{};
  struct {
    int viewProjection, cameraPosition, fog;
  } discAt{};

  void free() {
    for (GpuMesh& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vertices);
      glDeleteBuffers(1, &m.indices);
    }
    glDeleteVertexArrays(1, &skyVao);
    glDeleteBuffers(1, &solids.id);
    glDeleteBuffers(1, &discs.id);
    target.free();
    warmTarget.free();
  }
  void abandon() {
    lit.program.abandon();
    plain.program.abandon();
    sky.abandon();
    disc.abandon();
  }
};

// The camera and the scene's lighting, as the shaders take them.
struct Renderer::View {
  Mat4 viewProjection;
  Mat4 inverseViewProjection;
  Vec3 cameraPosition, cameraRight, cameraUp;
  Vec3 ambient, lightDirection, lightColor, fogColor;
  Vec3 fog;  // start, end, on (1) or off (0)
};

Renderer::Renderer() : meshes_(MeshData::builtIns()) {
  // Room for more shadows and particles than a frame draws, so that a frame
  // with more than ever before takes nothing from the heap.
  discs_.reserve(1024);
  discRuns_.reserve(64);
  // The discs are drawn on the quad, found by its place in the list.
  ENGINE_ASSERT(meshes_.size() > kQuadMesh && meshes_[kQuadMesh].name == "Quad");
  previous_ = currentRenderer;
  currentRenderer = this;
}

Renderer::~Renderer() {
  // Without disableGraphics() the context may be gone: leave the objects to it.
  if (gl_) gl_->abandon();
  if (currentRenderer == this) currentRenderer = previous_;
}

Renderer* Renderer::current() { return currentRenderer; }

void Renderer::start(const std::filesystem::path& contentDir) {
  contentDir_ = contentDir;
  materials_.loadFolder(contentDir / "materials");
}

void Renderer::sceneLoaded(Scene& scene) {
  const std::string file = (contentDir_ / "scenes" / (scene.name() + ".json")).string();
  for (const SceneObject* root : scene.roots()) {
    for (const MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) {
      const bool meshKnown =
          std::any_of(meshes_.begin(), meshes_.end(), [&](const MeshData& m) { return m.name == r->mesh(); });
      if (!meshKnown)
        throw ContentError(file, r->object().path() + ":MeshRenderer.mesh",
                           "one of Box, Cylinder, Sphere, Cone, Plane or Quad, not \"" + r->mesh() + "\"");
      const Material* m = materials_.find(r->material());
      if (!m || m->isSky)
        throw ContentError(file, r->object().path() + ":MeshRenderer.material",
                           "a surface material from content/materials, not \"" + r->material() + "\"");
    }
    for (const RenderSettings* s : root->getComponentsInChildren<RenderSettings>(true)) {
      const Material* m = materials_.find(s->skybox());
      if (!s->skybox().empty() && (!m || !m->isSky))
        throw ContentError(file, s->object().path() + ":RenderSettings.skybox",
                           "a sky material from content/materials, not \"" + s->skybox() + "\"");
    }
  }
}

bool Renderer::enableGraphics(const std::string& shaderVersion, std::string* why) {
  if (gl_) return true;
  auto gl = std::make_unique<Gl>();
  using namespace shader_sources;
  const char* v = shaderVersion.c_str();
  if (!gl->lit.build(v, litFragment(), why) || !gl->plain.build(v, litPlainFragment(), why) ||
      !gl->sky.build(v, skyVertex(), skyFragment(), why) || !gl->disc.build(v, discVertex(), discFragment(), why))
    return false;
  for (const MeshData& m : meshes_) gl->meshes.push_back(upload(m));
  glGenVertexArrays(1, &gl->skyVao);
  glGenBuffers(1, &gl->solids.id);
  glGenBuffers(1, &gl->discs.id);
  gl->skyAt = {gl->sky.uniform("uInverseViewProjection"), gl->sky.uniform("uTop"), gl->sky.uniform("uHorizon"),
               gl->sky.uniform("uBottom")};
  gl->discAt = {gl->disc.uniform("uViewProjection"), gl->disc.uniform("uCameraPosition"), gl->disc.uniform("uFog")};
  gl_ = std::move(gl);
  return true;
}

void Renderer::disableGraphics() {
  if (!gl_) return;
  gl_->free();
  gl_.reset();
}

SkyGradient Renderer::skyOf(const RenderSettings* settings) const {
  const Material* m = settings ? materials_.find(settings->skybox()) : nullptr;
  return m && m->isSky ? m->sky : SkyGradient{};
}

void Renderer::draw() {
  if (!gl_) return;
  warmUp();
  stats_ = {};
  const float f = fullResolution_ ? 1.0f : scale_.factor();
  const auto [width, height] = RenderScale::sizeAt(f, Screen::width(), Screen::height());
  bindTarget(width, height);
  // The main camera is in the active scene (an engine holds one scene at a
  // time); taking the scene from it keeps the renderer below the platform.
  const Camera* camera = Camera::main();
  Scene* scene = camera ? &camera->scene() : nullptr;
  RenderSettings* settings = RenderSettings::current();
  if (settings && &settings->scene() != scene) settings = nullptr;
  glDepthMask(GL_TRUE);
  if (scene) {
    // The sky fills every pixel the meshes leave, so a colour cleared first
    // would only be written over; under a software rasteriser that clear
    // costs about a tenth of the frame's fill.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const SkyGradient sky = skyOf(settings);
    glClearColor(sky.horizon.x, sky.horizon.y, sky.horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (scene) drawScene(*scene, *camera, settings);
  showTarget(width, height);
}

// Every state a frame can draw, drawn once into each kind of framebuffer a
// frame can draw into, in a few pixels of each: the driver compiles its
// variants here, at load, not when the render scale first steps down or the
// first additive particles appear in play. One part a frame from the second
// frame on (the first frame compiles what it draws itself and is shown
// sooner): the window's framebuffer, then each stretch; all done in the
// opening's first frames, long before a run can start. Each part comes before
// the frame's own drawing, which covers every pixel it touched.
void Renderer::warmUp() {
  const int part = gl_->warmPart;
  if (part < 0) return;
  gl_->warmPart = part + 1;
  if (part == 0) return;
  // Made again only if the window changed size between parts.
  if (!gl_->warmPlan || gl_->warmScreen != std::pair(Screen::width(), Screen::height())) {
    gl_->warmPlan = std::make_unique<RenderWarmup>(meshes_, materials_, Screen::width(), Screen::height());
    gl_->warmScreen = {Screen::width(), Screen::height()};
  }
  const RenderWarmup& plan = *gl_->warmPlan;
  const int stretches = static_cast<int>(plan.stretches().size());
  if (part == 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    warmStates(plan, plan.windowArea());
  } else if (part - 2 < stretches) {
    const RenderWarmup::Stretch& s = plan.stretches()[static_cast<size_t>(part - 2)];
    gl_->warmTarget.fit(s.size.width, s.size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->warmTarget.framebuffer);
    warmStates(plan, s.size);
    stretch(gl_->warmTarget.framebuffer, s.size, s.shownAs);
  }
  // Finished before the frame's own drawing: a software rasteriser would
  // otherwise hold the binned work of both framebuffers at once, megabytes
  // the heap then keeps for the rest of the run.
  glFinish();
  if (part - 1 < stretches) return;
  gl_->warmTarget.free();
  gl_->warmPlan.reset();
  gl_->warmPart = -1;
}

// The plan's draws, the sky and both blends of discs into the bound
// framebuffer, in its corner of `area`.
void Renderer::warmStates(const RenderWarmup& plan, RenderScale::Size area) {
  View view;
  view.viewProjection = Mat4::identity();
  view.inverseViewProjection = Mat4::identity();
  view.cameraPosition = Vec3::back();
  view.cameraRight = Vec3::right();
  view.cameraUp = Vec3::up();
  view.ambient = view.lightColor = view.fogColor = Vec3::one();
  view.lightDirection = Vec3::down();
  view.fog = {0.0f, 10.0f, 1.0f};
  glViewport(0, 0, area.width, area.height);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawMeshes(view, plan.batches(), plan.instances());
  drawSky(view, SkyGradient{});
  discs_.assign(1, plan.instances().front());
  discRuns_.clear();
  for (bool additive : {false, true}) discRuns_.push_back({0, 1, additive});
  drawDiscs(view);
  discs_.clear();
  discRuns_.clear();
}

void Renderer::bindTarget(int width, int height) {
  if (width == Screen::width() && height == Screen::height()) {
    gl_->target.free();  // its memory is better spent elsewhere at full size
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    gl_->target.fit(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->target.framebuffer);
  }
  glViewport(0, 0, width, height);
}

// Stretches a scaled scene over the window, which the interface then draws on.
void Renderer::showTarget(int width, int height) {
  if (!gl_->target.framebuffer) return;
  stretch(gl_->target.framebuffer, {width, height}, {Screen::width(), Screen::height()});
  glViewport(0, 0, Screen::width(), Screen::height());
}

// A target's picture onto the window's lower left corner at `to`.
void Renderer::stretch(unsigned framebuffer, RenderScale::Size from, RenderScale::Size to) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Twice the size doubles each pixel exactly; filtering would only blur it,
  // and costs a software rasteriser more than the half size saves.
  const bool doubled = 2 * from.width == to.width && 2 * from.height == to.height;
  glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                    doubled ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawScene(Scene& scene, const Camera& camera, const RenderSettings* settings) {
  View view;
  view.viewProjection = camera.projection() * camera.view();
  view.inverseViewProjection = view.viewProjection.inverse();
  const Transform& eye = camera.transform();
  const Quat eyeTurn = eye.drawnRotation();
  view.cameraPosition = eye.drawnPosition();
  view.cameraRight = eyeTurn * Vec3::right();
  view.cameraUp = eyeTurn * Vec3::up();
  const RenderSettings defaults;
  const RenderSettings& s = settings ? *settings : defaults;
  view.ambient = s.ambientColor;
  view.fogColor = s.fogColor;
  view.fog = {s.fogStart, s.fogEnd, settings && s.fog ? 1.0f : 0.0f};
  const Light* light = Light::main();
  view.lightDirection = light ? normalized(light->direction()) : Vec3::down();
  view.lightColor = light ? light->color * light->intensity : Vec3::zero();

  const Frustum frustum(view.viewProjection);
  batcher_.gather(scene, meshes_, materials_, &frustum, &view.cameraPosition);
  drawMeshes(view, batcher_.batches(), batcher_.instances());
  // The sky after the solid meshes, behind them at the far plane: under a
  // software rasteriser only the pixels nothing covers pay for its shading.
  drawSky(view, skyOf(settings));
  discs_.clear();
  discRuns_.clear();
  gatherShadows();
  gatherParticles(scene, view);
  drawDiscs(view);
}

void Renderer::drawSky(const View& view, const SkyGradient& sky) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(gl_->sky.id());
  glUniformMatrix4fv(gl_->skyAt.inverseViewProjection, 1, GL_FALSE, view.inverseViewProjection.data());
  setVec3(gl_->skyAt.top, sky.top);
  setVec3(gl_->skyAt.horizon, sky.horizon);
  setVec3(gl_->skyAt.bottom, sky.bottom);
  glBindVertexArray(gl_->skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// The view's uniforms, once a frame into each lit program.
void Renderer::prepareLit(const View& view) {
  for (LitProgram* p : {&gl_->lit, &gl_->plain}) {
    glUseProgram(p->program.id());
    glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, view.viewProjection.data());
    setVec3(p->ambient, view.ambient);
    setVec3(p->lightDirection, view.lightDirection);
    setVec3(p->lightColor, view.lightColor);
    setVec3(p->cameraPosition, view.cameraPosition);
    setVec3(p->fogColor, view.fogColor);
    setVec3(p->fog, view.fog);
    p->holds = nullptr;  // the library may have been loaded again since
  }
}

void Renderer::drawMeshes(const View& view, const std::vector<DrawBatch>& batches,
                          const std::vector<InstanceData>& instances) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Meshes wind counter-clockwise about their outward normals in the world's
  // coordinates; the view's z mirror shows them clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  prepareLit(view);
  gl_->solids.upload(instances);
  const LitProgram* inUse = nullptr;
  int vao = -1;
  bool mirrored = true;
  glFrontFace(GL_CCW);
  for (const DrawBatch& b : batches) {
    static const Material unknown;  // a name the library lacks: its colour is magenta already
    const Material& m = b.material >= 0 ? materials_.at(b.material) : unknown;
    LitProgram& program = m.pattern == MaterialPattern::None ? gl_->plain : gl_->lit;
    if (&program != inUse) glUseProgram(program.program.id());
    inUse = &program;
    program.hold(m);
    // A mirror turns the winding over along with the object.
    if (b.mirrored != mirrored) glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    mirrored = b.mirrored;
    const GpuMesh& mesh = gl_->meshes[static_cast<size_t>(b.mesh)];
    if (vao != b.mesh) glBindVertexArray(mesh.vao);
    vao = b.mesh;
    pointInstances(gl_->solids.id, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.count);
  }
}

void Renderer::gatherShadows() {
  const uint32_t first = static_cast<uint32_t>(discs_.size());
  for (const MeshRenderer* r : batcher_.shadowCasters()) {
    const Mat4& m = r->transform().drawnToWorld();
    // From just under the object's lowest point, so its own collider is not
    // taken for the ground.
    const float halfHeight = 0.5f * (std::abs(m(1, 0)) + std::abs(m(1, 1)) + std::abs(m(1, 2)));
    const Vec3 centre{m(0, 3), m(1, 3), m(2, 3)};
    const Vec3 from = centre - Vec3{0.0f, halfHeight + 0.01f, 0.0f};
    RaycastHit hit;
    if (!Physics::raycast(from, Vec3::down(), kShadowReach, r->shadowMask, &hit)) continue;
    const float width = std::max(std::abs(m(0, 0)) + std::abs(m(0, 2)), std::abs(m(2, 0)) + std::abs(m(2, 2)));
    // Higher objects throw fainter, wider shadows.
    const float lift = hit.distance / kShadowReach;
    const float size = width * (1.1f + 0.5f * lift);
    InstanceData d;
    putColumns(d, {size, 0, 0}, {0, 0, size}, {0, 1, 0}, hit.point + Vec3{0.0f, 0.05f, 0.0f});
    putColor(d, Vec3::zero(), 0.55f * (1.0f - lift));
    discs_.push_back(d);
  }
  const uint32_t count = static_cast<uint32_t>(discs_.size()) - first;
  stats_.shadows = static_cast<int>(count);
  if (count) discRuns_.push_back({first, count, false});
}

void Renderer::gatherParticles(const Scene& scene, const View& view) {
  for (const ParticleSystem* p : ParticleSystem::live()) {
    if (&p->scene() != &scene || p->particles().empty()) continue;
    const uint32_t first = static_cast<uint32_t>(discs_.size());
    for (const Particle& q : p->particles()) {
      const float t = q.lifetime > 0.0f ? q.age / q.lifetime : 1.0f;
      const float size = p->startSize + (p->endSize - p->startSize) * t;
      InstanceData d;
      // Facing the camera: the quad's x and y along the camera's right and up.
      putColumns(d, view.cameraRight * size, view.cameraUp * size, {0, 0, 0}, q.position);
      putColor(d, p->startColor + (p->endColor - p->startColor) * t, p->startAlpha + (p->endAlpha - p->startAlpha) * t);
      discs_.push_back(d);
    }
    const uint32_t count = static_cast<uint32_t>(discs_.size()) - first;
    stats_.particles += static_cast<int>(count);
    discRuns_.push_back({first, count, p->additive});
  }
}

void Renderer::drawDiscs(const View& view) {
  if (discRuns_.empty()) return;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);  // shadows lie on the ground without flicker
  glUseProgram(gl_->disc.id());
  glUniformMatrix4fv(gl_->discAt.viewProjection, 1, GL_FALSE, view.viewProjection.data());
  setVec3(gl_->discAt.cameraPosition, view.cameraPosition);
  setVec3(gl_->discAt.fog, view.fog);
  gl_->discs.upload(discs_);
  const GpuMesh& quad = gl_->meshes[kQuadMesh];
  glBindVertexArray(quad.vao);
  for (const DiscRun& run : discRuns_) {
    glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    pointInstances(gl_->discs.id, run.first);
    glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine
