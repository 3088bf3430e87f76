#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& liveList() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
}  // namespace

void MeshRenderer::setMesh(std::string name) {
  mesh_ = std::move(name);
  meshIndex = kUnresolved;
}

void MeshRenderer::setMaterial(std::string name) {
  material_ = std::move(name);
  materialIndex = kUnresolved;
}

void MeshRenderer::onEnable() { liveList().push_back(this); }

void MeshRenderer::onDisable() { std::erase(liveList(), this); }

const std::vector<MeshRenderer*>& MeshRenderer::live() { return liveList(); }

}  // namespace engine
