/*
 * Describes the camera, mesh, particle, light and scene settings components to the type registry,
 * so that their values and calls can be reached by name. One entry point runs four helpers, each
 * chaining its entries onto the type it has just added. A public data member is given as a member
 * pointer, which reads and writes it directly; a value that has to pass through a getter or setter
 * is given as a pair of lambdas. The strings are the names content uses, so renaming a C++ member
 * leaves content working, while changing a string does not.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {

namespace {

void registerCamera(TypeRegistry& registry) {
  registry.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane);
}

// Mesh, material, colour and the enabled state go through their setters, so a change made by name
// runs the same code as one made in C++. The two shadow entries are plain members; they also give
// this type the field list that registerRenderTypes tests.
void registerMeshRenderer(TypeRegistry& registry) {
  registry.add<MeshRenderer>("MeshRenderer")
      .property(
          "mesh", [](MeshRenderer& r) { return r.mesh(); },
          [](MeshRenderer& r, std::string name) { r.setMesh(std::move(name)); })
      .property(
          "material", [](MeshRenderer& r) { return r.material(); },
          [](MeshRenderer& r, std::string name) { r.setMaterial(std::move(name)); })
      .property(
          "color", [](MeshRenderer& r) { return r.color(); }, [](MeshRenderer& r, Vec3 c) { r.setColor(c); })
      .property(
          "enabled", [](MeshRenderer& r) { return r.enabled(); }, [](MeshRenderer& r, bool on) { r.setEnabled(on); })
      .field("castShadow", &MeshRenderer::castShadow)
      .field("shadowMask", &MeshRenderer::shadowMask)
      .method("clearColor", &MeshRenderer::clearColor);
}

// The particle count has a getter and no setter, so it can be read by name but not assigned.
void registerParticleSystem(TypeRegistry& registry) {
  registry.add<ParticleSystem>("ParticleSystem")
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("emission", &ParticleSystem::emission)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("spread", &ParticleSystem::spread)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("startAlpha", &ParticleSystem::startAlpha)
      .field("endAlpha", &ParticleSystem::endAlpha)
      .field("gravity", &ParticleSystem::gravity)
      .field("additive", &ParticleSystem::additive)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .property(
          "enabled", [](ParticleSystem& p) { return p.enabled(); },
          [](ParticleSystem& p, bool on) { p.setEnabled(on); })
      .property("particleCount", [](ParticleSystem& p) { return p.particleCount(); })
      .method("play", &ParticleSystem::play)
      .method("stop", &ParticleSystem::stop)
      .method("clear", &ParticleSystem::clear)
      .method("isPlaying", &ParticleSystem::isPlaying);
}

void registerLighting(TypeRegistry& registry) {
  registry.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .property(
          "enabled", [](Light& l) { return l.enabled(); }, [](Light& l, bool on) { l.setEnabled(on); });
  // The sky's name is private, so it goes through skybox() and setSkybox(). The getter lambda
  // returns a copy, since its deduced return type drops the reference.
  registry.add<RenderSettings>("RenderSettings")
      .field("ambientColor", &RenderSettings::ambientColor)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd)
      .property(
          "skybox", [](RenderSettings& s) { return s.skybox(); },
          [](RenderSettings& s, std::string name) { s.setSkybox(std::move(name)); })
      .method("setSkybox", &RenderSettings::setSkybox);
}

}  // namespace

// MeshRenderer stands for all the types here: once it has fields, the whole call is skipped. An
// entry for it that has no fields yet does not count as done.
void registerRenderTypes(TypeRegistry& registry) {
  // Registering adds fields to what is there: twice would list them twice.
  if (const TypeInfo* done = registry.find(typeid(MeshRenderer)); done && !done->fields.empty()) return;
  registerCamera(registry);
  registerMeshRenderer(registry);
  registerParticleSystem(registry);
  registerLighting(registry);
}

}  // namespace engine
