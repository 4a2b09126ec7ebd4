/*
 * Draws video on a quad whose material, matrices and textures follow from the video's description.
 * The constructor chooses these once and makes one texture for each plane. PutVideoFrame then runs
 * for each frame: it gives the pixels to the converters and points the same textures at the
 * converters' streams. Both steps take the streams from planes(), so an index stands for the same
 * plane in each.
 */
#include "camera/video_frame_node.h"

#include <tuple>

#include <fmt/core.h>

namespace kelsa::dorviknode {
namespace {

using namespace engine;

// Enough for three YUV planes and one of alpha.
constexpr std::size_t kMaxTextures = 4;

// RGB is `matrix * (sample + offset)`, so each column is what one sampled component adds.
struct ColorConversion {
  // Added before the matrix is applied, in the 0 to 1 scale of a sampled texture.
  Vec3 offset;
  Mat3 matrix;
};

struct YuvStandard {
  ColorMatrix matrix;
  ColorRange range;
  // What a full unit of each component adds to red, green and blue. Cb adds nothing to red and Cr
  // nothing to blue, hence the zeros in the table.
  Vec3 y, cb, cr;
};

// Video range keeps luma within 16 to 235, so its factor is 255 / 219, about 1.164: white at 235
// gives (235 - 16) / 255 * 1.164, or about 1.
constexpr YuvStandard kYuvStandards[] = {
    {ColorMatrix::BT601, ColorRange::Full, Vec3(1.0F), {0.0F, -0.344F, 1.772F}, {1.402F, -0.714F, 0.0F}},
    {ColorMatrix::BT601, ColorRange::Video, Vec3(1.164F), {0.0F, -0.392F, 2.017F}, {1.596F, -0.813F, 0.0F}},
    {ColorMatrix::BT709, ColorRange::Full, Vec3(1.0F), {0.0F, -0.1873F, 1.8556F}, {1.5748F, -0.4681F, 0.0F}},
    {ColorMatrix::BT709,
     ColorRange::Video,
     Vec3(1.1644F),
     {0.0F, -0.2132F, 2.1124F},
     {1.7927F, -0.5329F, 0.0F}},
};

std::optional<ColorConversion> yuvConversion(const VideoFrameParam& param) {
  for (const auto& [matrix, range, y, cb, cr] : kYuvStandards) {
    if (matrix != param.color_matrix || range != param.color_range) continue;
    // Chroma is centred on one half, so 0.5 is taken off to make gray zero. Only video range also
    // shifts luma, whose black lies at 16. With VU order the second sampled component is Cr, so
    // the two chroma columns change places.
    return ColorConversion{{range == ColorRange::Video ? -16.0F / 255 : 0.0F, -0.5F, -0.5F},
                           param.chroma_order == ChromaOrder::VU ? Mat3(y, cr, cb) : Mat3(y, cb, cr)};
  }
  // A matrix and range that are not in the table give no conversion, and setColorConversion then
  // leaves both uniforms alone.
  return std::nullopt;
}

std::optional<ColorConversion> colorConversion(const VideoFrameParam& param) {
  ColorConversion plain{Vec3(0.0F), Mat3(1.0F)};
  switch (param.format) {
    case VideoFormat::I420:
    case VideoFormat::I420SemiPlanar:
    case VideoFormat::I444:
      return yuvConversion(param);
    case VideoFormat::RGB:
    case VideoFormat::RGBA:
      // Swapping the outer columns sends the first sampled component to blue and the third to red.
      if (param.red_blue_order == RedBlueOrder::BGR) std::swap(plain.matrix[0], plain.matrix[2]);
      return plain;
    case VideoFormat::Gray:
      return plain;
    default:
      return std::nullopt;
  }
}

std::string_view materialName(VideoFormat format, bool alpha) {
  switch (format) {
    case VideoFormat::I420:
    case VideoFormat::I444:
      return alpha ? "y_cr_cb_a" : "y_cr_cb";
    case VideoFormat::I420SemiPlanar:
      return alpha ? "y_cr_cb_sp_a" : "y_cr_cb_sp";
    // From here on the name is the same with or without an alpha video.
    case VideoFormat::RGBA:
      return "r_g_b_a";
    case VideoFormat::Gray:
      return "gray";
    default:
      // Serves RGB and also any format not named above.
      return "r_g_b";
  }
}

Mat4 videoMatrix(const VideoFrameParam& param) {
  Mat4 matrix(1.0F);
  if (param.flip == VideoFlip::Horizontal) matrix[0].x = -1.0F;
  if (param.flip == VideoFlip::Vertical) matrix[1].y = -1.0F;
  // Takes (1, 0) to (0, 1), a quarter turn counterclockwise with y up.
  const Mat4 quarter_turn(glm::mat2(0.0F, 1.0F, -1.0F, 0.0F));
  // The rotation's value is read as degrees: 270 makes three turns. Each turn is multiplied from
  // the left, so it acts after the flip; the other order would mirror a video turned by 90 along
  // the wrong axis.
  for (int turned = 0; turned < static_cast<int>(param.rotation); turned += 90)
    matrix = quarter_turn * matrix;
  return matrix;
}

VertexStream corners() {
  VertexStream vertices;
  vertices.SetVertexType(ShaderEntity::ATTRIBUTE_POSITION, 4);
  vertices.SetVertexType(ShaderEntity::ATTRIBUTE_COORDNATE0, 2);
  // The corners run around the quad, starting at the top right.
  for (const Vec2 corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
    vertices.PushVertexData(ShaderEntity::ATTRIBUTE_POSITION, corner);
    // Maps -1..1 to 0..1 with v pointing down: the top left corner (-1, 1) gets (0, 0) and the
    // bottom right (1, -1) gets (1, 1).
    vertices.PushVertexData(ShaderEntity::ATTRIBUTE_COORDNATE0, Vec2(1 + corner.x, 1 - corner.y) / 2.0F);
  }
  return vertices;
}

}  // namespace

VideoFrameNode::VideoFrameNode(Context& context, const VideoFrameParam& videoParam,
                               const std::optional<VideoFrameParam>& alphaParam)
    : RenderNode(context) {
  const std::string_view material = materialName(videoParam.format, alphaParam.has_value());
  // A strip needs the corners in zigzag order, so 0 1 3 2 gives the triangles 0 1 3 and 1 3 2; in
  // plain order they would overlap and leave part of the quad empty.
  std::ignore = CreateResource(fmt::format("comm:documents/material/video_frames/{}.material", material),
                               RenderMode::RM_TRIANGLE_STRIP, corners(), IndicesStream{0, 1, 3, 2});
  // With both matrices at identity the corners are already clip coordinates, which is why the quad
  // fills the view at first.
  SetViewProjectMatrix(Mat4(1.0F));
  SetModelMatrix(Mat4(1.0F));
  SetParameter(uniformSlot("VF_VIDEO_MATRIX"), videoMatrix(videoParam));
  setColorConversion(videoParam);
  setupTextures(videoParam, alphaParam);
}

void VideoFrameNode::setColorConversion(const VideoFrameParam& param) {
  // Casts the enums to numbers so that fmt can print them.
  const auto code = [](auto value) { return static_cast<int>(value); };
  context_.log.LOG(fmt::format("GetColorOffsetAndMatrix {} {} {} {} {}", code(param.format),
                               code(param.chroma_order), code(param.red_blue_order), code(param.color_matrix),
                               code(param.color_range)));
  if (const auto conversion = colorConversion(param)) {
    SetParameter(uniformSlot("COLOR_OFFSET"), conversion->offset);
    SetParameter(uniformSlot("COLOR_MATRIX"), conversion->matrix);
  }
}

void VideoFrameNode::setupTextures(const VideoFrameParam& video,
                                   const std::optional<VideoFrameParam>& alpha) {
  Log& log = context_.log;
  // A failed setup is logged and construction goes on with the streams the converter has.
  if (!video2Tex_.Setup(video)) log.ERROR("video2Tex:Setup failed");
  if (alpha && !alpha2Tex_.emplace().Setup(*alpha)) log.ERROR("alpha2Tex:Setup failed");
  log.LOG(fmt::format("_SetupTextures video tex count is {}", video2Tex_.streams().size()));
  log.LOG(fmt::format("_SetupTextures alpha tex count is {}", alpha2Tex_ ? alpha2Tex_->streams().size() : 0));
  for (const TextureStreamPtr& plane : planes()) {
    textures.push_back(std::make_shared<TextureEntity>(plane, Sampling{TextureWrap::TW_CLAMP_TO_BORDER}));
    // The size is read after the push, so the slot names start at TEXTURE_1.
    SetParameter(uniformSlot(fmt::format("TEXTURE_{}", textures.size())), textures.back());
  }
}

void VideoFrameNode::PutVideoFrame(const VideoFrame& videoFrame, const VideoFrame& alphaFrame) {
  if (!video2Tex_.PutVideoFrame(videoFrame)) context_.log.ERROR("video2Tex:PutVideoFrame failed");
  // Without an alpha description `alphaFrame` is ignored. With one it is passed on even when the
  // video frame was refused.
  if (alpha2Tex_ && !alpha2Tex_->PutVideoFrame(alphaFrame))
    context_.log.ERROR("alpha2Tex:PutVideoFrame failed");
  const std::vector<TextureStreamPtr> current = planes();
  // Stops at the shorter list, since `textures` is public and may differ in length from the
  // current planes.
  for (std::size_t i = 0; i < std::min(textures.size(), current.size()); ++i) {
    textures[i]->SubstituteTextureBuffer(current[i]);
  }
}

std::vector<TextureStreamPtr> VideoFrameNode::planes() const {
  std::vector<TextureStreamPtr> all = video2Tex_.streams();
  // Alpha follows the video's planes, so its slot depends on their number: TEXTURE_4 after three
  // planes, TEXTURE_3 after two.
  if (alpha2Tex_) all.insert(all.end(), alpha2Tex_->streams().begin(), alpha2Tex_->streams().end());
  // For three video planes and three alpha planes this drops the last two, the chroma of the alpha
  // video.
  if (all.size() > kMaxTextures) all.resize(kMaxTextures);
  return all;
}

}  // namespace kelsa::dorviknode
