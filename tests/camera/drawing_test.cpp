/*
 * Checks what reaches the screen through the layered render queue and the video frame node. The
 * queue tests activate, clear and fill layers, then read back which cameras are active, how they
 * link and whether a picture survives the chain unchanged. The video tests hand raw planes to a
 * node placed after the queue and compare single pixels with known colours. Both draw to the 64x64
 * screen of the test world, so state set on a queue carries over from step to step within a test.
 */
#include "camera/video_frame_node.h"
#include "framework/nodes/quad_node.h"
#include "tests/support/camera_world.h"

namespace kelsa::test {
namespace {

using namespace engine;
using dorviknode::QuadNode;
using dorviknode::VideoFrameNode;
using testing::Contains;
using testing::ElementsAre;

struct RenderQueue : testing::Test, CameraWorld {
  // Scans the whole range of layers, -3 to 31, and so returns them in rising order.
  std::vector<int> activeLayers() {
    std::vector<int> layers;
    for (int layer = -3; layer <= 31; ++layer) {
      if (queue.GetCamera(layer).GetNode().isActive()) layers.push_back(layer);
    }
    return layers;
  }

  renderqueue& queue = services.queue;
};

// A layer's sequence is its number plus 69: -3, 0 and 31 give 66, 69 and 100.
TEST_F(RenderQueue, ChainsTheRequestedLayersAndPartsThoseThatShareMemory) {
  EXPECT_THAT(activeLayers(), ElementsAre(-3, 0, 31));
  EXPECT_THAT(log.lines, testing::IsSupersetOf({"renderqueue:_CameraFunction reso=64x64", "Links:  -3 0 31",
                                                "Seqs:  66 69 100"}));

  // Layer 1 would be followed directly by 31, both odd, so 30 is put between them and reads from
  // 1.
  queue.Activate(1);
  EXPECT_THAT(activeLayers(), ElementsAre(-3, 0, 1, 30, 31));
  EXPECT_EQ(queue.GetLink(30), 1);
  queue.Clear();
  EXPECT_THAT(log.lines, Contains("renderqueue:Clear nil nil"));
  // Between 0 and 2, both even, layer 1 is added in the same way. Layer 0 stays active even after
  // Deactivate.
  queue.Activate(2);
  queue.Deactivate(0);
  EXPECT_THAT(activeLayers(), ElementsAre(-3, 0, 1, 2, 31));
  // A layer that has left the chain keeps its last link, while one that was never in it gives -4,
  // just below the lowest layer.
  EXPECT_EQ(queue.GetLink(30), 1);
  EXPECT_EQ(queue.GetLink(29), -4);
}

TEST_F(RenderQueue, RefusesLayersOutOfRangeWithoutAChange) {
  QuadNode node(world.context);
  queue.Activate(2);
  // Both ends of a range given to Clear are checked. GetTexture refuses 31 and GetLink refuses -3,
  // although both are layers of the queue, so these two calls have narrower ranges than the
  // others.
  const std::function<void()> calls[] = {[&] { queue.Queue(32, node); },  [&] { queue.Activate(-4); },
                                         [&] { queue.Deactivate(32); },   [&] { queue.Clear(0, 32); },
                                         [&] { queue.Clear(-4, 5); },     [&] { (void)queue.GetTexture(31); },
                                         [&] { (void)queue.GetLink(-3); }};
  for (const auto& call : calls) {
    EXPECT_THAT(call, testing::ThrowsMessage<std::out_of_range>(testing::StrEq("out of range")));
  }
  // An update after the refusals shows that none left a change pending; sequence 0 means the
  // refused node was never placed.
  queue.Update();
  EXPECT_THAT(activeLayers(), ElementsAre(-3, 0, 1, 2, 31));
  EXPECT_EQ(node.render->GetSequence(), 0);
}

TEST_F(RenderQueue, PixelsPassThroughAnyChainUprightAndUnchanged) {
  // Red grows with x and green with y, up to 63 * 4 = 252, so any flip or shift on the way changes
  // pixels.
  const TextureStream picture = paintImage({64, 64}, [](int x, int y) {
    return Rgba{x * 4, y * 4, (x * y) % 256, 255};
  });
  QuadNode frame(world.context);
  ASSERT_TRUE(frame.CreateResource(defiend::blit_material_path));
  frame.SetParameter(ShaderEntity::TEXTURE_DIFFUSE,
                     std::make_shared<TextureEntity>(std::make_shared<TextureStream>(picture)));
  queue.Prev(frame);
  EXPECT_TRUE(drawScreen(world.engine) == picture);
  // The layers stay active from one turn to the next, so the chain grows, and an error made in
  // each pass would add up or show at one of the lengths.
  for (const int layer : {1, -1, 8, 9, 30}) {
    queue.Activate(layer);
    EXPECT_TRUE(drawScreen(world.engine) == picture) << layer;
  }

  QuadNode cover(world.context);  // White, for want of a texture.
  ASSERT_TRUE(cover.CreateResource(defiend::blit_material_path));
  queue.Queue(12, cover);
  EXPECT_EQ(screenAt(5, 5), kWhite);
  // Clearing 10 to 20 removes the cover on layer 12 but not the picture, which was queued in
  // front.
  queue.Clear(10, 20);
  EXPECT_TRUE(drawScreen(world.engine) == picture);
}

TEST_F(RenderQueue, GivesEachRenderOrderALayerUpToTheLast) {
  struct Object : QueuedObject {
    double GetRenderOrder() const override { return order; }
    void SetSequence(int value) override { sequence = value; }
    double order = 0;
    int sequence = 0;
  };
  // The vector has its full size before objects are added: UpdateObjQueue later writes to these
  // same objects, so they must not move.
  std::vector<Object> objects(41);
  for (int i = 0; i < 40; ++i) objects[i].order = 39 - i;
  // So close to 0 that it has to share layer 0 with order 0. Counted as an order of its own, it
  // would push the orders above it up by one layer.
  objects[40].order = 0.0000005;
  for (Object& object : objects) queue.AddObjs(object);
  queue.UpdateObjQueue();
  for (const Object& object : objects) {
    // Orders 0 to 30 get layers of their own, and 31 to 39 share the last one.
    EXPECT_EQ(object.renderLayer, std::min(31, static_cast<int>(object.order)));
    EXPECT_EQ(object.sequence, kMainSequence - 31 + object.renderLayer);
  }
}

struct VideoFrames : testing::Test, CameraWorld {
  using Planes = std::vector<std::vector<std::uint8_t>>;

