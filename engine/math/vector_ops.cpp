/*
 * Moves floats, vectors, rotations and headings toward a target, either by a capped step or by a
 * damped spring whose velocity the caller keeps between frames. The heading functions first reduce
 * the turn to the shortest signed difference, through repeat and deltaAngle, then apply plain
 * arithmetic to it, so their results may lie outside [0, 360).
 */
#include "engine/math/vector_ops.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// The shared coefficients of one smoothing step.
struct DampStep {
  float omega;  // 2 / smoothTime: the spring's natural frequency
  float decay;  // e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3), x = omega dt, close to exp(-x)
};

// With smoothTime 0.5 and dt 0.25, omega is 4 and x is 1, so decay is 1 / 2.715, about 0.368.
DampStep dampStep(float smoothTime, float dt) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float stepToward(float p, float q, float maxDelta) {
  if (std::fabs(q - p) <= maxDelta) return q;
  return q > p ? p + maxDelta : p - maxDelta;
}

Vec3 stepToward(Vec3 p, Vec3 q, float maxDelta) {
  const Vec3 toward = q - p;
  const float dist = length(toward);
  // The zero test matters for a negative maxDelta, which the first test lets through: equal points
  // would then divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return q;
  return p + toward / dist * maxDelta;
}

Quat turnToward(Quat from, Quat to, float maxDegrees) {
  const float between = angle(from, to);
  if (between <= maxDegrees || between == 0.0f) return to;
  // Unclamped, so that a negative maxDegrees gives a negative fraction and turns away; 10 of 40
  // degrees gives 0.25.
  return slerpUnclamped(from, to, maxDegrees / between);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  // Keeps omega finite and positive when smoothTime is zero or negative.
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const DampStep k = dampStep(smoothTime, dt);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;  // a capped change moves the target, not the value
  const float temp = (velocity + k.omega * change) * dt;
  velocity = (velocity - k.omega * temp) * k.decay;
  float result = target + (change + temp) * k.decay;
  // A positive product puts result beyond the target as given, not the nearer one the cap may have
  // set.
  if ((originalTarget - current) * (result - originalTarget) > 0.0f) {
    // It would have passed the target: stop on it.
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const DampStep k = dampStep(smoothTime, dt);
  const Vec3 originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  Vec3 change = current - target;
  const float sqrChange = sqrLength(change);
  // Shortens the vector as a whole, which keeps its direction; with an infinite maxSpeed the test
  // is false.
  if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
  target = current - change;
  const Vec3 temp = (velocity + k.omega * change) * dt;
  velocity = (velocity - k.omega * temp) * k.decay;
  Vec3 result = target + (change + temp) * k.decay;
  if (dot(originalTarget - current, result - originalTarget) > 0.0f) {  // passed it
    result = originalTarget;
    velocity = Vec3::zero();
  }
  return result;
}

float repeat(float t, float length) {
  const float r = t - std::floor(t / length) * length;
  // Rounding can leave a hair below 0 or land on length itself (-1e-8 wraps to 360).
  return (r < 0.0f || r >= length) ? 0.0f : r;
}

float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  // From 10 to 350, repeat gives 340, which becomes -20; exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // From 350 toward 10 by 5, d is 20, so the step heads for 370 and gives 355.
  return stepToward(current, current + d, maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
  const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-6f * scale;
}

}  // namespace engine
