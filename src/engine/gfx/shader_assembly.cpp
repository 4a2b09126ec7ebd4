/*
 * Joins named shader parts into the GLSL of one stage, and maps the compiler's messages about it
 * back to the material's files. Assembly emits each part once, after the parts it uses, behind a
 * #line number that holds both file and line. locate() undoes that arithmetic, so both sides
 * depend on the same kLinesPerFile. File numbers start at 1, which leaves numbers below 10000 for
 * the prelude, the macros and main().
 */
#include "engine/gfx/shader_assembly.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include <fmt/core.h>

#include "engine/core/resource_error.h"

namespace kelsa::engine {
namespace {

// Not every compiler reports the source number of #line, so the file is folded into the line number.
constexpr std::size_t kLinesPerFile = 10000;

// GLSL ES wants #version before everything else, so the macros can only follow this text.
constexpr std::string_view kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr std::string_view kInternal = "internal ";
constexpr std::string_view kDeclarations[] = {"uniform ", "in ", "out ", "flat ", kInternal};

class Assembly {
 public:
  // Both arguments are kept by reference or view and must outlive the object.
  Assembly(const MaterialSource& source, std::string_view place) : source_(source), place_(place) {}

  void add(const std::string& name) {
    // The name is recorded before the recursion, so parts that use each other in a circle still
    // come to an end.
    if (!added_.insert(name).second) return;
    const auto found = source_.parts.find(name);
    if (found == source_.parts.end()) {
      throw ResourceError(fmt::format("{}: no included file has the shader part \"{}\"", place_, name));
    }
    const MaterialSource::Part& part = found->second;
    // GLSL needs a function declared before its use, hence the used parts go first.
    for (const std::string& used : part.uses) add(used);
    glsl += fmt::format("#line {}\n", (part.file + 1) * kLinesPerFile + part.line);
    std::istringstream lines(part.glsl);
    // A dropped declaration still yields an empty line, which keeps the numbering of the lines
    // after it right.
    for (std::string line; std::getline(lines, line);) glsl.append(translate(line)) += '\n';
  }

  std::string glsl;

 private:
  // Every part declares what it needs; only the first of equal declarations stays.
  std::string_view translate(std::string_view line) {
    if (std::ranges::none_of(kDeclarations, [&](auto start) { return line.starts_with(start); })) return line;
    // The text up to the semicolon is compared, so a different trailing comment does not make a
    // declaration new.
    if (!declared_.emplace(line.substr(0, line.find(';'))).second) return {};
    // GLSL has no such qualifier; without it the line declares a plain global that the parts of a
    // stage share.
    return line.starts_with(kInternal) ? line.substr(kInternal.size()) : line;
  }

  const MaterialSource& source_;
  std::string_view place_;
  std::set<std::string> added_;
  std::set<std::string> declared_;
};

// Messages start with "source:line", such as "0:20014(7): error: ...".
std::string locate(const MaterialSource& source, const std::string& message) {
  unsigned number = 0;
  int length = 0;
  // This pattern needs some text before the first digit, as in "ERROR: 0:20014"; the second one
  // handles messages that start with the number. If neither fits, number stays 0 and the message
  // is returned unchanged.
  if (std::sscanf(message.c_str(), "%*[^0-9]%*u:%9u%n", &number, &length) != 1) {
    std::sscanf(message.c_str(), "%*u:%9u%n", &number, &length);
  }
  const std::size_t file = number / kLinesPerFile;
  if (file < 1 || file > source.files.size()) return message;
  return fmt::format("{}:{}{}", source.files[file - 1], number % kLinesPerFile, message.substr(length));
}

}  // namespace

std::string assembleShader(const MaterialSource& source, const MaterialSource::Definition& definition,
                           ShaderStage stage) {
  Assembly assembly(source, definition.place);
  std::string calls;
  // Parts pulled in by others are emitted but not called; a name listed twice is emitted once and
  // called twice.
  for (const std::string& name :
       stage == ShaderStage::Vertex ? definition.vertex_parts : definition.fragment_parts) {
    assembly.add(name);
    calls += fmt::format("  {}();\n", name);
  }
  return fmt::format("{}{}{}#line 1\nvoid main() {{\n{}}}\n", kPrelude, source.macros, assembly.glsl, calls);
}

std::string locateMessages(const MaterialSource& source, std::string_view messages) {
  std::string located;
  std::istringstream lines{std::string(messages)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) located += (located.empty() ? "" : "; ") + locate(source, line);
  }
  return located;
}

}  // namespace kelsa::engine
