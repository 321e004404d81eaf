/*
 * Builds a GL program from two GLSL sources and owns its id. Build inserts the shared constants
 * into each source, compiles both stages, links them, and only then replaces the program held
 * before. Use and Uniform work on whichever program was last built successfully.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

#include "platform/core/Debug.h"

namespace {

// The source with a `#define` line for each constant after its first line, the version line.
std::string WithConstants(std::string_view source, std::span<const ShaderConstant> constants) {
  // GLSL ES requires the version directive on the first line, so the defines cannot simply be put
  // in front. A constant named LOC_COLOR with value 2 becomes the line #define LOC_COLOR 2.
  const std::size_t newline = source.find('\n');
  const std::size_t versionEnd = newline == std::string_view::npos ? source.size() : newline + 1;
  std::string text(source.substr(0, versionEnd));
  for (const ShaderConstant& c : constants) {
    text += "#define ";
    text += c.name;
    text += ' ';
    text += std::to_string(c.value);
    text += '\n';
  }
  text += source.substr(versionEnd);
  return text;
}

// Returns 0 after logging a failure; otherwise the caller owns the shader and has to delete it.
GLuint Compile(const char* name, GLenum stage, const std::string& text) {
  const char* source = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  Debug::Logf(Debug::Level::Error, "Render: the ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader of ",
              name, " does not compile: ", log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::span<const ShaderConstant> constants) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, WithConstants(vertexSource, constants));
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, WithConstants(fragmentSource, constants));
  // Both stages are compiled before this test, so one run logs the errors of both, and the one
  // that succeeded is released.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion, so the shaders live as long as the program
  // does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    Debug::Logf(Debug::Level::Error, "Render: the shaders of ", name, " do not link: ", log);
    glDeleteProgram(program);
    return false;
  }
  // A failed rebuild returns earlier and keeps the old program usable. After a successful one,
  // uniform locations must be looked up again.
  if (_program) glDeleteProgram(_program);
  _program = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
