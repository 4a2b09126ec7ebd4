/*
 * Plays numbered PNG files through several readers of frame sequences and checks which file is on
 * show. The pictures carry their frame number in their first byte, so numberOf can tell from a
 * texture which file it holds. Loading runs in the background: an update asks for frames, settle
 * lets them arrive, and a later update shows them. The tests hand over time as seconds, so the
 * frame numbers they expect can be worked out by hand. The last tests cover a loader that is asked
 * by index and a cache that pairs pushes with pops.
 */
#include <cmath>

#include "camera/sequence/async_image_loader.h"
#include "camera/sequence/sequence_animation.h"
#include "camera/sequence/texture_reader.h"
#include "tests/support/camera_world.h"

namespace kelsa::test {
namespace {

using engine::TexturePtr;
using testing::ElementsAre;
using testing::HasSubstr;

// Which file a texture came from, as long as it has not been drawn; -1 for none.
int numberOf(const TexturePtr& texture) {
  // The first byte is the red of the first pixel: a picture filled with {99, 0, 0, 255} reads as
  // 99. A byte ends at 255, so frame numbers in these tests have to stay below 256.
  return texture ? texture->GetSourceStream()->bytes[0] : -1;
}

TEST(FramePatterns, AreParsedAndNeverHandedToPrintf) {
  CapturedLog log;
  // In the third pattern the folder "50%05d" is copied as it stands. In the file name %s and %n
  // stay as text, %% becomes a single percent sign and %03d becomes 012.
  const std::pair<const char*, const char*> good[] = {
      {"a/output%04d.png", "a/output0012.png"}, {"%d", "12"}, {"50%05d/%s%n%%%03d", "50%05d/%s%n%012"}};
  for (const auto& [pattern, twelfth] : good)
    EXPECT_EQ(FramePattern::parsePath(log, pattern)->path(12), twelfth);
  // The field must be a plain %d or one with a zero and a width, and must stand in the file name.
  // So "%4d" lacks its zero, "%%d" is an escaped percent sign before a letter, and "%02d/a.png"
  // has its number in the folder.
  for (const char* bad :
       {"", "a.png", "%s", "%04", "%4d", "%02d%02d", "%099999999999d", "%%d", "%02d/a.png"}) {
    // Emptied for each pattern, because ElementsAre below wants exactly one complaint.
    log.errors.clear();
    EXPECT_FALSE(FramePattern::parsePath(log, bad)) << bad;
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("exactly one number field")));
  }
}

struct Player : testing::Test, CameraWorld {
  // Moves on, and then looks again once the loads have arrived.
  AsyncTexture::Frame step(double seconds) {
    // This update may name a frame whose picture is still loading. The update by 0 after settle
    // picks the picture up without moving on.
    const AsyncTexture::Frame moved = player.Update(seconds);
    settle();
    // A finished sequence is not asked again, because the update after the last one reports number
    // -1 and would hide the final frame.
    return moved.playing ? player.Update(0) : moved;
  }

  AsyncTexture player{world.context, services.loader};
};

TEST_F(Player, PlaysEveryFrameOfALongLoopWhileHoldingThree) {
  writeFrames("c{:03}.png", 1, 40);
  writeFrames("a{:02}.png", 1, 40);
  ASSERT_TRUE(player.SequentialLoad(60, true, 1, "root:c%03d.png", "root:/a%02d.png"));
  // 60 frames a second are asked for, but 40 frames last 40/30 seconds: the rate is capped at 30.
  EXPECT_DOUBLE_EQ(player.GetTotalTime(), 40.0 / 30);
  std::vector<std::weak_ptr<engine::TextureEntity>> seen;
  for (int i = 0; i < 100; ++i) {
    // A whole second is worth 30 frames at that rate, yet the number goes up by one. Without
    // AutoSkip a late update does not skip frames.
    const auto frame = step(i == 0 ? 0 : 1.0);
    ASSERT_EQ(frame.number, i % 40 + 1);
    ASSERT_EQ(numberOf(frame.textures.color), frame.number);
    ASSERT_EQ(numberOf(frame.textures.alpha), frame.number);
    // Kept as weak pointers, so the list itself does not hold the textures whose release is
    // checked below.
    seen.push_back(frame.textures.color);
    ASSERT_LE(player.framesHeld(), 3U);
    ASSERT_LE(std::ranges::count_if(seen, [](const auto& texture) { return !texture.expired(); }), 2);
  }
  // 100 updates over 40 frames wrap at i = 40 and i = 80, and end on frame 20 of the third pass.
  EXPECT_EQ(player.GetLoopCount(), 2);
}

