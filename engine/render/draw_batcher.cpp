#include "engine/render/draw_batcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/render/internal/frustum.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// The largest factor by which the matrix stretches any direction, near
// enough: the longest of its first three columns.
float largestScale(const Mat4& m) {
  float best = 0.0f;
  for (int c = 0; c < 3; ++c) best = std::max(best, m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
  return std::sqrt(best);
}

}  // namespace

void DrawBatcher::resolve(MeshRenderer& r, const std::vector<MeshData>& meshes,
                          const MaterialLibrary& materials) const {
  if (r.resolvedBy != &materials) {
    r.resolvedBy = &materials;
    r.meshIndex = r.materialIndex = MeshRenderer::kUnresolved;
  }
  if (r.meshIndex == MeshRenderer::kUnresolved) {
    r.meshIndex = -1;
    for (size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i].name == r.mesh()) r.meshIndex = static_cast<int>(i);
  }
  if (r.materialIndex == MeshRenderer::kUnresolved) r.materialIndex = materials.indexOf(r.material());
}

void DrawBatcher::gather(const Scene& scene, const std::vector<MeshData>& meshes, const MaterialLibrary& materials,
                         const Frustum* view, const Vec3* eye) {
  entries_.clear();
  casters_.clear();
  radii_.resize(meshes.size());
  for (size_t i = 0; i < meshes.size(); ++i) radii_[i] = meshes[i].boundingRadius();
  const std::vector<MeshRenderer*>& live = MeshRenderer::live();
  for (size_t order = 0; order < live.size(); ++order) {
    MeshRenderer* r = live[order];
    if (&r->scene() != &scene) continue;
    resolve(*r, meshes, materials);
    if (r->meshIndex < 0) continue;
    if (r->castShadow) casters_.push_back(r);
    if (view) {
      const Mat4& m = r->transform().drawnToWorld();
      const float radius = radii_[static_cast<size_t>(r->meshIndex)] * largestScale(m);
      if (!view->intersectsSphere({m(0, 3), m(1, 3), m(2, 3)}, radius)) continue;
    }
    // A mirrored object (an odd number of negative scales) winds its faces
    // the other way round and is drawn in a batch of its own.
    const Mat4& world = r->transform().drawnToWorld();
    const bool mirrored = world.determinant() < 0.0f;
    // The nearest first: a non-negative float's bits sort as its value.
    uint32_t rank = static_cast<uint32_t>(order);
    if (eye) {
      const float d = sqrLength(Vec3{world(0, 3), world(1, 3), world(2, 3)} - *eye);
      std::memcpy(&rank, &d, sizeof rank);
    }
    // Plain materials first, then patterned ones: they are drawn by two
    // programs, switched once. Material -1 sorts as 0, the others one up; 7
    // bits of meshes, 22 of materials and 32 of order (or distance) are far
    // more than a scene holds.
    const bool patterned = r->materialIndex >= 0 && materials.at(r->materialIndex).pattern != MaterialPattern::None;
    const uint64_t key = static_cast<uint64_t>(patterned) << 63 | static_cast<uint64_t>(r->meshIndex) << 55 |
                         static_cast<uint64_t>(r->materialIndex + 1) << 33 | static_cast<uint64_t>(mirrored) << 32 |
                         rank;
    entries_.push_back({key, r, mirrored});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  build(materials);
}

void DrawBatcher::build(const MaterialLibrary& materials) {
  batches_.clear();
  instances_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    MeshRenderer& r = *entries_[i].renderer;
    const bool mirrored = entries_[i].mirrored;
    if (batches_.empty() || batches_.back().mesh != r.meshIndex || batches_.back().material != r.materialIndex ||
        batches_.back().mirrored != mirrored)
      batches_.push_back({r.meshIndex, r.materialIndex, static_cast<uint32_t>(i), 0, mirrored});
    ++batches_.back().count;
    InstanceData& out = instances_[i];
    std::copy_n(r.transform().drawnToWorld().data(), 16, out.world);
    Vec3 c = r.color();
    if (!r.hasColor()) c = r.materialIndex >= 0 ? materials.at(r.materialIndex).color : Vec3{1.0f, 0.0f, 1.0f};
    out.color[0] = c.x;
    out.color[1] = c.y;
    out.color[2] = c.z;
    out.color[3] = 1.0f;
  }
}

}  // namespace engine