  // The planes must last until PutVideoFrame returns. In the calls below they are named variables
  // or temporaries of the same statement, which live to its end.
  static VideoFrame frameOf(IVec2 size, const Planes& planes) {
    VideoFrame frame{size};
    for (const auto& plane : planes) frame.planes.push_back({plane});
    return frame;
  }

  // One pixel over the queue's gray, read in a corner, where a texture's border would show.
  Rgba show(const VideoFrameParam& param, const Planes& planes, std::optional<std::uint8_t> alpha = {}) {
    // A second format, for alpha, is set only when the caller gives one. Alpha is carried in the
    // first I444 plane, and the two 9s fill chroma planes that must have no effect.
    VideoFrameNode node(world.context, param,
                        alpha ? std::optional(VideoFrameParam{VideoFormat::I444}) : std::nullopt);
    services.queue.After(node);
    node.PutVideoFrame(frameOf({1, 1}, planes), frameOf({1, 1}, {{alpha.value_or(0)}, {9}, {9}}));
    EXPECT_THAT(log.errors, testing::IsEmpty());
    return screenAt(0, 0);
  }
};

TEST_F(VideoFrames, KnownColoursComeOutRightInEachStandardAndRange) {
  // Red, green and blue as the standards encode them.
  const struct {
    ColorMatrix matrix;
    ColorRange range;
    // Rows are red, green and blue, columns Y, U and V. Red in BT601 has luma 0.299 * 255 = 76 in
    // full range and 16 + 0.299 * 219 = 81 in video range.
    std::uint8_t yuv[3][3];
  } cases[] = {
      {ColorMatrix::BT601, ColorRange::Full, {{76, 85, 255}, {150, 44, 21}, {29, 255, 107}}},
      {ColorMatrix::BT601, ColorRange::Video, {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}}},
      {ColorMatrix::BT709, ColorRange::Full, {{54, 99, 255}, {182, 30, 12}, {18, 255, 116}}},
      {ColorMatrix::BT709, ColorRange::Video, {{63, 102, 240}, {173, 42, 26}, {32, 240, 118}}},
  };
  const Rgba primaries[] = {kRed, kGreen, kBlue};
  for (const auto& [matrix, range, yuv] : cases) {
    for (int i = 0; i < 3; ++i) {
      const auto [y, u, v] = yuv[i];
      // A plain uint8_t would be printed as a character.
      SCOPED_TRACE(int{y});
      VideoFrameParam param{.color_matrix = matrix, .color_range = range};
      // The tolerance of 3 absorbs the rounding of the encoded values to whole bytes.
      EXPECT_THAT(show(param, {{y}, {u}, {v}}), IsColor(primaries[i], 3));
      param.format = VideoFormat::I420SemiPlanar;
      // The interleaved plane is given as V, U, so ignoring the order would swap the two and
      // change the colour.
      param.chroma_order = ChromaOrder::VU;
      EXPECT_THAT(show(param, {{y}, {v, u}}), IsColor(primaries[i], 3));
    }
  }
}

TEST_F(VideoFrames, EveryLayoutShowsItsColourAndAlpha) {
  // White at alpha 128 over gray 128: 255 * 0.502 + 128 * 0.498 is about 191.
  const Rgba half_white{191, 191, 191, 255};
  EXPECT_THAT(show({VideoFormat::I444}, {{255}, {128}, {128}}, 128), IsColor(half_white, 2));
  EXPECT_THAT(show({VideoFormat::I420SemiPlanar}, {{255}, {128, 128}}, 128), IsColor(half_white, 2));
  EXPECT_THAT(show({VideoFormat::RGBA}, {{255, 255, 255, 128}}), IsColor(half_white, 2));
  // An alpha of 0 would leave only the gray background; the full colour shows that this format
  // takes no separate alpha.
  EXPECT_EQ(show({VideoFormat::RGB}, {{10, 20, 30}}, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(show({.format = VideoFormat::RGB, .red_blue_order = RedBlueOrder::BGR}, {{10, 20, 30}}),
            (Rgba{30, 20, 10, 255}));
  EXPECT_EQ(show({VideoFormat::Gray}, {{77}}), (Rgba{77, 77, 77, 255}));
}

TEST_F(VideoFrames, FlipsAndThenTurns) {
  const struct {
    VideoRotation rotation;
    VideoFlip flip;
    // For the rows 10 20 and 30 40, Deg90 turns counterclockwise and puts 20 40 on top. The last
    // case tells the order: flipped first, then turned, it gives 10 30, while turning first would
    // give 40 20.
    int top_left, top_right;
  } cases[] = {
      {VideoRotation::Deg0, VideoFlip::None, 10, 20},
      {VideoRotation::Deg90, VideoFlip::None, 20, 40},
      {VideoRotation::Deg180, VideoFlip::None, 40, 30},
      {VideoRotation::Deg270, VideoFlip::None, 30, 10},
      {VideoRotation::Deg0, VideoFlip::Vertical, 30, 40},
      {VideoRotation::Deg90, VideoFlip::Horizontal, 10, 30},
  };
  // Rows are three bytes apart for a width of two. The 99 is padding that must not be drawn, and
  // the last row may end without it.
  const std::uint8_t padded_rows[] = {10, 20, 99, 30, 40};
  for (const auto& [rotation, flip, top_left, top_right] : cases) {
    VideoFrameNode node(world.context, {.format = VideoFormat::Gray, .rotation = rotation, .flip = flip});
    services.queue.After(node);
    node.PutVideoFrame({{2, 2}, {{padded_rows, 3}}});
    EXPECT_EQ(screenAt(0, 0)[0], top_left);
    EXPECT_EQ(screenAt(63, 0)[0], top_right);
  }
}

TEST_F(VideoFrames, ABadFrameIsLoggedAndTheLastOneStays) {
  VideoFrameNode node(world.context, {VideoFormat::I420});
  services.queue.After(node);
  // Chroma of an odd size rounds up: 3x3 luma needs 2x2 chroma, four bytes. The frames that follow
  // have a plane one byte short, missing planes and a negative width.
  const std::vector<std::uint8_t> luma(9, 255), chroma(4, 128);
  node.PutVideoFrame(frameOf({3, 3}, {luma, chroma, chroma}));
  node.PutVideoFrame(frameOf({3, 3}, {luma, chroma, {0, 0, 0}}));
  node.PutVideoFrame(frameOf({3, 3}, {luma}));
  node.PutVideoFrame(frameOf({-3, 3}, {luma, chroma, chroma}));
  EXPECT_EQ(log.errors, std::vector<std::string>(3, "video2Tex:PutVideoFrame failed"));
  // White is still there because a refused frame leaves the earlier texture in place.
  EXPECT_THAT(screenAt(30, 30), IsColor(kWhite, 1));

  // Colour and alpha are set up separately, so each logs its own failure and construction still
  // completes.
  const VideoFrameNode unknown(world.context, {VideoFormat::Unknown}, VideoFrameParam{VideoFormat::Unknown});
  EXPECT_THAT(log.errors, testing::IsSupersetOf({"video2Tex:Setup failed", "alpha2Tex:Setup failed"}));
}

}  // namespace
}  // namespace kelsa::test
