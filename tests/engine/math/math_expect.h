/*
 * Supplies the checks that the math tests wrap in EXPECT_TRUE. Each returns an AssertionResult, so
 * a failure carries the values and the tolerance or element concerned, not just "false". The
 * vector and rotation checks build their messages with PrintToString, which finds the PrintTo
 * overloads by argument type; these must therefore stay in namespace engine, beside Vec3 and Quat.
 */
#pragma once
// Tolerant comparisons and readable printing of vectors and rotations, so a
// failing case says which components went wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quat q, std::ostream* os) { *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")"; }

}  // namespace engine

namespace math_expect {

inline ::testing::AssertionResult vecNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
  // The tolerance is absolute and applies to each component, not to the distance; a difference of
  // exactly the tolerance passes.
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " is not within " << tolerance << " of "
                                       << ::testing::PrintToString(b);
}

// Same rotation (q and -q included), within toleranceDegrees.
inline ::testing::AssertionResult sameRotation(engine::Quat a, engine::Quat b, float toleranceDegrees = 0.01f) {
  const float between = engine::angle(a, b);
  if (between <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b)
                                       << " differ by " << between << " degrees";
}

inline ::testing::AssertionResult matNear(const engine::Mat4& a, const engine::Mat4& b, float tolerance = 1e-4f) {
  // Stops at the first element that differs, going row by row. The message calls b the expected
  // value, so pass the computed matrix as a.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a(r, c) - b(r, c)) > tolerance)
        return ::testing::AssertionFailure()
               << "element (" << r << ", " << c << ") is " << a(r, c) << ", expected " << b(r, c);
  return ::testing::AssertionSuccess();
}

}  // namespace math_expect