TEST_F(Player, ShowsThePreviousFrameWhileLoadingAndEndsEmpty) {
  writeFrames("f{:02}.png", 0, 8);
  ASSERT_TRUE(player.SequentialLoad(4, false, 0, "root:f%02d.png"));
  // Nothing has loaded yet, and the update returns without a picture instead of waiting for one.
  EXPECT_EQ(numberOf(player.Update(0).textures.color), -1);
  for (int number = 1; number <= 7; ++number) {
    settle();
    // At 4 frames a second 0.25 moves on by exactly one frame. The number is already the new one
    // while the texture is still that of the frame before.
    const auto frame = player.Update(0.25);
    EXPECT_EQ(frame.number, number);
    EXPECT_EQ(numberOf(frame.textures.color), number - 1);
  }
  // Time runs out on frame 7, the last of eight. This update still hands out its number and
  // picture, with playing already false; the next one has nothing left.
  const auto last = player.Update(0.25);
  EXPECT_EQ(std::tuple(last.number, numberOf(last.textures.color), last.playing), std::tuple(7, 7, false));
  EXPECT_EQ(player.Update(0.25).number, -1);

  // Frame 0 of the old sequence is still on its way.
  engine::writePng(solidImage({3, 5}, {99, 0, 0, 255}), world.root.path() / "g00.png");
  ASSERT_TRUE(player.SequentialLoad(4, true, 0, "root:g%02d.png"));
  settle();
  // A late picture of the old sequence would read as 0 here, so 99 shows that it was not taken for
  // the new one.
  EXPECT_EQ(numberOf(step(0).textures.color), 99);
  EXPECT_EQ(player.GetSize(), IVec2(3, 5));
}

TEST_F(Player, AutoSkipFollowsRealTimeAtTheCappedRate) {
  writeFrames("f{:02}.png", 0, 10);
  // The cap is set on the loader and before the sequence is loaded, so the 30 asked for below
  // becomes 15.
  AsyncTexture::SetMaxfps(services.loader, 15);
  ASSERT_TRUE(player.SequentialLoad(30, true, 0, "root:f%02d.png"));
  player.AutoSkip();
  // 1.6 seconds at 15 frames a second are 24 frames. Over ten files that is two whole loops and
  // frame 4, and this call tells the loops before the player has moved.
  EXPECT_EQ(player.GetNextLoopCount(1.6), 2);
  EXPECT_EQ(numberOf(step(1.6).textures.color), 4);
  EXPECT_EQ(player.GetLoopCount(), 2);
  player.ReStart();
  EXPECT_TRUE(player.IsNewStart());
  EXPECT_EQ(numberOf(step(0).textures.color), 0);
}

TEST_F(Player, AFrameThatDoesNotLoadDoesNotStallIt) {
  writeFrames("f{:02}.png", 0, 4);
  // Overwrites the good frame 2, so the file exists and is counted but cannot be decoded.
  world.root.write("f02.png", "not a picture");
  ASSERT_TRUE(player.SequentialLoad(4, true, 0, "root:f%02d.png"));
  std::vector<int> shown;
  for (const double seconds : {0.0, 0.25, 0.25, 0.25})
    shown.push_back(numberOf(step(seconds).textures.color));
  // Frame 2 comes out empty instead of repeating frame 1, and frame 3 follows on time.
  EXPECT_THAT(shown, ElementsAre(0, 1, -1, 3));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("f02.png")));
}

TEST_F(Player, RefusesWhatItCannotPlayAndKeepsOnlyShortSequences) {
  writeFrames("long{:02}.png", 0, 6);
  writeFrames("short{:02}.png", 0, 5);
  EXPECT_FALSE(player.SequentialLoad(4, true, 0, "root:/none%02d.png"));
  EXPECT_THAT(log.errors, ElementsAre("no texture in folder: root:/"));
  // A rate of 0 is refused, and so is the alpha path in the next call, which has no number field.
  EXPECT_FALSE(player.SequentialLoad(0, true, 0, "root:long%02d.png"));
  EXPECT_FALSE(player.SequentialLoad(4, true, 0, "root:long%02d.png", "root:alpha.png"));
  EXPECT_FALSE(step(1).playing);
  // None of the loads above succeeded, so there is no sequence to keep, and that is an error of
  // the caller.
  EXPECT_THROW(player.TryKeepTexture(), std::logic_error);

  // Five frames are few enough to keep and six are too many. The long sequence still plays, but
  // with three frames held at a time.
  for (const auto& [path, held] : {std::pair("root:/long%02d.png", 3U), {"root:/short%02d.png", 5U}}) {
    ASSERT_TRUE(player.SequentialLoad(4, true, 0, path));
    player.TryKeepTexture();
    // Six steps go once round either sequence, so whatever is to be kept has been loaded by then.
    for (int i = 0; i < 6; ++i) step(0.25);
    EXPECT_EQ(player.framesHeld(), held);
  }
  EXPECT_THAT(log.warnings, ElementsAre("path root:/ have to many texture to keep"));
}

