#pragma once
// The draws that warm the driver up before play. A software rasteriser
// (Mesa's llvmpipe) compiles a shader variant the first time a program is
// drawn with a new vertex layout, blend or depth state, winding, or into a
// framebuffer of another format, and the blit that stretches a scaled scene
// over the window has one per filter and per kind of source. Met for the
// first time in play (the automatic render scale stepping down, the first
// additive particles) each costs milliseconds and dozens of heap blocks in
// that frame. The warm-up lists one draw of each state the renderer can
// draw, for it to make once, in the opening's first frames (renderer.h):
//   - every mesh with each lit program the materials use (plain and
//     patterned), each winding;
//   - into a corner of the window's framebuffer, and into a small target of
//     the kind a scaled scene is drawn into, stretched onto the window the
//     way each step of the render scale below 1 is.
// The renderer adds the sky and the discs (both blends) from its own code.
//
// A variant does not depend on how many pixels a draw covers, nor on the
// size of the framebuffer, only on its formats; a stretch's depends on the
// filter and on whether each side of the source is a power of two (a
// texture's wrapping is cheaper then). So the warm-up draws few pixels and
// needs no target as large as play's: a first frame costing a full scene
// per step, and a picture's worth of memory per step held at once, bought
// nothing more.
#include <vector>

#include "engine/render/draw_batcher.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_scale.h"

namespace engine {

class MaterialLibrary;

class RenderWarmup {
public:
  // A small target drawn like a scaled scene and stretched to `shownAs`
  // on the window (exactly twice its size where a step doubles each pixel).
  struct Stretch {
    RenderScale::Size size, shownAs;
  };

  RenderWarmup(const std::vector<MeshData>& meshes, const MaterialLibrary& materials, int screenWidth,
               int screenHeight);

  // Every batch draws the one instance (at the centre of the view, so
  // that it covers pixels).
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& instances() const { return instances_; }
  // The corner of the window the draws into its framebuffer cover.
  RenderScale::Size windowArea() const { return windowArea_; }
  // One for each kind of stretch the steps below 1 make of this window.
  const std::vector<Stretch>& stretches() const { return stretches_; }

  // The side of a small stand-in for a side of `side` pixels: a power of
  // two where `side` is one, not where it is not, and never longer.
  static int standInSide(int side);

private:
  void addStretch(RenderScale::Size step, int screenWidth, int screenHeight);

  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  RenderScale::Size windowArea_{1, 1};
  std::vector<Stretch> stretches_;
};

}  // namespace engine
