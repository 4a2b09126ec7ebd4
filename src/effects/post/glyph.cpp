/*
 * Draws lines of text over the scene with glyphs cut from an atlas texture. setField stores the
 * texture, the two JSON texts and the string; applyParameters takes up the changes before each
 * draw and rebuilds the mesh at most once for all of them. The layout works in view units, which a
 * matrix set at the start turns into clip space.
 */
#include <fmt/core.h>
#include <glm/ext/matrix_transform.hpp>

#include "effects/pass.h"
#include "effects/post/fields.h"
#include "effects/post/glyph_layout.h"
#include "effects/post/modules.h"
#include "engine/core/guarded.h"
#include "engine/scene/engine.h"

namespace kelsa {
namespace {

using namespace engine;

class GlyphText : public PostEffectScript {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    log_ = &host.engine.log;
    target_size_ = size;
    identity_renderer_ = host.CreateRenderObject(effectMaterial("identity"));
    glyph_renderer_ = host.CreateRenderObject(effectMaterial("glyph"), {});
    // Maps layout units, with y pointing down from the top-left corner, to clip space: (0, 0) goes
    // to (-1, 1) and (1, 1) goes to (1, -1).
    glyph_renderer_->SetParameter(uniformSlot(host, "GLYPH_TRANSFORM"),
                                  glm::scale(glm::translate(Mat4(1), {-1, 1, 0}), {2, -2, 1}));
    // Each watched field counts as changed the first time, so this loads the defaults. It uses the
    // log, the size and the glyph object set above.
    applyParameters();
    return order;
  }

  void Resizeview(Vec2 size) override {
    target_size_ = size;
    // Expressions in the settings depend on the view's size. The last good text is used because
    // `glyphSetting` may hold one that was refused; a newer text still waiting is taken up by the
    // next call.
    applySetting(good_setting_);
    applyParameters();
  }

  void Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
               RenderTargetEntity& Output) override {
    applyParameters();
    drawPass(pipeline, *identity_renderer_, Scene, Output);
    // Output is still the target after drawPass, so the glyphs land on top of the copied scene.
    glyph_renderer_->Draw(pipeline);
  }

  bool setField(std::string_view name, const ScriptValue& value) override {
    return storeField({{"glyphTexture", &glyphTexture.value},
                       {"glyphMapping", &glyphMapping.value},
                       {"glyphSetting", &glyphSetting.value},
                       {"glyphText", &glyphText.value}},
                      name, value);
  }

 private:
  static constexpr int order = 100;

  void applyParameters() {
    if (glyphTexture.takeChange())
      glyph_renderer_->SetParameter(ShaderEntity::TEXTURE_DIFFUSE, glyphTexture.value);
    if (glyphMapping.takeChange()) applyMapping();
    if (glyphSetting.takeChange()) applySetting(glyphSetting.value);
    if (glyphText.takeChange()) refresh_ = true;
    // Comes last, because the mesh needs the mapping and the settings as they are after all
    // changes.
    if (refresh_) rebuildMesh();
  }

  void applyMapping() {
    runRefusing(*log_, "glyph: glyphMapping", [&] {
      mapping_ = glyph::readMapping(glyphMapping.value);
      refresh_ = true;
    });
  }

  void applySetting(const std::string& text) {
    runRefusing(*log_, "glyph: glyphSetting", [&] {
      // If this throws, `settings_` and `good_setting_` both keep their former values and so stay
      // a pair. On a resize `text` is `good_setting_` itself, and assigning it to itself does no
      // harm.
      settings_ = glyph::readSettings(text, target_size_);
      good_setting_ = text;
      refresh_ = true;
    });
  }

  void rebuildMesh() {
    refresh_ = false;
    std::vector<glyph::Glyph> glyphs = glyph::layOutText(glyphText.value, settings_, mapping_);
    if (glyphs.size() > glyph::kMaxGlyphs) {
      log_->WARNING(
          fmt::format("glyph: only the first {} of {} glyphs are drawn", glyph::kMaxGlyphs, glyphs.size()));
      // Glyphs are in reading order, so the end of the text is what gets dropped.
      glyphs.resize(glyph::kMaxGlyphs);
    }
    const RenderObjectMeshMetadate mesh = glyph::glyphMesh(glyphs, mapping_.grid);
    glyph_renderer_->ChangeVertexBuffer(mesh.vertices);
    // glyphMesh fills in the indices even for an empty text, so there is a value to take.
    glyph_renderer_->ChangeIndexBuffer(mesh.indices.value());
  }

  TextureField glyphTexture{emptyTexture()};
  TextField glyphMapping{R"({"col":1,"map":" ","row":1})"};
  TextField glyphSetting{
      R"([{"anchor":["0","0"],"offset":["0","0"],"size":["1.0","1.0"],"spacing":["1.0","0"]}])"};
  TextField glyphText{" "};

  Log* log_ = nullptr;
  Vec2 target_size_{};
  glyph::Mapping mapping_;
  std::vector<glyph::LineSetting> settings_;
  std::string good_setting_;  ///< The text behind `settings_`, which a resize evaluates again.
  bool refresh_ = false;
  RenderObjectPtr identity_renderer_;
  RenderObjectPtr glyph_renderer_;
};

}  // namespace

ModulePtr makeGlyph() {
  return std::make_unique<GlyphText>();
}

}  // namespace kelsa
