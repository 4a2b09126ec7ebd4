/*
 * Reads a material's text, and the files it includes, into one MaterialSource. A lexer for each
 * file yields directives that add to the shared result where they stand, so an include is read
 * completely before the rest of the file that names it. Definitions chosen by lighting directives
 * are looked up when all files are read. A malformed text ends the parse with a ResourceError and
 * no partial result.
 */
#include "engine/gfx/material_source.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/core.h>

#include "engine/core/file_system.h"
#include "engine/core/resource_error.h"
#include "engine/gfx/material_lexer.h"

namespace kelsa::engine {
namespace {

// In the order of LightType.
constexpr std::string_view kLightingDirectives[] = {
    "#LIGHTING_AMBIENT_FORWARD_SINGLE", "#LIGHTING_DIRECTION_FORWARD_SINGLE",
    "#LIGHTING_POINT_FORWARD_SINGLE", "#LIGHTING_SPOT_FORWARD_SINGLE"};

// A path with neither scheme nor leading slash lies beside the file that names it.
std::string resolve(const std::string& from, const std::string& path) {
  if (path.find(':') != path.npos || path.starts_with('/')) return path;
  // Without a scheme, npos + 1 is 0 and the prefix below is empty. From "data:mat/a.txt", the path
  // "../b.txt" gets the prefix "data:" and the folder "mat", which makes "data:b.txt".
  const std::size_t scheme = from.find(':') + 1;
  const std::filesystem::path folder = std::filesystem::path(from.substr(scheme)).parent_path();
  return from.substr(0, scheme) + (folder / path).lexically_normal().string();
}

float toNumber(const MaterialLexer& lexer, const std::string& word) {
  float number = 0.0F;
  const char* end = word.data() + word.size();
  const auto parsed = std::from_chars(word.data(), end, number);
  // from_chars stops at the first character that does not fit, so "1.5x" fails on the second test.
  if (parsed.ec != std::errc{} || parsed.ptr != end)
    lexer.fail(fmt::format("expected a number but found \"{}\"", word));
  return number;
}

void readDefault(MaterialLexer& lexer, MaterialSource::Definition& definition) {
  std::vector<float>& numbers = definition.defaults[lexer.word()];
  lexer.expect("=");
  // A default given twice keeps its last values.
  numbers.clear();
  for (const std::string& word : lexer.value()) numbers.push_back(toNumber(lexer, word));
}

void readSetting(MaterialLexer& lexer, MaterialSource::Definition& definition) {
  const std::string key = lexer.word();
  // DEFAULT is handled before the shared "=" because a name stands between: DEFAULT name = value.
  if (key == "DEFAULT") return readDefault(lexer, definition);
  lexer.expect("=");
  if (key == "VERTEX_SHADER") {
    definition.vertex_parts = lexer.value();
  } else if (key == "FRAGMENT_SHADER") {
    definition.fragment_parts = lexer.value();
  } else if (key == "MESH_SCALE") {
    definition.mesh_scale = toNumber(lexer, lexer.word());
  } else {
    try {
      // An unknown key fails with a ResourceError, which the catch below lets through, so the
      // message is not wrapped a second time.
      if (!definition.state.set(key, lexer.value())) lexer.fail(fmt::format("unknown setting {}", key));
    } catch (const std::invalid_argument& error) {
      lexer.fail(fmt::format("{}: {}", key, error.what()));
    }
  }
}

// Gathers one material across nested files, so it serves a single run, which moves the result out.
class Parser {
 public:
  explicit Parser(const FileSystem& files) : files_(files) {}

