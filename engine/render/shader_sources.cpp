/*
 * Holds the GLSL text of three kinds of draw: lit meshes, the sky and soft discs. Each vertex
 * source hands its results to a fragment source through outputs matched by name and type, so both
 * sides must change together; the lit vertex source serves the patterned and the plain fragment
 * source alike. None of the texts has a "#version" line, because that differs by platform and has
 * to come first in what is compiled. Lighting and fog distance are worked out per vertex, which
 * leaves the pixels little more than blending.
 */
#include "engine/render/internal/shader_sources.h"

namespace engine::shader_sources {

// Attribute locations shared by every mesh program: 0 position, 1 normal,
// 2..5 the instance's world matrix by column, 6 its colour.

const char* litVertex() {
  // uLightDirection is the way the light travels, hence the minus, and must have unit length. The
  // floor on s2 avoids a division by zero when an axis is scaled flat. The pattern follows the
  // mesh's own position, so it moves with the object and is not stretched by its scale: a corner
  // at 0.5, scaled by 4 with uPatternScale 2, lies at 1 repeat. With uFog (10, 50, 1), a distance
  // of 30 gives a share of 0.5; z at 0 means no fog.
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEmissive;
uniform vec3 uPatternColor;
uniform float uPatternScale;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec4 vLit;         // the instance's colour, lit, and its alpha
out vec3 vPatternLit;  // the pattern's second colour, lit
out vec3 vPattern;     // the position in world-sized pattern repeats
flat out float vFace;  // which two coordinates run across the face
out float vFog;        // the fog's share before clamping
void main() {
  mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
  vec4 p = world * vec4(aPosition, 1.0);
  // Squared scale per axis: dividing the normal by it is the inverse
  // transpose of a rotate-and-scale matrix, without inverting per vertex.
  vec3 s2 = max(vec3(dot(aWorld0.xyz, aWorld0.xyz), dot(aWorld1.xyz, aWorld1.xyz),
                     dot(aWorld2.xyz, aWorld2.xyz)), vec3(1e-8));
  // Light per vertex: the meshes are flat-faced or gently curved and lit by
  // one distant light without highlights, so a face's pixels would all work
  // out what its corners do.
  vec3 n = normalize(mat3(world) * (aNormal / s2));
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
  vLit = vec4(aColor.rgb * light + uEmissive, aColor.a);
  vPatternLit = uPatternColor * light + uEmissive;
  vPattern = aPosition * sqrt(s2) / uPatternScale;
  // A box face uses the axes its normal does not point along, so stripes
  // never smear along an edge; a triangle takes one choice for all its
  // pixels (its last corner's), so a curved mesh changes axes at an edge.
  vec3 a = abs(aNormal);
  vFace = a.x >= a.y && a.x >= a.z ? 0.0 : (a.y >= a.z ? 1.0 : 2.0);
  // The fog's share is linear in the distance, so corners carry it; the
  // pixels clamp it, which keeps a face that reaches into the fog right.
  vFog = uFog.z * (distance(p.xyz, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3);
  gl_Position = uViewProjection * p;
}
)";
}

// Pattern 1 is diagonal stripes, any other value a checkerboard with two cells per repeat. At uv
// (0.3, 0.6) the cells are (0, 1), their sum is odd and the second colour shows. GLSL's fract and
// mod round down, so both patterns carry on unbroken through negative coordinates.
const char* litFragment() {
  return R"(
in vec4 vLit;
in vec3 vPatternLit;
in vec3 vPattern;
flat in float vFace;
in float vFog;
uniform int uPattern;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vFace < 0.5 ? vPattern.yz : (vFace < 1.5 ? vPattern.xz : vPattern.xy);
  float second;
  if (uPattern == 1) {
    second = step(0.5, fract(uv.x + uv.y));
  } else {
    vec2 cell = floor(uv * 2.0);
    second = mod(cell.x + cell.y, 2.0);
  }
  vec3 color = mix(vLit.rgb, vPatternLit, second);
  fragColor = vec4(mix(color, uFogColor, clamp(vFog, 0.0, 1.0)), vLit.a);
}
)";
}

// Gives what litFragment gives where its second colour is absent, without the cost of choosing
// axes and cells.
const char* litPlainFragment() {
  return R"(
in vec4 vLit;
in float vFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vLit.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vLit.a);
}
)";
}

const char* skyVertex() {
  // Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3): one triangle that
  // covers the screen without any vertex attributes. Its depth equals a depth buffer cleared to 1,
  // so the depth test must let equal values pass.
  return R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  // The view ray through each corner, from the near plane to the far one (so
  // perspective and orthographic cameras both work). For either camera it is
  // an affine function of the screen position, so the corners carry it
  // exactly and the pixels need not divide.
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  // On the far plane: drawn after the meshes, it fills only what they left.
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

const char* skyFragment() {
  // e is the sine of the ray's elevation. The square root makes the colour change fastest near the
  // horizon: at e = 0.25 it is already halfway to uTop.
  return R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
  float e = vRay.y * inversesqrt(dot(vRay, vRay));
  vec3 color = e >= 0.0 ? mix(uHorizon, uTop, sqrt(e)) : mix(uHorizon, uBottom, sqrt(-e));
  fragColor = vec4(color, 1.0);
}
)";
}

const char* discVertex() {
  // Nothing here turns the disc, so the instance's matrix must already face it as wanted. Doubling
  // the position puts the rim, at offset 1, half a unit from the mesh's centre.
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec2 vOffset;
out vec4 vColor;
out float vFog;  // the fog's share before clamping: a disc is small, its corners carry it
void main() {
  vec4 p = mat4(aWorld0, aWorld1, aWorld2, aWorld3) * vec4(aPosition, 1.0);
  vOffset = aPosition.xy * 2.0;
  vColor = aColor;
  vFog = uFog.z * (distance(p.xyz, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3);
  gl_Position = uViewProjection * p;
}
)";
}

const char* discFragment() {
  // The discard is needed for more than speed: the squared falloff rises again outside the rim,
  // back to 1 at a corner where r2 is 2. Halfway out, r2 is 0.25 and soft about 0.56. Only alpha
  // fades, so the blending must weight the colour by it.
  return R"(
in vec2 vOffset;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 fragColor;
void main() {
  float r2 = dot(vOffset, vOffset);
  if (r2 >= 1.0) discard;
  float soft = (1.0 - r2) * (1.0 - r2);
  // Far discs fade into the fog rather than standing out against it.
  fragColor = vec4(vColor.rgb, vColor.a * soft * (1.0 - clamp(vFog, 0.0, 1.0)));
}
)";
}

}  // namespace engine::shader_sources
