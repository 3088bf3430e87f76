#pragma once
// The renderer's GLSL, written once for both targets: the bodies use only
// what GLSL 3.30 core and GLSL ES 3.00 share (explicit attribute and output
// locations, gl_VertexID, precision qualifiers, which 3.30 accepts and
// ignores). The first line, the platform's "#version" ("#version 330 core"
// on the desktop, "#version 300 es" on phones and in browsers; see
// PlatformServices), and the precision preamble that every body shares are
// added when they are compiled (GlProgram).
#include <string>

namespace engine::shader_sources {

// The phones' dialect, which the bodies are checked against where the desktop runs.
inline constexpr const char* kPhoneVersion = "#version 300 es";
// Full precision in both stages, as the bodies are written for: an ES
// fragment shader would otherwise default to medium precision.
inline constexpr const char* kPreamble = "precision highp float;\nprecision highp int;\n";

// Lit, fogged meshes, one instance per object: the fragments of patterned
// materials, and the cheaper ones of plain materials, on the same vertices.
const char* litVertex();
const char* litFragment();
const char* litPlainFragment();
// The sky: one triangle over the whole screen.
const char* skyVertex();
const char* skyFragment();
// Soft discs on unit quads: blob shadows and particles.
const char* discVertex();
const char* discFragment();

}  // namespace engine::shader_sources
