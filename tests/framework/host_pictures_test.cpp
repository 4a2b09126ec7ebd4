/*
 * Plays the host for text labels and net images: a node sends a task, the test writes a PNG at the
 * task's dest, reports the finish and then looks at the pixels drawn. Tasks are addressed by their
 * index in world.host.tasks, that is, by the order in which they were sent. The pictures are files
 * below the World's root, so one that an earlier node received is found there by a later node that
 * asks for the same thing.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "framework/sprites/test_harness.h"
#include "framework/utility.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using namespace test;
using nlohmann::json;

struct HostPicturesTest : testing::Test {
  HostPicturesTest() {
    // With 32 design units across a screen of 64 pixels, pictures are drawn at twice their size: 8
    // x 4 becomes 16 x 8.
    world.context.basedefine.designwidth = 32;
    world.start({64, 64});
  }

  // Throws when no task with that index was sent, which fails the test instead of reading past the
  // end.
  json task(int i) const { return json::parse(world.host.tasks.at(i).text); }

  /// Completes a task with a picture of 8 x 4 pixels, or fails it.
  void answer(int i, std::optional<Rgba> color) {
    const auto file = world.root.path() / task(i)["dest"].get<std::string>();
    std::filesystem::create_directories(file.parent_path());
    // The file has to be in place before the finish is reported, because the node opens it during
    // that call. A failed answer writes no file.
    if (color) engine::writePng(solidImage({8, 4}, *color), file);
    world.context.g_callbackhandle->onAppTaskFinish(world.host.tasks[i].opid, color.has_value(), "");
  }

  void ask(BaseAppTextNode& label, const std::string& text) {
    // Every argument but the text is fixed, so the text alone decides the file name. The callback
    // counts in the fixture, which outlives the labels of a test.
    label.CreateResource(text, 22, {85, 154, 61, 255}, "F", 220.5, 2, true, [this] { ++ready; });
  }

  Rect shown(Rgba color) {
    return boundsOfPixels(drawScreen(world.engine), [&](Rgba pixel) { return pixel == color; });
  }

  Rgba centre() { return pixelAt(drawScreen(world.engine), 32, 32); }

  World world;
  int ready = 0;
};

TEST_F(HostPicturesTest, ALabelIsAskedForUntilItsFileExists) {
  BaseAppTextNode label(world.context);
  ask(label, "Zoë");
  label.SetShow(true);
  EXPECT_EQ(task(0)["dest"], fmt::format("text/{}.png", hash("Zoë-22-85-154-61-255-F-220.5-2-true")));
  // The failure leaves no file behind, so the same request below goes out again as task 1.
  answer(0, std::nullopt);
  EXPECT_EQ(centre(), kBlack);

  ask(label, "Zoë");
  // What is set while the label waits is kept for the picture, except the hiding: its arrival
  // shows the label.
  label.SetShow(false);
  label.SetLocalPosition(Vec3(10, 20, 5));
  label.SetLocalScale(4);
  label.SetLocalScale(0.25F);
  answer(1, kRed);
  // The two scales multiply to 1, so the picture measures 16 x 8 pixels. Its centre is 10 to the
  // right of the screen's centre and 20 above it, at (42, 12), which gives x from 34 to 50 and y
  // from 8 to 16.
  EXPECT_EQ(shown(kRed), (Rect{{34, 8}, {50, 16}}));
  EXPECT_EQ(ready, 1);

  BaseAppTextNode again(world.context);
  // The file exists by now, so this label is ready at once and sends no task. The first label lies
  // off the centre, so the red found there is this one's.
  ask(again, "Zoë");
  EXPECT_EQ(centre(), kRed);
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(world.host.tasks.size(), 2U);
  again.Clear();
  EXPECT_EQ(centre(), kBlack);

  BaseAppTextNode wrapping(world.context);
  wrapping.CreateResource("Zoë", 22, {85, 154, 61, 255}, "F", 220.5, 2, false, {});
  // The single-line flag is part of the hashed name, so wrapped text gets a picture of its own.
  EXPECT_EQ(task(2)["dest"], fmt::format("text/{}.png", hash("Zoë-22-85-154-61-255-F-220.5-2-false")));
}

TEST_F(HostPicturesTest, AnAnswerThatNobodyWaitsForDoesNothing) {
  BaseAppTextNode label(world.context);
  ask(label, "old");
  ask(label, "new");
  // The label dies at the end of this statement while its task is still open. The image node in
  // the next line does the same.
  ask(*std::make_unique<BaseAppTextNode>(world.context), "gone");
  BaseNetImageNode(world.context).CreateResource("", "gone");
  answer(1, kGreen);
  // Task 0 was replaced by the label's second request, and the owners of 2 and 3 are gone. None of
  // them may paint over the green or call back.
  for (const int late : {0, 2, 3}) answer(late, kRed);
  EXPECT_EQ(centre(), kGreen);
  EXPECT_EQ(ready, 1);
}

TEST_F(HostPicturesTest, APictureThatCannotBeReadIsAskedForAgainOnce) {
  namespace fs = std::filesystem;
  const std::string png = engine::encodePng(solidImage({8, 4}, kBlue));
  std::string huge = png;
  // In a PNG the width and height stand at offset 16, four bytes each, so only the claimed size
  // changes. The length of 8 is passed because the bytes contain NUL, which would otherwise end
  // the string.
  huge.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x27\x10", 8));
  const std::pair<const char*, std::string> unreadable[] = {
      {"empty", ""}, {"cut short", png.substr(0, png.size() / 2)}, {"huge", huge}, {"no PNG", "GIF89a"}};
  const auto fileOf = [&](const std::string& text) {
    return world.root.path() / fmt::format("text/{}.png", hash(text + "-22-85-154-61-255-F-220.5-2-true"));
  };
  std::vector<std::unique_ptr<BaseAppTextNode>> labels;
  // Places each broken file under the very name that the label will look for.
  for (const auto& [text, bytes] : unreadable)
    world.root.write(fileOf(text).lexically_relative(world.root.path()), bytes);
  // A directory can occupy the name as well and has to be cleared away like a broken file.
  fs::create_directories(fileOf("folder"));
  for (const char* text : {"empty", "cut short", "huge", "no PNG", "folder"}) {
    ask(*labels.emplace_back(std::make_unique<BaseAppTextNode>(world.context)), text);
    ASSERT_EQ(world.host.tasks.size(), labels.size()) << text;
    EXPECT_EQ(task(static_cast<int>(labels.size()) - 1)["str"], text);
    // The unreadable entry is removed when the label asks, before the host has answered.
    EXPECT_FALSE(fs::exists(fileOf(text))) << text;
    answer(static_cast<int>(labels.size()) - 1, kRed);
    EXPECT_EQ(centre(), kRed) << text;
    // Takes the red picture off the screen, so that the next turn cannot pass on this one's
    // pixels.
    labels.back()->Clear();
  }
  EXPECT_EQ(ready, 5);
  EXPECT_THAT(world.log.errors, testing::Contains(testing::HasSubstr("20000 x 10000 pixels")));

  // The host's own picture is not asked for again.
  BaseAppTextNode label(world.context);
  ask(label, "again");
  world.root.write(fileOf("again").lexically_relative(world.root.path()), "");
  world.context.g_callbackhandle->onAppTaskFinish(world.host.tasks.back().opid, true, "");
  EXPECT_EQ(world.host.tasks.size(), 6U);
  EXPECT_EQ(ready, 5);
}

TEST_F(HostPicturesTest, APictureOnItsWayIsNotAskedForAgain) {
  std::vector<std::unique_ptr<BaseAppTextNode>> labels;
  // Ten messages of four names, of which two are one.
  for (int message = 0; message < 10; ++message) {
    // Destroys the waiting labels but not their tasks, so the next round has to join the tasks
    // already sent.
    labels.clear();
    for (const char* name : {"Ada", "Bo", "Ada", "Cy"}) {
      ask(*labels.emplace_back(std::make_unique<BaseAppTextNode>(world.context)), name);
    }
  }
  ASSERT_EQ(world.host.tasks.size(), 3U);
  for (int i = 0; i < 3; ++i) answer(i, kRed);
  // Only the four labels of the last round are alive, and the single answer for Ada serves two of
  // them.
  EXPECT_EQ(ready, 4);

  BaseAppTextNode failed(world.context);
  ask(failed, "Di");
  // Joins the task that was just sent for the same text, so the failure below is task 3 and the
  // new request makes five.
  ask(*labels.emplace_back(std::make_unique<BaseAppTextNode>(world.context)), "Di");
  answer(3, std::nullopt);
  ask(failed, "Di");
  EXPECT_EQ(world.host.tasks.size(), 5U) << "a failed task is no longer on its way";

  BaseNetImageNode first(world.context);
  BaseNetImageNode second(world.context);
  first.CreateResource("", "u");
  second.CreateResource("", "u");
  // Net images with the same address share one task as well.
  EXPECT_EQ(world.host.tasks.size(), 6U);
}

TEST_F(HostPicturesTest, AFolderKeepsTheLatestPicturesAndEveryOneInUse) {
  namespace fs = std::filesystem;
  const auto age = [](const fs::path& file, int hours) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hours));
  };
  const auto answered = [&](int i) { return world.root.path() / task(i)["dest"].get<std::string>(); };
  BaseAppTextNode shown(world.context);
  ask(shown, "shown");
  answer(0, kRed);
  // Makes the picture in use the oldest of all, so that age alone would remove it first.
  age(answered(0), 1000);
  std::vector<fs::path> earlier;
  for (int i = 0; i < static_cast<int>(PictureShelf::kMostPictures); ++i) {
    earlier.push_back(world.root.write(fmt::format("text/earlier{}.png", i), ""));
    // A smaller index is older: earlier[0] is 500 hours old, earlier[1] 499.
    age(earlier.back(), 500 - i);
  }
  const fs::path draft = world.root.write("text/draft.png.1.tmp", "");

  BaseAppTextNode label(world.context);
  ask(label, "new");
  // Two pictures from the host on top of a full folder are two too many. The one in use is passed
  // over despite its age, so earlier[0] and earlier[1] go and earlier[2] stays.
  answer(1, kGreen);
  const auto pictures =
      std::ranges::count_if(fs::directory_iterator(world.root.path() / "text"),
                            [](const auto& file) { return file.path().extension() == ".png"; });
  EXPECT_EQ(static_cast<std::size_t>(pictures), PictureShelf::kMostPictures);
  // The draft ends in .tmp, so it is neither counted as a picture nor removed.
  const std::pair<fs::path, bool> cases[] = {{answered(0), true}, {answered(1), true}, {earlier[0], false},
                                             {earlier[1], false}, {earlier[2], true},  {draft, true}};
  for (const auto& [file, kept] : cases) EXPECT_EQ(fs::exists(file), kept) << file;
}

TEST_F(HostPicturesTest, ADownloadTakesThePlaceOfTheDefaultImage) {
  engine::writePng(solidImage({8, 4}, kBlue), world.root.path() / "default.png");
  dorviknode::TransNode root(world.context);
  root.SetLocalPosition(8, 0, 0);
  BaseNetImageNode avatar(world.context);
  avatar.CreateResource("root:default.png", "u", 100, 50, &root);
  root.AttachNode(avatar);
  avatar.SetLocalPosition(Vec3(0, 8, 0));
  avatar.SetLocalScale(2);
  avatar.SetLayer(3);
  EXPECT_EQ(pixelAt(drawScreen(world.engine), 40, 24), kBlack);
  avatar.SetShow(true);
  // The centre is 8 to the right and 8 up, at (40, 24). The picture of 8 x 4 is doubled by the
  // design width and again by the local scale, to 32 x 16.
  const Rect place{{24, 16}, {56, 32}};
  EXPECT_EQ(shown(kBlue), place);
  EXPECT_EQ(task(0)["dest"], fmt::format("avatar/{}.png", hash("root:default.png-u-100-50")));

  // The default image gets a rigid body, which the download does not take over, although it
  // appears in the same place.
  avatar.RigidBodyComponent({}, 0);
  answer(0, kRed);
  EXPECT_EQ(shown(kRed), place);
  EXPECT_EQ(avatar.rigid, nullptr);
  EXPECT_EQ(avatar.image->GetBindBox().min.z, -30000);

  avatar.SetShow(false);
  BaseNetImageNode cached(world.context);
  // The same default, address and sizes give the same file name, so the picture is taken from disk
  // without a second task.
  cached.CreateResource("root:default.png", "u", 100, 50);
  cached.SetShow(true);
  EXPECT_EQ(centre(), kRed);
  EXPECT_EQ(world.host.tasks.size(), 1U);
}

}  // namespace
}  // namespace kelsa
