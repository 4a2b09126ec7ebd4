#pragma once

#include <map>

#include "engine/gfx/material.h"

namespace kelsa {
class Log;
}

namespace kelsa::engine {

class Graphics;

/// The slots, and the caches of materials and programs.
class MaterialSystem : public SlotTable {
 public:
  MaterialSystem(Graphics& graphics, Log& log, const FileSystem& files)
      : graphics_(graphics), log_(log), files_(files) {}

  /// Null, with an error line that gives file, line and the compiler's message, for a broken material.
  [[nodiscard]] MaterialPtr load(const RenderObjectMaterialMetadata& metadata);

  /// Compiles a material ahead of its use and keeps it through memory collections.
  bool PreloadMaterial(const std::string& path);

  /// Forgets what nothing holds.
  void collect();

 private:
  [[nodiscard]] MaterialSource readSource(const std::string& path) const;
  [[nodiscard]] MaterialPtr compile(MaterialSource source);
  [[nodiscard]] Technique compile(const MaterialSource& source, const MaterialSource::Definition& definition);

  Graphics& graphics_;
  Log& log_;
  const FileSystem& files_;
  std::map<std::string, MaterialPtr> by_path_;
  std::map<std::string, MaterialPtr> by_text_;
  std::map<std::string, MaterialPtr> preloaded_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Program>> programs_;
};

}  // namespace kelsa::engine