TEST_F(Player, MayBeDroppedWithLoadsInFlight) {
  writeFrames("f{:02}.png", 0, 4);
  for (int i = 0; i < 20; ++i) {
    textureloader loader(world.engine);
    loader.Initialize();
    // Declared after its loader and so destroyed before it, while loads may still be running.
    AsyncTexture brief(world.context, loader);
    ASSERT_TRUE(brief.SequentialLoad(4, true, 0, "root:f%02d.png"));
    brief.Preloading();
    // The || leaves out Wait for even rounds, which drop the player at once; odd rounds let the
    // loads finish first.
    EXPECT_TRUE(i % 2 == 0 || AsyncTexture::Wait(loader));
  }
  settle();
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

// The animation is built with the placeholder and the material of a plain copy. It appears on
// screen once a test puts it into the render queue.
struct Animation : testing::Test, CameraWorld {
  SequenceAnimation animation{world.context, services.loader, services.placeholder,
                              defiend::blit_material_path};
};

TEST_F(Animation, ShowsThePlaceholderBeforeAndAfterItsFrames) {
  const Rgba clear{0, 0, 0, 0};
  writeFrames("f{:02}.png", 7, 1);
  services.queue.Prev(animation);
  // No file matches, so Play fails, and the placeholder is still there for the next Play.
  EXPECT_FALSE(animation.Play("root:", "none%02d.png", std::nullopt, 10, true, 7));
  ASSERT_TRUE(animation.Play("root:", "f%02d.png", std::nullopt, 10, false, 7));
  // Playing is already true while the one frame loads. Until it arrives the current texture is the
  // placeholder's, and the middle of the screen stays clear.
  EXPECT_TRUE(animation.Update(0).playing);
  EXPECT_EQ(animation.GetCurrentTexture().color, services.placeholder.GetImage());
  EXPECT_EQ(screenAt(32, 32), clear);
  settle();
  EXPECT_EQ(animation.Update(0).frame, 7);
  EXPECT_EQ(screenAt(32, 32), (Rgba{7, 0, 0, 255}));
  // 0.1 seconds at 10 frames a second use up the single frame.
  EXPECT_FALSE(animation.Update(0.1).playing);
  EXPECT_EQ(screenAt(32, 32), clear);
}

TEST_F(Animation, RampsStopAtTheirTargetAndTurnsAddUp) {
  animation.UpdateAlpha(1);
  // From 1 down to 0 in 2 seconds, so one second later the value is 0.5. Five more seconds
  // overshoot the end and must stop at 0, not at -2.
  animation.FadeAlpha(2, 0);
  animation.UpdateAlpha(1);
  EXPECT_EQ(animation.realalpha, 0.5);
  animation.UpdateAlpha(5);
  EXPECT_EQ(animation.realalpha, 0);
  // A ramp of no duration has to land on its target at the next update, without a division by its
  // length.
  animation.FadeFps(0, 12);
  animation.UpdateFps(1);
  EXPECT_EQ(animation.realfps, 12);

  animation.RotateAnimation(0.4F);
  animation.RotateAnimation(0.4F);
  EXPECT_NEAR(glm::roll(animation.quad.GetLocalRotation()), 0.8, 1e-5);
}

struct Readers : testing::Test, CameraWorld {};

TEST_F(Readers, TheTextureReaderFindsThePaddingAndPlaysEachSequenceByItself) {
  // The files have no padding and six digits, while the patterns below ask for four and two. The
  // reader has to find the real names itself.
  writeFrames("plain{}.png", 1, 12);
  writeFrames("padded{:06}.png", 0, 3);
  TextureReader reader(world.engine);
  for (int i = 0; i < 12; ++i) {
    const double step = i == 0 ? 0 : 0.5;  // Five frames' worth, which moves on by one.
    EXPECT_EQ(numberOf(reader.GetTexture("root:", "plain%04d.png", step, 10, false, 1).value().texture),
              i + 1);
    // Asked in turn with the other sequence, this one loops over its three files without either
    // disturbing the other's position.
    EXPECT_EQ(numberOf(reader.GetTexture("root:", "padded%02d.png", step, 10, true).value().texture), i % 3);
  }
  // After its twelfth frame a sequence that does not loop gives nothing once, and the next call
  // starts it again at 1.
  EXPECT_FALSE(reader.GetTexture("root:", "plain%04d.png", 0.1, 10, false, 1));
  EXPECT_EQ(reader.GetTexture("root:", "plain%04d.png", 0, 10, false, 1).value().number, 1);
  EXPECT_EQ(reader.GetLoopCount(), 4);
  reader.ReStart();
  // The padded sequence stood at frame 2 after the twelve rounds, so a step of 0 gives 0 only
  // because of ReStart.
  EXPECT_EQ(reader.GetTexture("root:", "padded%02d.png", 0, 10, true).value().number, 0);
  EXPECT_THAT(log.errors, testing::IsEmpty());
  EXPECT_FALSE(reader.GetTexture("root:", "plain.png", 0, 10, true));
}

TEST_F(Readers, TheImageLoaderWrapsOrClampsAndNeverWaitsInVain) {
  writeFrames("f{:02}.png", 20, 10);
  world.root.write("f25.png", "not a picture");
  AsyncImageLoader looping(world.engine, "root:f%02d.png", 20, 10, true);
  AsyncImageLoader clamping(world.engine, "root:f%02d.png", 20, 10, false);
  // The index counts from the first file and loses its fraction: 12.7 becomes 12, wraps to 2 and
  // gives f22. Going back, -1 wraps to 9 and gives f29.
  EXPECT_EQ(numberOf(looping.Load(12.7)), 22);
  EXPECT_EQ(numberOf(looping.Load(-1)), 29);
  // Without looping 12 is held at the last index, 9, and -3 further down at the first. Index 5 is
  // the broken file: it must come back empty, as must NAN, and not leave the caller waiting.
  EXPECT_EQ(numberOf(clamping.Load(12)), 29);
  EXPECT_EQ(numberOf(clamping.Load(5)), -1);
  EXPECT_EQ(numberOf(clamping.Load(NAN)), -1);
  EXPECT_EQ(numberOf(clamping.Load(-3)), 20);
  EXPECT_EQ(numberOf(AsyncImageLoader(world.engine, "root:f%s.png", 20, 10, true).Load(3)), -1);
  EXPECT_THAT(log.errors, testing::Contains("path1 is nil: index = 3"));
}

TEST_F(Readers, TheImageLoaderLearnsTheStep) {
  AsyncImageLoader loader(world.engine, "root:%d", 0, 100, false);  // Each missing file shows in the log.
  // The indices go up by two. Until 6 the loader also fetches the direct neighbour (1, 3, 5, 7);
  // from 8 on it fetches two ahead, so 10 is there before it is asked for and 9 is not loaded.
  for (int index = 0; index <= 10; index += 2) EXPECT_EQ(loader.Load(index), nullptr);
  std::vector<int> loaded;
  // Skips "root:" and reads the number up to the first character that is no digit.
  for (const std::string& line : log.errors) loaded.push_back(std::stoi(line.substr(5)));
  EXPECT_THAT(loaded, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12));
}

