#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/GlApi.h"

namespace render {

// A linked vertex and fragment shader pair. Needs a current GL context for its whole life.
class ShaderProgram {
 public:
  // Compiles and links; on failure Valid() is false and Error() holds the driver's log.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Valid() const { return program_ != 0; }
  const std::string& Error() const { return error_; }

  void Use() const { glUseProgram(program_); }
  // Uniforms by name; a name the shader does not use is ignored, as GL does.
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, glm::vec2 value) const;
  void Set(const char* name, glm::vec3 value) const;
  void Set(const char* name, glm::vec4 value) const;
  void Set(const char* name, const glm::mat3& value) const;
  void Set(const char* name, const glm::mat4& value) const;
  void Set(const char* name, const std::vector<glm::vec2>& values) const;  // an array

 private:
  // Asked of the driver once per name: a frame sets the same few uniforms hundreds of times.
  GLint Location(const char* name) const;

  GLuint program_ = 0;
  std::string error_;
  mutable std::vector<std::pair<std::string, GLint>> locations_;
};

}  // namespace render
