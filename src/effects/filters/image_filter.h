#pragma once

#include <span>

#include "effects/pass.h"

namespace kelsa {

/// All that sets one image filter apart.
struct FilterInfo {
  using Values = std::vector<std::pair<std::string_view, engine::Parameter>>;

  std::string_view name;
  int Queue;
  Values start_values;
  Values (*SetParam)(Vec2 size) = nullptr;  ///< The values that come with the view's size.
  bool follows_resize = false;              ///< Else they keep those of the first size.
  std::string_view internal_slot;
  std::string_view background;  ///< The image file for "MIX_TEXTURE".
  std::string_view material_folder = "comm:documents/filter/material/";
};

[[nodiscard]] std::span<const FilterInfo> imageFilters();

/// One draw through the filter's material. Its parameters are that material's slots.
class ImageFilter : public SinglePassEffect {
 public:
  explicit ImageFilter(const FilterInfo& info) : info_(info) {}

  int Initialize(engine::PostEffectEntity& host, Vec2 size) override;
  void Resizeview(Vec2 size) override;

 private:
  void send(const FilterInfo::Values& values);

  const FilterInfo& info_;
  engine::PostEffectEntity* host_ = nullptr;
};

}  // namespace kelsa
