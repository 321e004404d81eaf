#pragma once

#include <cstdint>
#include <span>

// A number that a pass and its shaders share: the pass names it in a table, and the shaders read
// it as `#define name value`, so that it is written once.
struct ShaderConstant {
  const char* name;
  int value;
};

// A linked pair of GLSL ES 3.00 shaders. Needs a current GL context.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // False (with the compiler's log) when a stage does not compile or the program does not link.
  // The constants are defined in both stages, after their version line.
  [[nodiscard]] bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
                           std::span<const ShaderConstant> constants = {});
  void Use() const;
  // -1 when the program has no such active uniform.
  int Uniform(const char* name) const;
  uint32_t id() const { return _program; }

 private:
  uint32_t _program = 0;
};
