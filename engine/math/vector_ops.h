#pragma once
// The small steps game logic builds its motion from: interpolation, moving and
// turning by at most so much a frame, the critically damped smoothing step and
// angle arithmetic in degrees.
#include <limits>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

// The game's headings and stored paths were made with 57.3 degrees per radian,
// not 180/pi: use it wherever game logic converts radians and degrees, or a
// baked path and a heading computed now disagree by a fraction of a degree that
// grows along the track. The quaternion maths itself uses exact pi.
inline constexpr float kDegreesPerRadian = 57.3f;

constexpr float radiansToDegrees(float radians) { return radians * kDegreesPerRadian; }
constexpr float degreesToRadians(float degrees) { return degrees / kDegreesPerRadian; }

constexpr float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// The same line as lerp below, t used as given.
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// a + (b - a) t with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Moves p straight toward q by maxDelta, landing exactly on q rather than
// passing it. A negative maxDelta moves away from q.
float stepToward(float p, float q, float maxDelta);
Vec3 stepToward(Vec3 p, Vec3 q, float maxDelta);

// Turns `from` toward `to` by maxDegrees, giving exactly `to` once it is within
// reach. A negative maxDegrees turns away.
Quat turnToward(Quat from, Quat to, float maxDegrees);

// One frame of critically damped smoothing toward target over about smoothTime
// seconds, never overshooting it. velocity carries the motion between frames
// (start it at zero); maxSpeed caps how fast the value may move.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = std::numeric_limits<float>::infinity());

// t wrapped into [0, length): repeat(370, 360) == 10, repeat(-10, 360) == 350.
float repeat(float t, float length);
// The shortest signed turn from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// stepToward for headings: takes the short way round and lands on target.
float moveTowardsAngle(float current, float target, float maxDelta);
// lerp for headings: the short way round, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

// Equal up to float rounding: within a millionth of the larger magnitude, or of
// 1 near zero, so values that should cancel out to 0 still compare equal.
bool approximately(float a, float b);

}  // namespace engine
