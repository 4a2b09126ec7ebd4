#pragma once

#include "effects/filterqueue.h"
#include "effects/module_table.h"
#include "framework/nodes/defiend.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::test {

using Effect = std::shared_ptr<dorviknode::PostEffect>;
using Settings = std::vector<std::pair<std::string, dorviknode::PostEffect::Value>>;

inline engine::Parameter textureOf(engine::TextureStream image) {
  return std::make_shared<engine::TextureEntity>(
      std::make_shared<engine::TextureStream>(std::move(image)),
      engine::Sampling{.filter = engine::TextureFilter::TF_NEAREST});
}

/// Many colours and hard edges, and no symmetry.
inline engine::TextureStream testCard(IVec2 size = {48, 36}) {
  return paintImage(size, [](int x, int y) {
    return Rgba{x * 37 % 256, (y * 53 + x * 5) % 256, (x / 5 + y / 3) % 2 == 0 ? 30 + x : 220 - y, 255};
  });
}

/// The largest difference in any channel of any pixel.
inline int difference(const engine::TextureStream& a, const engine::TextureStream& b) {
  if (a.size != b.size) return 256;
  int most = 0;
  for (std::size_t i = 0; i < a.bytes.size(); ++i) most = std::max(most, std::abs(a.bytes[i] - b.bytes[i]));
  return most;
}

/// A camera that looks at one picture, for effects to work on.
class Studio : public testing::Test, public World {
 protected:
  Studio() {
    installPostEffects(engine);
    EXPECT_TRUE(backdrop_.CreateResource(defiend::blit_material_path));
    camera.Activate();
    show(testCard());
  }

  void TearDown() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

  /// Also gives the screen the picture's size.
  void show(const engine::TextureStream& image) {
    picture = image;
    resize(image.size);
    backdrop_.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, textureOf(image));
  }

  static void set(const Effect& effect, const Settings& settings) {
    for (const auto& [name, value] : settings) {
      effect->RegisterParameter(name);
      EXPECT_TRUE((*effect)[name](value)) << name;
    }
  }

  Effect create(const std::string& module, const Settings& settings = {}) {
    auto effect = std::make_shared<dorviknode::PostEffect>(context);
    EXPECT_TRUE(effect->CreateResource(modulePath(module))) << module;
    set(effect, settings);
    return effect;
  }

  [[nodiscard]] Effect attach(const std::string& module, const Settings& settings = {}) {
    Effect effect = create(module, settings);
    camera.AttachPostEffect(effect.get());
    return effect;
  }

  engine::TextureStream draw() { return drawScreen(engine); }

  /// One frame with that module attached.
  engine::TextureStream through(const std::string& module, const Settings& settings = {}) {
    const Effect effect = attach(module, settings);
    return draw();
  }

  /// What the first render object that has a value for the slot was last sent.
  std::vector<float> sent(const Effect& effect, std::string_view name) {
    const engine::Slot slot = engine.graphics.materials.GetParameterSlot(name).value();
    for (const auto& object : effect->post->GetRenderObject()) {
      if (const engine::Parameter* value = object->GetParameter(slot)) {
        return {engine::numbersOf(*value).begin(), engine::numbersOf(*value).end()};
      }
    }
    return {};
  }

  /// Expects exactly one error since the last call.
  void expectError(const std::string& part) {
    EXPECT_THAT(std::exchange(log.errors, {}), testing::ElementsAre(testing::HasSubstr(part)));
  }

  dorviknode::CameraNode camera{context};
  engine::TextureStream picture;

 private:
  dorviknode::QuadNode backdrop_{context};
};

inline auto near(const std::vector<float>& numbers) {
  return testing::Pointwise(testing::FloatNear(1e-6F), numbers);
}

}  // namespace kelsa::test
