/*
 * Draws the picture through a lookup table texture that a script names by its path. The first
 * table and later ones take the same way through sendParameters: a changed path is loaded by
 * loadTable, checked for its size and set on the material, while a file that is refused only logs
 * an error.
 */
#include <fmt/core.h>

#include "effects/pass.h"
#include "effects/post/fields.h"
#include "effects/post/modules.h"
#include "engine/core/guarded.h"
#include "engine/core/resource_error.h"
#include "engine/scene/engine.h"

namespace kelsa {
namespace {

using namespace engine;

// Past the texture cache, so that a file that was edited since its last use is read again.
TexturePtr loadTable(const FileSystem& files, const std::string& path) {
  // Nearest filtering gives the shader the entries as stored, not blends of neighbours.
  TexturePtr table = TextureEntity::fromFile(files, {path, {.filter = TextureFilter::TF_NEAREST}});
  const IVec2 size = table->GetSize();
  if (size != IVec2(512)) {
    throw ResourceError(
        fmt::format("{}: {} x {} pixels, but a lookup table has 512 x 512", path, size.x, size.y));
  }
  return table;
}

class Lut : public SinglePassEffect {
 public:
  int Initialize(PostEffectEntity& host, Vec2 /*size*/) override {
    engine_ = &host.engine;
    LOOKUPTABLE = uniformSlot(host, "LOOKUPTABLE");
    object_ = host.CreateRenderObject(effectMaterial("lut"));
    sendParameters();
    return Queue;
  }

  bool setField(std::string_view name, const ScriptValue& value) override {
    return storeField({{"lutPath", &lutPath.value}}, name, value);
  }

 private:
  static constexpr int Queue = 310;

  void sendParameters() override {
    if (!lutPath.takeChange()) return;
    // The table is loaded before SetParameter is called, so a throw from loadTable leaves the
    // parameter as it was.
    runRefusing(engine_->log, "lut: lutPath",
                [&] { object_->SetParameter(LOOKUPTABLE, loadTable(engine_->files, lutPath.value)); });
  }

  TextField lutPath{"docs:lutpics/lut.png"};

  Engine* engine_ = nullptr;
  Slot LOOKUPTABLE{};
};

}  // namespace

ModulePtr makeLut() {
  return std::make_unique<Lut>();
}

}  // namespace kelsa