TEST_F(Readers, TheCacheDropsTheFramePushedLongestAgoAndReleasesWaitingPops) {
  writeFrames("{}.png", 1, 5);
  engine::WorkerService<ImageLoadingService> service(world.engine, world.engine);
  const auto push = [&](int number) {
    service.send(&ImageLoadingService::Push, fmt::format("root:{}.png", number), number);
  };
  const auto pop = [&](int number) { return service.call(&ImageLoadingService::Pop, number); };
  // Asked for before it is pushed, so this pop stays open until frame 5 arrives.
  auto early = pop(5);
  // The second push of 1 makes it the newest again. The order of age is then 2, 3, 4, 1, which
  // leaves 2 as the first to go.
  for (const int number : {1, 2, 3, 4, 1}) push(number);
  // The texture is let go at the end of this line, so from here the cache decides how long it
  // lives.
  const std::weak_ptr second = pop(2).get();
  push(5);
  EXPECT_EQ(numberOf(early.get()), 5);
  // A pop leaves the frame in the cache: 5 was already handed to the early pop and is still found
  // here.
  for (const int number : {3, 4, 1, 5}) EXPECT_EQ(numberOf(pop(number).get()), number);
  EXPECT_TRUE(second.expired());

  // Frame 2 was dropped, so this pop waits for a push that does not come. Clear has to answer it
  // with null, or get would block for good.
  auto evicted = pop(2);
  EXPECT_TRUE(service.call(&ImageLoadingService::Clear));
  EXPECT_EQ(evicted.get(), nullptr);
  EXPECT_TRUE(log.contains("ImageLoadingService:Pop cache missed: 2"));
}

}  // namespace
}  // namespace kelsa::test
