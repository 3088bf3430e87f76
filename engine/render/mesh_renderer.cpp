#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& liveList() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
size_t instances = 0;
}  // namespace

MeshRenderer::MeshRenderer() { ++instances; }
MeshRenderer::~MeshRenderer() { --instances; }

// The live list has room for every renderer there is, so that one coming
// on in play (a pooled obstacle) never grows it.
void MeshRenderer::awake() {
  std::vector<MeshRenderer*>& list = liveList();
  if (list.capacity() < instances) list.reserve(std::max(instances, 2 * list.capacity()));
}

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