  MaterialSource run(const std::string& name, std::string_view text) && {
    readFile(name, text);
    if (source_.definitions.empty()) throw ResourceError(fmt::format("{}: has no #MATERIAL_DEFINE", name));
    // Choices wait until here so that a directive may name a definition that comes later. A light
    // with no choice keeps index 0, the first definition, and of two choices for one light the
    // last wins.
    for (const Choice& choice : choices_) {
      const auto found =
          std::ranges::find(source_.definitions, choice.definition, &MaterialSource::Definition::name);
      if (found == source_.definitions.end()) {
        throw ResourceError(fmt::format("{}: no definition is called {}", choice.place, choice.definition));
      }
      source_.by_light[choice.light] = found - source_.definitions.begin();
    }
    return std::move(source_);
  }

 private:
  struct Choice {
    std::size_t light;
    std::string definition;
    std::string place;
  };

  void readFile(const std::string& name, std::string_view text) {
    // An index stays good while includes make the vector grow, which a reference would not.
    const std::size_t file = source_.files.size();
    source_.files.push_back(name);
    for (MaterialLexer lexer(name, text); !lexer.atEnd();) readDirective(lexer, file);
  }

  void readDirective(MaterialLexer& lexer, std::size_t file) {
    const std::string directive = lexer.word();
    const auto* lighting = std::ranges::find(kLightingDirectives, directive);
    if (lighting != std::end(kLightingDirectives)) {
      // Members in braces are set from left to right, so the word is taken before its place is
      // noted.
      choices_.push_back(
          {static_cast<std::size_t>(lighting - kLightingDirectives), lexer.word(), lexer.place()});
    } else if (directive == "#INCLUDE") {
      include(lexer, resolve(source_.files[file], lexer.word()));
    } else if (directive == "#MATERIAL_DEFINE") {
      readDefinition(lexer);
    } else if (directive == "#SHADER_PART") {
      readPart(lexer, file);
    } else if (directive == "#SHADOW_SHADER") {
      source_.shadow_parts = lexer.value();
    } else if (directive == "#MACRO") {
      source_.macros += fmt::format("#define {}\n", lexer.restOfLine());
    } else if (directive == "#OUTPUT") {
      source_.output = lexer.word() == "TRUE";
    } else {
      lexer.fail(fmt::format("expected a directive but found \"{}\"", directive));
    }
  }

  // Each file counts once, however its path is spelled, which also ends a cycle.
  void include(const MaterialLexer& lexer, const std::string& path) {
    const auto text = files_.ReadFile(path);
    if (!text) lexer.fail(fmt::format("cannot read {}", path));
    const auto place = files_.PathAssembly(path);
    const auto is_same = [&](const std::string& name) { return files_.PathAssembly(name) == place; };
    if (std::ranges::none_of(source_.files, is_same)) readFile(path, *text);
  }

  void readDefinition(MaterialLexer& lexer) {
    // An unclosed definition ends in an error at the end of the text, where word finds nothing.
    MaterialSource::Definition definition{lexer.word(), lexer.place()};
    while (!lexer.accept("#END_DEFINE")) readSetting(lexer, definition);
    if (definition.vertex_parts.empty() || definition.fragment_parts.empty()) {
      lexer.fail(fmt::format("{} needs a VERTEX_SHADER and a FRAGMENT_SHADER list", definition.name));
    }
    source_.definitions.push_back(std::move(definition));
  }

  void readPart(MaterialLexer& lexer, std::size_t file) {
    const std::string name = lexer.word();
    // One map serves all included files, so a part's name must be unique across them.
    if (source_.parts.contains(name)) lexer.fail(fmt::format("the shader part {} exists already", name));
    MaterialSource::Part part{file};
    if (lexer.accept("USES")) part.uses = lexer.value();
    part.line = lexer.line();
    part.glsl = lexer.rawUntil("#END_PART");
    source_.parts.emplace(name, std::move(part));
  }

  const FileSystem& files_;
  MaterialSource source_;
  std::vector<Choice> choices_;
};

}  // namespace

MaterialSource parseMaterial(const FileSystem& files, const std::string& name, std::string_view text) {
  return Parser(files).run(name, text);
}

}  // namespace kelsa::engine
