#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The looks that a toon mesh can have, as data for the toon shader builder.
namespace kelsa::toontype {

/// One definition of a material; each member is a piece of the material language.
struct RenderPath {
  std::string renderPathName;
  std::string renderName;
  std::string trasnparentStr;
  std::string colorModeStr;
  std::string alphaModeStr;
  std::string drawModeStr;
  std::string stencilModeStr;
  std::string vertexShaderStr;
  std::string fragShaderStr;
};

struct ShaderType {
  std::optional<std::string> IncludeStr;
  std::vector<RenderPath> RenderPaths;
};

/// A texture's path, a number or a list of numbers.
using RawValue = std::variant<std::monostate, std::string, float, std::vector<float>>;

struct Property {
  std::string slot;
  std::string type;  ///< "2d", "color", "vec4" or "vec1".
  RawValue value;
};

/// What a mesh table names: a shader type with its textures and numbers.
struct WrapperType {
  std::vector<Property> Properties;
  const ShaderType* Shader;
};

[[nodiscard]] const std::map<std::string, ShaderType>& shaderTypes();
[[nodiscard]] const std::map<std::string, WrapperType>& wrapperTypes();

}  // namespace kelsa::toontype
