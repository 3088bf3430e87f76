#pragma once
// A linked GLSL program made from a version line (without its line end), the shared precision
// preamble and two shader bodies (shader_sources.h). Needs a current GL context.
#include <string>

namespace engine {

class GlProgram {
public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's words in `why`.
  bool build(const char* version, const char* vertexBody, const char* fragmentBody, std::string* why);
  unsigned id() const { return id_; }
  int uniform(const char* name) const;
  // Forgets the program without deleting it (its context is gone).
  void abandon() { id_ = 0; }

private:
  unsigned id_ = 0;
};

}  // namespace engine
