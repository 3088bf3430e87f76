#pragma once
// The draws that warm the driver up before play. A software rasteriser
// (Mesa's llvmpipe) compiles a shader variant the first time a program is
// drawn with a new vertex layout, blend or depth state, winding, or into a
// framebuffer of another format, and the blit that stretches a scaled scene
// over the window has one per filter. Met for the first time in play (the
// automatic render scale stepping down, the first additive particles) each
// costs milliseconds and dozens of heap blocks in that frame. The warm-up
// lists one draw of each state the renderer can draw, for it to make once,
// before the first frame is shown:
//   - every mesh with each lit program the materials use (plain and
//     patterned), each winding;
//   - into the window's framebuffer and into a scaled target at every step
//     of the render scale below 1, each then stretched over the window.
// The renderer adds the sky and the discs (both blends) from its own code.
#include <vector>

#include "engine/render/draw_batcher.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_scale.h"

namespace engine {

class MaterialLibrary;

class RenderWarmup {
public:
  RenderWarmup(const std::vector<MeshData>& meshes, const MaterialLibrary& materials, int screenWidth,
               int screenHeight);

  // Every batch draws the one instance (at the centre of the view, so
  // that it covers pixels).
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // The window's size first, then the target of each scale step below 1.
  const std::vector<RenderScale::Size>& targets() const { return targets_; }

private:
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<RenderScale::Size> targets_;
};

}  // namespace engine
