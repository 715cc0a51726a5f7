/*
 * Builds a GL program from two shader sources and feeds it uniforms. The constructor compiles the
 * vertex stage, then the fragment stage, then links; the first step to fail leaves its message in
 * error_ and program_ at 0. The Set overloads share one path: Location turns the name into a slot,
 * and a glUniform call writes to whichever program is current, so Use() has to come before them.
 */
#include "render/ShaderProgram.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating NUL and is 0 when there is no log; at least one
  // byte is kept either way.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

// 0 with `error` filled when the source does not compile. The source goes after the version line
// and the prelude the context's language wants.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const std::array<const char*, 3> parts = {kGlslVersion, kGlslPrelude, source};
  // Null lengths tell GL that each of the three strings ends at its NUL.
  glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error_);
  // Skipped after a vertex failure, so error_ keeps the vertex message.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error_) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them once the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  GLint length = 0;
  glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program_, length, nullptr, log.data());
  error_ = "link: " + log;
  glDeleteProgram(program_);
  // Makes Valid() false and keeps the destructor from deleting the program again.
  program_ = 0;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Location(const char* name) const {
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  const GLint location = glGetUniformLocation(program_, name);
  // A location of -1 is stored too, so an unused name is also looked up just once.
  locations_.emplace_back(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) const {
  glUniform1i(Location(name), value);
}

void ShaderProgram::Set(const char* name, float value) const {
  glUniform1f(Location(name), value);
}

void ShaderProgram::Set(const char* name, glm::vec2 value) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, glm::vec3 value) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, glm::vec4 value) const {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat3& value) const {
  // No transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const std::vector<glm::vec2>& values) const {
  // The count is in vec2 elements, not floats: four points pass 4, not 8.
  glUniform2fv(Location(name), static_cast<GLsizei>(values.size()), glm::value_ptr(values[0]));
}

}  // namespace render
