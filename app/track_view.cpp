#include "track_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/player/PlayerControler.h"
#include "game/track/CheckPointsMain.h"

using engine::Vec3;

namespace {

// Bit for bit, so that a -0 for a 0 or a value that is not a number counts
// as a change.
// (The builtin behind std::bit_cast, which the browser build's library lacks.)
bool sameBits(float a, float b) { return __builtin_bit_cast(uint32_t, a) == __builtin_bit_cast(uint32_t, b); }

static_assert(sizeof(Vec3) == 3 * sizeof(float), "points are compared as their bytes");

bool samePoints(const Vec3* kept, const std::vector<Vec3>& now) {
  return now.empty() || std::memcmp(kept, now.data(), now.size() * sizeof(Vec3)) == 0;
}

}  // namespace

void TrackView::update(const PlayerControler& player, CheckPointsMain& path) {
  const float distance = player.fCurrentDistanceOnPath;
  const float length = CheckPointsMain::fPathLength, next = CheckPointsMain::fNextPathLength;
  if (sameSource(distance, length, next, path)) return;
  takeSamples(distance, length, next, path);
  keepSource(distance, length, next, path);
}

bool TrackView::sameSource(float distance, float length, float next, const CheckPointsMain& path) const {
  const Source& s = source_;
  return s.kept && sameBits(s.distance, distance) && sameBits(s.length, length) && sameBits(s.next, next) &&
         s.points == path.CPPositions.size() && s.nextPoints == path.NextCPPositions.size() &&
         samePoints(s.path.data(), path.CPPositions) && samePoints(s.nextPath.data(), path.NextCPPositions);
}

void TrackView::keepSource(float distance, float length, float next, const CheckPointsMain& path) {
  Source& s = source_;
  s.kept = path.CPPositions.size() <= Source::kRoom && path.NextCPPositions.size() <= Source::kRoom;
  if (!s.kept) return;
  s.distance = distance;
  s.length = length;
  s.next = next;
  s.points = path.CPPositions.size();
  s.nextPoints = path.NextCPPositions.size();
  std::copy(path.CPPositions.begin(), path.CPPositions.end(), s.path.begin());
  std::copy(path.NextCPPositions.begin(), path.NextCPPositions.end(), s.nextPath.begin());
}

void TrackView::takeSamples(float distance, float length, float next, const CheckPointsMain& path) {
  count_ = 0;
  if (length <= 0.0f) return;
  const int n = static_cast<int>(samples_.size());
  for (int i = 0; i < n; ++i) {
    const float d = distance + static_cast<float>(i) * kStep;
    if (d <= length) {
      samples_[static_cast<size_t>(i)].centre = CheckPointsMain::Interp(path.CPPositions, d / length);
    } else if (next > 0.0f && path.NextCPPositions.size() >= 4) {
      samples_[static_cast<size_t>(i)].centre = CheckPointsMain::Interp(path.NextCPPositions, (d - length) / next);
    } else {
      break;
    }
    ++count_;
  }
  // The side axis turns the path's direction a quarter turn, as the
  // character's lateral offset does.
  for (int i = 0; i < count_; ++i) {
    const int a = i + 1 < count_ ? i : i - 1;
    Vec3 dir = a >= 0 && a + 1 < count_
                   ? samples_[static_cast<size_t>(a + 1)].centre - samples_[static_cast<size_t>(a)].centre
                   : Vec3(1.0f, 0.0f, 0.0f);
    dir.y = 0.0f;
    if (engine::sqrLength(dir) < 1e-6f) dir = Vec3(1.0f, 0.0f, 0.0f);
    samples_[static_cast<size_t>(i)].side = engine::normalized(Vec3(-dir.z, 0.0f, dir.x));
  }
  rising_ = true;
  for (int i = 0; i < count_; ++i) {
    xs_[static_cast<size_t>(i)] = samples_[static_cast<size_t>(i)].centre.x;
    // Written so that a value that is not a number counts as not rising.
    if (i > 0 && !(xs_[static_cast<size_t>(i - 1)] < xs_[static_cast<size_t>(i)])) rising_ = false;
  }
}

Vec3 TrackView::at(float along, float offset) const {
  if (count_ == 0) return Vec3();
  const float u = std::max(along, 0.0f) / kStep;
  const int i = std::min(static_cast<int>(u), count_ - 1);
  const int j = std::min(i + 1, count_ - 1);
  const float f = std::min(u - static_cast<float>(i), 1.0f);
  const Sample& a = samples_[static_cast<size_t>(i)];
  const Sample& b = samples_[static_cast<size_t>(j)];
  const Vec3 centre = a.centre + (b.centre - a.centre) * f;
  return centre + a.side * offset;
}

int TrackView::nearest(Vec3 p) const { return rising_ ? nearestInRising(p.x) : nearestByScan(p.x); }

int TrackView::nearestByScan(float x) const {
  int best = 0;
  for (int i = 1; i < count_; ++i)
    if (std::abs(xs_[static_cast<size_t>(i)] - x) < std::abs(xs_[static_cast<size_t>(best)] - x)) best = i;
  return best;
}

// With x rising, the distances in x fall up to the first sample at or past
// the point and grow from there (rounding keeps that order, though it may
// make neighbours equal), so the nearest is that sample or the one before;
// of equal distances the scan keeps the first, and so does this.
int TrackView::nearestInRising(float x) const {
  const float* xs = xs_.data();
  const int after = static_cast<int>(std::lower_bound(xs, xs + count_, x) - xs);
  if (after == 0) return 0;
  int best = after - 1;
  const float gap = std::abs(xs[best] - x);
  if (after < count_ && std::abs(xs[after] - x) < gap) return after;
  while (best > 0 && std::abs(xs[best - 1] - x) == gap) --best;
  return best;
}

float TrackView::alongOf(Vec3 p, int sample) const {
  if (count_ == 0) return 0.0f;
  const Sample& s = samples_[static_cast<size_t>(sample)];
  return static_cast<float>(sample) * kStep + (p.x - s.centre.x);
}

float TrackView::offsetOf(Vec3 p, int sample) const {
  if (count_ == 0) return p.z;
  const Sample& s = samples_[static_cast<size_t>(sample)];
  const Vec3 d = p - s.centre;
  return d.x * s.side.x + d.z * s.side.z;
}
