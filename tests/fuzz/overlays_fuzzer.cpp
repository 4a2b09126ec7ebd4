// The clip-art and glyph-text configurations, which effects hand their post effects as text. An input is the
// clip-art configuration, the glyph mapping and the glyph setting, one a line, then the text to write. Bad
// settings are only logged; an exception that reaches a guard is ours.

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "effects/module_table.h"
#include "framework/nodes/camera_node.h"
#include "framework/nodes/defiend.h"
#include "framework/nodes/post_effect.h"
#include "framework/nodes/quad_node.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

// Wraps its own copy of the image, since callers pass temporaries. Nearest filtering keeps the
// flat colours from mixing at their borders.
engine::Parameter texture(const engine::TextureStream& image) {
  return std::make_shared<engine::TextureEntity>(
      std::make_shared<engine::TextureStream>(image),
      engine::Sampling{.filter = engine::TextureFilter::TF_NEAREST});
}

/// A picture with the clip art and the glyph text over it.
class Overlays {
 public:
  // Sets the scene up once for all inputs. A backdrop or module that does not load ends the run at
  // once, because later inputs would then test nothing.
  Overlays() {
    installPostEffects(world_.engine);
    art_ = attach("posteffect/clipart");
    glyph_ = attach("posteffect/glyph");
    world_.resize({40, 40});
    if (!backdrop_.CreateResource(defiend::blit_material_path))
      fault("the backdrop does not load", world_.log);
    backdrop_.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, texture(solidImage({40, 40}, kBlack)));
    camera_.Activate();
    // In reading order the quarters are red, green, blue and a fully transparent white, so both
    // effects also meet a part that shows nothing.
    const std::array colors{kRed, kGreen, kBlue, Rgba{255, 255, 255, 0}};
    const engine::Parameter quarters =
        texture(paintImage({2, 2}, [&](int x, int y) { return colors[2 * y + x]; }));
    set(*art_, "clipartTexture", quarters);
    set(*glyph_, "glyphTexture", quarters);
  }

  void show(const std::string& input) {
    std::istringstream lines(input);
    std::string line;
    // Takes the first three lines in this order. A setting is handed over only if its line is
    // there, and an empty line counts as one; whatever follows the third, line breaks included, is
    // the text.
    for (const auto& [effect, name] : {std::pair{art_.get(), "clipartConfig"},
                                       {glyph_.get(), "glyphMapping"},
                                       {glyph_.get(), "glyphSetting"}}) {
      if (std::getline(lines, line)) set(*effect, name, line);
    }
    set(*glyph_, "glyphText", std::string(std::istreambuf_iterator<char>(lines), {}));
    world_.engine.draw();
  }

  CapturedLog& log() { return world_.log; }

 private:
  std::shared_ptr<dorviknode::PostEffect> attach(const std::string& module) {
    auto effect = std::make_shared<dorviknode::PostEffect>(world_.context);
    if (!effect->CreateResource(modulePath(module))) fault(module + " does not load", world_.log);
    // The camera is handed a plain pointer, so the shared one returned here has to be kept in a
    // member.
    camera_.AttachPostEffect(effect.get());
    return effect;
  }

  static void set(dorviknode::PostEffect& effect, const std::string& name,
                  dorviknode::PostEffect::Value value) {
    // The name is registered before it is looked up, again with each value. The result is dropped,
    // because an input may well hold a setting that is refused.
    effect.RegisterParameter(name);
    std::ignore = effect[name](std::move(value));
  }

  // Must stay the first member: the nodes below are built from its context.
  World world_;
  dorviknode::QuadNode backdrop_{world_.context};
  dorviknode::CameraNode camera_{world_.context};
  std::shared_ptr<dorviknode::PostEffect> art_;
  std::shared_ptr<dorviknode::PostEffect> glyph_;
};

// Built at the first use and kept for the whole run, so that an input costs one frame and not a
// new world.
Overlays& overlays() {
  static Overlays overlays;
  return overlays;
}

}  // namespace
}  // namespace kelsa::test

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The seed fills all four parts. Its mapping has 2 rows, 2 columns and the four characters "rgb
  // ", one for each quarter of the picture, and its text holds a blank and a line break.
  kelsa::test::seedCorpus(
      *argc, *argv,
      {"{\"size\":[8,8],\"transform\":\"fit\",\"blend\":\"multiply\"}\n{\"row\":2,\"col\":2,\"map\":\"rgb "
       "\"}\n"
       "[{\"size\":[\"10*pixel\",0.25],\"spacing\":[\"10*pixel\",0]},{\"offset\":[0,0.5]}]\ng r\nb"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelsa::test::Overlays& stage = kelsa::test::overlays();
  stage.log().clear();
  // Guards swallow exceptions and count them, so an escaped one shows only as a higher count after
  // the frame. Logged errors alone are no fault.
  const int caught = stage.log().caught();
  stage.show(std::string(reinterpret_cast<const char*>(data), size));
  if (stage.log().caught() != caught) kelsa::test::fault("an exception escaped the effects", stage.log());
  return 0;
}
