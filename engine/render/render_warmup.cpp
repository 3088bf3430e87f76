#include "engine/render/render_warmup.h"

#include <algorithm>
#include <array>

#include "engine/render/material_library.h"

namespace engine {

namespace {

// The stand-ins' sides: a power of two and not one, both small enough that
// the warm-up's pixels cost next to nothing.
constexpr int kPowerOfTwoSide = 16;
constexpr int kOtherSide = 24;

bool powerOfTwo(int side) { return side > 0 && (side & (side - 1)) == 0; }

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

int RenderWarmup::standInSide(int side) {
  if (powerOfTwo(side)) return std::min(side, kPowerOfTwoSide);
  return side > kOtherSide ? kOtherSide : side;
}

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

  const RenderScale::Size screen = RenderScale::sizeAt(1.0f, screenWidth, screenHeight);
  windowArea_ = {std::min(screen.width, kOtherSide), std::min(screen.height, kOtherSide)};
  for (float f : RenderScale::kSteps)
    addStretch(RenderScale::sizeAt(f, screenWidth, screenHeight), screen.width, screen.height);
}

void RenderWarmup::addStretch(RenderScale::Size step, int screenWidth, int screenHeight) {
  // A step that rounds to the window's size draws into the window.
  if (step.width == screenWidth && step.height == screenHeight) return;
  const RenderScale::Size size{standInSide(step.width), standInSide(step.height)};
  const bool doubled = 2 * step.width == screenWidth && 2 * step.height == screenHeight;
  // One more pixel each way than twice the size is a stretch that does not
  // double each pixel.
  const RenderScale::Size shownAs{2 * size.width + (doubled ? 0 : 1), 2 * size.height + (doubled ? 0 : 1)};
  const bool known = std::any_of(stretches_.begin(), stretches_.end(), [&](const Stretch& s) {
    return s.size.width == size.width && s.size.height == size.height && s.shownAs.width == shownAs.width &&
           s.shownAs.height == shownAs.height;
  });
  if (!known) stretches_.push_back({size, shownAs});
}

}  // namespace engine
