/*
 * Builds a GL program from two shader texts and records which attributes and uniforms it uses,
 * each tied to a slot. The constructor compiles, links and then queries, in that order, because
 * locations exist only after a successful link. Any failure leaves it as a CompileError, so a
 * constructed program is ready for use. Uploads rely on the types having been checked there.
 */
#include "engine/gfx/program.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <fmt/core.h>

namespace kelsa::engine {
namespace {

struct UniformType {
  GLenum type;
  std::size_t numbers;
  void (*upload)(GLint location, GLsizei count, const GLfloat* numbers);
};

// The uniform types a program may have besides sampler2D. The matrix entries wrap their GL calls
// to fix the transpose argument and so share one signature with the vectors.
constexpr UniformType kUniformTypes[] = {
    {GL_FLOAT, 1, glUniform1fv},
    {GL_FLOAT_VEC2, 2, glUniform2fv},
    {GL_FLOAT_VEC3, 3, glUniform3fv},
    {GL_FLOAT_VEC4, 4, glUniform4fv},
    {GL_FLOAT_MAT3, 9,
     [](GLint at, GLsizei count, const GLfloat* m) { glUniformMatrix3fv(at, count, GL_FALSE, m); }},
    {GL_FLOAT_MAT4, 16,
     [](GLint at, GLsizei count, const GLfloat* m) { glUniformMatrix4fv(at, count, GL_FALSE, m); }},
};

const UniformType* findType(GLenum type) {
  const auto* found = std::ranges::find(kUniformTypes, type, &UniformType::type);
  return found == std::end(kUniformTypes) ? nullptr : found;
}

GLint programValue(GLuint program, GLenum what) {
  GLint value = 0;
  glGetProgramiv(program, what, &value);
  return value;
}

std::string messagesOf(GLuint object, decltype(glGetShaderInfoLog)* get) {
  std::string text(2048, '\0');
  // GL reports the length without the terminator. Messages that do not fit into the 2048
  // characters are cut off.
  GLsizei length = 0;
  get(object, static_cast<GLsizei>(text.size()), &length, text.data());
  text.resize(length);
  return text;
}

void compileInto(GLuint program, GLenum stage, const std::string& glsl) {
  const GLuint shader = glCreateShader(stage);
  // Attached before the deletion, which GL then puts off while the program holds the shader; in
  // the other order the shader would be gone at once.
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lives on until the program goes.
  const char* text = glsl.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) throw CompileError(messagesOf(shader, glGetShaderInfoLog));
}

struct Variable {
  std::string name;
  GLenum type = 0;
  GLint count = 0;
};

Variable activeVariable(GLuint program, GLuint index, decltype(glGetActiveUniform)* get) {
  char name[256] = {};
  Variable variable;
  get(program, index, sizeof name, nullptr, &variable.count, &variable.type, name);
  variable.name = name;
  // GL names an array by its first element: `weights[0]` with a count of 4 becomes `weights`, the
  // name under which its slot is registered.
  if (variable.name.ends_with("[0]")) variable.name.resize(variable.name.size() - 3);
  return variable;
}

}  // namespace

Program::Program(GlNames& names, SlotTable& slots, const std::string& vertex, const std::string& fragment)
    : name_(names.create(GlKind::Program)) {
  compileInto(name_.id(), GL_VERTEX_SHADER, vertex);
  compileInto(name_.id(), GL_FRAGMENT_SHADER, fragment);
  glLinkProgram(name_.id());
  if (!programValue(name_.id(), GL_LINK_STATUS))
    throw CompileError(messagesOf(name_.id(), glGetProgramInfoLog));
  findAttributes(slots);
  findUniforms(slots);
}

void Program::findAttributes(SlotTable& slots) {
  for (GLint i = 0; i < programValue(name_.id(), GL_ACTIVE_ATTRIBUTES); ++i) {
    const Variable attribute = activeVariable(name_.id(), i, glGetActiveAttrib);
    const GLint location = glGetAttribLocation(name_.id(), attribute.name.c_str());
    if (location < 0) continue;  // Built in, such as gl_VertexID.
    attributes_.push_back(
        {slots.NewParameterSlot(SlotKind::ATTRIBUTE, attribute.name), static_cast<unsigned>(location)});
  }
}

void Program::findUniforms(SlotTable& slots) {
  // glUniform1i below acts on the program in use.
  use();
  int units = 0;
  for (GLint i = 0; i < programValue(name_.id(), GL_ACTIVE_UNIFORMS); ++i) {
    const Variable uniform = activeVariable(name_.id(), i, glGetActiveUniform);
    // An array of samplers fails this test and is in no row of the type table, so it is refused
    // below.
    const bool sampler = uniform.type == GL_SAMPLER_2D && uniform.count == 1;
    if (!sampler && !findType(uniform.type)) {
      throw CompileError(
          fmt::format("the uniform {} is no float, vector, mat3, mat4 or sampler2D", uniform.name));
    }
    const GLint location = glGetUniformLocation(name_.id(), uniform.name.c_str());
    // Each sampler gets the next texture unit once, here: two samplers with a float between them
    // get units 0 and 1, and the float -1.
    if (sampler) glUniform1i(location, units);
    uniforms_.push_back({slots.NewParameterSlot(SlotKind::UNIFORM, uniform.name), location, uniform.type,
                         sampler ? 0 : static_cast<int>(findType(uniform.type)->numbers), uniform.count,
                         sampler ? units++ : -1});
  }
}

void Program::use() const {
  glUseProgram(name_.id());
}

void Program::upload(const Uniform& uniform, std::span<const float> numbers) const {
  // Not null for a uniform of this program that is no sampler, as findUniforms refused other
  // types.
  const UniformType& type = *findType(uniform.type);
  const std::size_t needed = type.numbers * uniform.count;
  // A Vec3 given to a vec4 is padded to x, y, z, 0. An empty span resets the uniform to zeros.
  // Surplus numbers are ignored, because `count` limits what GL reads.
  if (numbers.size() < needed) {
    padded_.assign(numbers.begin(), numbers.end());
    padded_.resize(needed);
    numbers = padded_;
  }
  type.upload(uniform.location, uniform.count, numbers.data());
}

bool Program::reads(Slot slot) const {
  return std::ranges::find(uniforms_, slot, &Uniform::slot) != uniforms_.end();
}

}  // namespace kelsa::engine
