/*
 * Compiles a vertex and a fragment shader, links them and keeps the program's id for uniform
 * lookups. A failed step gives its reason through `why` and deletes the GL objects made so far, so
 * the previous program stays in use. Building needs a current GL context.
 */
#include "engine/render/internal/gl_program.h"

#include "engine/render/gl_api.h"

#include "engine/render/internal/shader_sources.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint compile(GLenum stage, const char* version, const char* body, std::string* why) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants #version ahead of everything but blanks and comments, and the newline ends that
  // directive before the preamble begins.
  const char* parts[4] = {version, "\n", shader_sources::kPreamble, body};
  glShaderSource(shader, 4, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  if (why) *why = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* version, const char* vertexBody, const char* fragmentBody, std::string* why) {
  const GLuint vs = compile(GL_VERTEX_SHADER, version, vertexBody, why);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, version, fragmentBody, why);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (why) *why = "link: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return true;
}

// Gives -1 for a name that is no active uniform; look locations up again after a rebuild.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine
