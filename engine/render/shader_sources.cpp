#include "engine/render/internal/shader_sources.h"

namespace engine::shader_sources {

// Attribute locations shared by every mesh program: 0 position, 1 normal,
// 2..5 the instance's world matrix by column, 6 its colour.

const char* litVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocalNormal;
out vec3 vPattern;
out vec4 vColor;
void main() {
  mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
  vec4 p = world * vec4(aPosition, 1.0);
  // Squared scale per axis: dividing the normal by it is the inverse
  // transpose of a rotate-and-scale matrix, without inverting per vertex.
  vec3 s2 = max(vec3(dot(aWorld0.xyz, aWorld0.xyz), dot(aWorld1.xyz, aWorld1.xyz),
                     dot(aWorld2.xyz, aWorld2.xyz)), vec3(1e-8));
  vNormal = mat3(world) * (aNormal / s2);
  vLocalNormal = aNormal;
  vPattern = aPosition * sqrt(s2);
  vWorld = p.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * p;
}
)";
}

const char* litFragment() {
  return R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocalNormal;
in vec3 vPattern;
in vec4 vColor;
uniform vec3 uEmissive;
uniform int uPattern;
uniform vec3 uPatternColor;
uniform float uPatternScale;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
layout(location = 0) out vec4 fragColor;

// The two coordinates across the face, in world units: a box face uses the
// axes its normal does not point along, so stripes never smear along an edge.
vec2 faceCoordinates() {
  vec3 n = abs(vLocalNormal);
  if (n.x >= n.y && n.x >= n.z) return vPattern.yz;
  if (n.y >= n.z) return vPattern.xz;
  return vPattern.xy;
}

vec3 baseColor() {
  if (uPattern == 0) return vColor.rgb;
  vec2 uv = faceCoordinates() / uPatternScale;
  float second;
  if (uPattern == 1) {
    second = step(0.5, fract(uv.x + uv.y));
  } else {
    vec2 cell = floor(uv * 2.0);
    second = mod(cell.x + cell.y, 2.0);
  }
  return mix(vColor.rgb, uPatternColor, second);
}

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 color = baseColor() * (uAmbient + uLightColor * diffuse) + uEmissive;
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";
}

const char* skyVertex() {
  return R"(
uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  // The view ray through each corner, from the near plane to the far one (so
  // perspective and orthographic cameras both work); homogeneous points
  // interpolate exactly, so the pixels only divide.
  vNear = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  // On the far plane: drawn after the meshes, it fills only what they left.
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

const char* skyFragment() {
  return R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 ray = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  float e = ray.y;
  vec3 color = e >= 0.0 ? mix(uHorizon, uTop, sqrt(e)) : mix(uHorizon, uBottom, sqrt(-e));
  fragColor = vec4(color, 1.0);
}
)";
}

const char* discVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vOffset;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 p = mat4(aWorld0, aWorld1, aWorld2, aWorld3) * vec4(aPosition, 1.0);
  vOffset = aPosition.xy * 2.0;
  vWorld = p.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * p;
}
)";
}

const char* discFragment() {
  return R"(
in vec2 vOffset;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  float r2 = dot(vOffset, vOffset);
  if (r2 >= 1.0) discard;
  float soft = (1.0 - r2) * (1.0 - r2);
  // Far discs fade into the fog rather than standing out against it.
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * soft * (1.0 - fog));
}
)";
}

}  // namespace engine::shader_sources
