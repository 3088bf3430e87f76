#pragma once
// Gathers what is to be drawn each frame: the scene's live mesh renderers,
// less those wholly off screen, grouped by (mesh, material) into runs of
// instances (world matrix and colour) that one instanced draw call each can
// take; the batches of plain materials come before the patterned ones. The
// lists are kept between frames and only grow, so a steady scene gathers
// without allocating.
#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"

namespace engine {

class Frustum;
class MaterialLibrary;
class MeshRenderer;
class Scene;

// What the vertex shader reads per instance: 80 bytes.
struct InstanceData {
  float world[16];  // column by column
  float color[4];   // rgba
};

struct DrawBatch {
  int mesh = 0;      // index into the mesh list
  int material = 0;  // index into the material library; -1: a name it lacks
  uint32_t first = 0;
  uint32_t count = 0;
  bool mirrored = false;  // its objects' faces wind the other way
};

class DrawBatcher {
public:
  // Renderers naming a mesh that is not in `meshes` are left out; those
  // naming an unknown material form batches with material -1. With `view`,
  // renderers whose bounding sphere is wholly outside it are left out. With
  // `eye`, a batch's instances go nearest first, so that the depth test
  // spares a software rasteriser the pixels of what lies behind; without,
  // in the order their renderers came on.
  void gather(const Scene& scene, const std::vector<MeshData>& meshes, const MaterialLibrary& materials,
              const Frustum* view, const Vec3* eye = nullptr);

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // The gathered renderers that throw a blob shadow (visible or not: a
  // shadow may be on screen when its caster is just above it).
  const std::vector<MeshRenderer*>& shadowCasters() const { return casters_; }

private:
  struct Entry {
    uint64_t key;  // patterned, mesh, material, mirrored, then order of coming on (or distance)
    MeshRenderer* renderer;
    bool mirrored;
  };
  void resolve(MeshRenderer& r, const std::vector<MeshData>& meshes, const MaterialLibrary& materials) const;
  void build(const MaterialLibrary& materials);

  std::vector<Entry> entries_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<MeshRenderer*> casters_ = withRoom(512);  // more than a frame has
  static std::vector<MeshRenderer*> withRoom(size_t n) {
    std::vector<MeshRenderer*> v;
    v.reserve(n);
    return v;
  }
  std::vector<float> radii_;
};

}  // namespace engine
