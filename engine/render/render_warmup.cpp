#include "engine/render/render_warmup.h"

#include <algorithm>
#include <array>

#include "engine/render/material_library.h"

namespace engine {

namespace {

// One material of each pattern the library holds: the renderer picks its
// program by the pattern, so these reach every program a scene can use. A
// name the library lacks draws as material -1, which is plain.
std::vector<int> materialPerPattern(const MaterialLibrary& materials) {
  std::vector<int> picked{-1};
  std::array<bool, 3> seen{};  // by MaterialPattern
  seen[static_cast<size_t>(MaterialPattern::None)] = true;
  for (int i = 0; i < materials.size(); ++i) {
    const Material& m = materials.at(i);
    const auto p = static_cast<size_t>(m.pattern);
    if (m.isSky || p >= seen.size() || seen[p]) continue;
    seen[p] = true;
    picked.push_back(i);
  }
  return picked;
}

}  // namespace

RenderWarmup::RenderWarmup(const std::vector<MeshData>& meshes, const MaterialLibrary& materials, int screenWidth,
                           int screenHeight) {
  InstanceData one{};
  // Half the view's size about its centre, facing it: every mesh covers
  // pixels, so each stage of the pipeline runs.
  const float world[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
  std::copy_n(world, 16, one.world);
  std::fill_n(one.color, 4, 1.0f);
  instances_.push_back(one);

  const std::vector<int> picked = materialPerPattern(materials);
  for (int mesh = 0; mesh < static_cast<int>(meshes.size()); ++mesh)
    for (int material : picked)
      for (bool mirrored : {false, true}) {
        DrawBatch b;
        b.mesh = mesh;
        b.material = material;
        b.first = 0;
        b.count = 1;
        b.mirrored = mirrored;
        batches_.push_back(b);
      }

  targets_.push_back(RenderScale::sizeAt(1.0f, screenWidth, screenHeight));
  for (float f : RenderScale::kSteps) {
    const RenderScale::Size s = RenderScale::sizeAt(f, screenWidth, screenHeight);
    // A step that rounds to the window's size draws into the window.
    const bool known = std::any_of(targets_.begin(), targets_.end(), [&](const RenderScale::Size& t) {
      return t.width == s.width && t.height == s.height;
    });
    if (!known) targets_.push_back(s);
  }
}

}  // namespace engine
