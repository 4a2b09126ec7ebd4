/*
 * Drives the entry object as a host would, by loading, unloading, running frames and touching, and
 * checks what reaches the effect library behind it. EffectWorld sets the resolution, builds the
 * entry and initializes it; the entry's factory call hands over the services and receives a
 * library that records its calls. The records go to a list that the world owns, which the tests
 * take and compare. The last test reads pixels back from a render target instead.
 */
#include "effects/face/effect_entry.h"
#include "tests/support/camera_world.h"

namespace kelsa::test {
namespace {

using testing::ElementsAre;

// A library that writes down what it is asked.
struct Library : FaceEffectLibrary {
  explicit Library(std::vector<std::string>& calls) : calls(calls) {}
  void Initialize(dorviknode::CameraNode&) override { calls.emplace_back("Initialize"); }
  // emplace_back returns the string just stored, so a path is recorded before it is compared, and
  // a failed load is recorded too.
  bool LoadConfig(const std::string& path) override { return calls.emplace_back(path) != "bad"; }
  void Update(double dt, dorviknode::CameraNode&) override { calls.push_back(fmt::format("Update {}", dt)); }
  void OnResizeView(int w, int h) override { calls.push_back(fmt::format("Resize {}x{}", w, h)); }
  void ReleaseResource() override { calls.emplace_back("Release"); }
  std::vector<std::string>& calls;
};

struct EffectWorld : World {
  explicit EffectWorld(Platform platform, DebugSettings debug = {})
      : World({.platform = platform, .debug = debug}) {
    engine.SetResolution({32, 32});
    entry.emplace(context, EffectLibraries{[this](CameraServices& given, basedetect&) {
                    services = &given;
                    return std::make_unique<Library>(calls);
                  }});
    EXPECT_TRUE(entry->Initialize());
  }

  // Empties the list as well, so each expectation covers only the calls since the last one.
  std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  CameraServices* services = nullptr;
  // Declared last and so destroyed first, while the list its library writes to still exists. It is
  // optional because the resolution has to be set before it is built.
  std::optional<denoise_test> entry;
};

TEST(EffectEntry, StepsOnlyWhileAnEffectIsLoaded) {
  EffectWorld effect(Platform::Android);
  effect.resize({30, 40});
  effect.runFrames(2, 1);
  EXPECT_FALSE(effect.entry->MienliftLoadResource("bad"));
  effect.runFrames(1, 1);
  EXPECT_TRUE(effect.entry->MienliftLoadResource("good"));
  // Updates start only now. The first is given 4, for the three frames without an effect and its
  // own, and the next is given 1.
  effect.runFrames(2, 1);
  EXPECT_THAT(effect.takeCalls(),
              ElementsAre("Initialize", "Resize 30x40", "bad", "good", "Update 4", "Update 1"));

  EXPECT_FALSE(effect.log.contains("logic fps"));
  effect.clock.advance(1);
  effect.entry->Ontime();
  EXPECT_EQ(effect.log.lines.back(), "logic fps 0.5");

  EXPECT_TRUE(effect.entry->MienliftUnloadResource());
  effect.runFrames(1, 1);
  // Nothing follows Release, although a frame was run after the unload.
  EXPECT_THAT(effect.takeCalls(), ElementsAre("Update 1", "Release"));
  EXPECT_FALSE(effect.entry->CallbackFunction(99, {}).has_value());
}

TEST(EffectEntry, StartsAsItsPlatformAsksAndAbortEndsEitherKindOfUpdate) {
  const struct {
    Platform platform;
    bool debug;
    const char* registration;
  } cases[] = {{Platform::Windows, true, "AddSynchronizeUpdateCallback"},
               {Platform::Windows, false, "AddAsynchronousUpdateCallback"},
               {Platform::Android, true, "AddAsynchronousUpdateCallback"},
               {Platform::Ios, false, "AddAsynchronousUpdateCallback"}};
  for (const auto& [platform, debug, registration] : cases) {
    EffectWorld effect(platform, {.DEBUG = debug});
    const bool desktop = platform == Platform::Windows;
    EXPECT_TRUE(effect.log.contains(registration));
    EXPECT_EQ(effect.log.contains("turn off jit"), platform == Platform::Android);
    // On Windows, starting up already loads a configuration, so its path is the last call;
    // elsewhere nothing follows Initialize.
    EXPECT_EQ(effect.takeCalls().back(), desktop ? "docs:mienlift/football/football.json" : "Initialize");
    EXPECT_EQ(effect.services->loader.max_fps, desktop ? 30 : 15);

    effect.entry->MienliftLoadResource("good");
    effect.runFrames(1, 1);
    // The frame after this adds neither an Update nor a Release to the list.
    effect.entry->Abort();
    effect.runFrames(1, 1);
    EXPECT_THAT(effect.takeCalls(), ElementsAre("good", "Update 1"));
    EXPECT_TRUE(effect.engine.aborted());
  }
  EXPECT_THROW(EffectWorld{Platform::Other}, std::runtime_error);
}

TEST(EffectEntry, DenoisesTheHostsTextureIntoTheHostsFrameBufferUntilAPressOrAnUnload) {
  // Dark above and light below, with grain on both.
  const engine::TextureStream grainy = paintImage({32, 32}, [](int x, int y) {
    const int grey = (y < 16 ? 50 : 200) + ((x + y) % 2 == 0 ? 10 : -10);
    return Rgba{grey, grey, grey, 255};
  });
  EffectWorld effect(Platform::Android);
  engine::GlNames& names = effect.engine.graphics.activate();
  engine::TextureEntity video(std::make_shared<engine::TextureStream>(grainy));
  engine::RenderTargetEntity target(effect.engine.graphics, {.size = grainy.size});
  effect.entry->SetVideoTexture(grainy.size, video.bind(names));
  effect.entry->AttachRenderTarget(target.framebuffer(), target.GetAttachment()->bind(names));
  const auto shown = [&](std::initializer_list<engine::TouchType> touches) {
    for (const engine::TouchType type : touches) effect.engine.frame.queueTouch({type});
    effect.runFrames(1);
    effect.engine.draw();
    return target.read();
  };

  using enum engine::TouchType;
  const engine::TextureStream smooth = shown({});
  // Neighbouring columns have opposite grain, and rows 15 and 16 meet at the edge, so this asks
  // for a smooth surface and a sharp step at once.
  for (const int x : {8, 9}) {
    EXPECT_THAT(pixelAt(smooth, x, 15), IsColor(Rgba{50, 50, 50, 255}, 2));
    EXPECT_THAT(pixelAt(smooth, x, 16), IsColor(Rgba{200, 200, 200, 255}, 2));
  }
  // One press turns the denoising off; the move and the release do not count. The two presses
  // below cancel out, and the single one after them turns it on.
  EXPECT_TRUE(shown({TT_PRESS, TT_MOVE, TT_RELEASE}) == grainy);
  EXPECT_EQ(effect.log.lines.back(), "turn off the denoise node: ");
  EXPECT_TRUE(shown({TT_PRESS, TT_PRESS}) == grainy);
  EXPECT_TRUE(shown({TT_PRESS}) == smooth);
  EXPECT_EQ(effect.log.lines.back(), "turn on the denoise node: ");
  // Denoising is on at this point, so the grain comes back through the unload alone.
  effect.entry->MienliftUnloadResource();
  EXPECT_TRUE(shown({}) == grainy);
}

}  // namespace
}  // namespace kelsa::test
