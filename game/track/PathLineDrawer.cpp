#include "game/track/PathLineDrawer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "game/track/CheckPointsMain.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The control points of a path through `p`: the points themselves between
// two ends extrapolated straight on (or, for a closed loop, taken from the
// other end so the curve closes smoothly).
std::vector<Vec3> controlPoints(const std::vector<Vec3>& p) {
  const size_t n = p.size();
  std::vector<Vec3> q(n + 2);
  for (size_t i = 0; i < n; ++i) q[i + 1] = p[i];
  if (q[1] == q[n]) {
    q[0] = q[n - 1];
    q[n + 1] = q[2];
  } else {
    q[0] = q[1] + (q[1] - q[2]);
    q[n + 1] = q[n] + (q[n] - q[n - 1]);
  }
  return q;
}

}  // namespace

float PathLineDrawer::Length(const std::vector<Vec3>& pts) {
  const int n = 20 * static_cast<int>(pts.size());
  float total = 0.0f;
  Vec3 previous = CheckPointsMain::Interp(pts, 0.0f);
  for (int k = 1; k <= n; ++k) {
    const Vec3 next = CheckPointsMain::Interp(pts, static_cast<float>(k) / static_cast<float>(n));
    total += engine::distance(previous, next);
    previous = next;
  }
  return total;
}

void PathLineDrawer::SetCPValues() {
  std::vector<SceneObject*> checkpoints = object().children();
  if (checkpoints.size() < 2) return;
  std::sort(checkpoints.begin(), checkpoints.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->name() < b->name(); });
  std::vector<Vec3> p;
  p.reserve(checkpoints.size());
  for (const SceneObject* cp : checkpoints) {
    Vec3 w = cp->transform().position();
    w.y = 0.0f;
    p.push_back(w);
  }
  const std::vector<Vec3> q = controlPoints(p);

  // Resample at equal arc length: walk the curve in tiny steps and drop a
  // point every fiftieth of its length.
  const float spacing = Length(q) / 50.0f;
  std::vector<Vec3> r(51);
  r[0] = q[1];
  size_t next = 1;
  float run = 0.0f;
  Vec3 previous = CheckPointsMain::Interp(q, 0.0f);
  constexpr int kSteps = 1000000;
  for (int k = 1; k <= kSteps && next < 50; ++k) {
    const Vec3 point = CheckPointsMain::Interp(q, static_cast<float>(k) / kSteps);
    run += engine::distance(previous, point);
    previous = point;
    if (run >= spacing) {
      r[next++] = point;
      run = 0.0f;
    }
  }
  // A walk that falls a point short (rounding over a million steps) keeps
  // the curve's end for the missing entries rather than zeros.
  for (; next < 50; ++next) r[next] = q[p.size()];
  r[50] = q[p.size()];

  Parameterized_CPPositions = controlPoints(r);
  fPathLengthReality = Length(Parameterized_CPPositions);
}
