#pragma once

#include "engine/gfx/render_object.h"
#include "framework/context.h"
#include "models/toon/toon_types.h"

namespace kelsa {

/// Turns a toon type into the text of a material and the values to set on the mesh that uses it.
class toonshader {
 public:
  struct Entry {
    engine::Slot slot;
    std::string type;
    std::optional<engine::Parameter> value;
  };

  explicit toonshader(Context& context) : context_(context) {}

  /// Takes the include block and the render paths of `tb`, and the properties. Either may be missing.
  void Parse(const toontype::ShaderType* tb, std::span<const toontype::Property> tbpro = {});

  void SetIncudeStr(std::string text) { strInclude = std::move(text); }
  void AddRenderStr(const toontype::RenderPath& record);
  [[nodiscard]] std::string GetMatSrc() const;

  /// These replace the lists of the render paths that are added afterwards.
  void SetVertexShaderStr(std::string text) { vertexshaderstr = std::move(text); }
  void SetFragShaderStr(std::string text) { fragshaderstr = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& GetVertexShaderStr() const { return vertexshaderstr; }
  [[nodiscard]] const std::optional<std::string>& GetFragShaderStr() const { return fragshaderstr; }

  /// Replaces an earlier property of that name.
  void AddProperty(const std::string& slotname, const std::string& t, std::optional<engine::Parameter> val);
  void AddProperties(std::span<const toontype::Property> list);
  /// Nothing for an unknown type, a value of another kind, or a texture that does not load.
  [[nodiscard]] std::optional<engine::Parameter> GetValByType(std::string_view t,
                                                              const toontype::RawValue& val) const;
  /// Repeating, with mipmaps. Null without a path and, with an error line, for a bad file.
  [[nodiscard]] engine::TexturePtr CreateTex(const std::optional<std::string>& strpath) const;

  /// Sets every property that has a value.
  void InitProperty(engine::RenderObjectEntity& render) const;
  /// Throws std::out_of_range for a name that is no property.
  void SetVal(engine::RenderObjectEntity& render, const std::string& slotname, engine::Parameter val) const;
  /// Has no effect: the builder does not know its mesh. SetVal does this.
  void UpdateProperty(const std::string& /*slotname*/, const engine::Parameter& /*val*/) {}

  std::map<std::string, Entry> slots;
  std::vector<std::string> renderstr;
  std::optional<std::string> strInclude;
  std::optional<std::string> vertexshaderstr;
  std::optional<std::string> fragshaderstr;

 private:
  Context& context_;
};

}  // namespace kelsa
