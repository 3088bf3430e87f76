#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace engine {

namespace {
// Renderers go off in play all the time (pooled obstacles and pickups left
// behind): one going off leaves a hole in the list, and the holes are closed
// up, keeping the order, before the list is read or when it is full.
struct LiveList {
  std::vector<MeshRenderer*> renderers;
  size_t holes = 0;
};
LiveList& liveList() {
  static LiveList list;
  return list;
}
size_t instances = 0;
}  // namespace

MeshRenderer::MeshRenderer() { ++instances; }
MeshRenderer::~MeshRenderer() { --instances; }

// The live list has room for every renderer there is and as many holes, so
// that one coming on in play (a pooled obstacle) never grows it.
void MeshRenderer::awake() {
  std::vector<MeshRenderer*>& list = liveList().renderers;
  if (list.capacity() < 2 * instances) list.reserve(std::max(2 * instances, 2 * list.capacity()));
}

void MeshRenderer::setMesh(std::string name) {
  mesh_ = std::move(name);
  meshIndex = kUnresolved;
}

void MeshRenderer::setMaterial(std::string name) {
  material_ = std::move(name);
  materialIndex = kUnresolved;
}

void MeshRenderer::onEnable() {
  std::vector<MeshRenderer*>& list = liveList().renderers;
  if (list.size() == list.capacity()) live();
  liveAt_ = list.size();
  list.push_back(this);
}

void MeshRenderer::onDisable() {
  LiveList& l = liveList();
  l.renderers[liveAt_] = nullptr;
  ++l.holes;
}

const std::vector<MeshRenderer*>& MeshRenderer::live() {
  LiveList& l = liveList();
  if (l.holes == 0) return l.renderers;
  std::erase(l.renderers, nullptr);
  for (size_t i = 0; i < l.renderers.size(); ++i) l.renderers[i]->liveAt_ = i;
  l.holes = 0;
  return l.renderers;
}

}  // namespace engine
