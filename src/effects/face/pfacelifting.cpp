#include "effects/face/pfacelifting.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "effects/face/face_reshaper.h"
#include "effects/pass.h"
#include "engine/gfx/pipeline.h"
#include "framework/nodes/node_utility.h"

namespace kelsa {
namespace {

using namespace engine;
using Points = std::vector<Vec2>;

// The material is told them as UNIFORM_GRID, to keep a cell's distance from the edge of a face's box.
constexpr int kColumns = 128;
constexpr int kRows = 72;

constexpr std::size_t kIndicesPerRow = std::size_t{kColumns} * 6;
constexpr int kMostFaces = 3;

constexpr TextureWrap WrapS = TextureWrap::TW_CLAMP_TO_EDGE;
constexpr TextureWrap WrapT = TextureWrap::TW_CLAMP_TO_EDGE;

// Points and boxes are relative, as the face records hold them; a box is (min x, max x, min y, max y).
const pfacelifting::Uniform kUniforms[] = {
    {"UNIFORM_LEFT_EYES", Points()},
    {"UNIFORM_RIGHT_EYES", Points()},
    {"UNIFORM_RATIOASPECT"},
    {"UNIFORM_LEFT_PTS", Points()},
    {"UNIFORM_RIGHT_PTS", Points()},
    {"UNIFORM_CHINCOEF"},
    {"UNIFORM_NOSE", Points()},
    {"UNIFORM_MOUSE", Points()},
    {"UNIFORM_FACESNUM"},
    {"UNIFORM_CHIN", Points()},
    {.name = "UNIFORM_LEFT_MOUTH", .bound = false},
    {.name = "UNIFORM_RIGHT_MOUTH", .bound = false},
    {"UNIFORM_FACECOEF", Vec2(0)},
    {"UNIFORM_EYE_LARGE", Vec2(0)},
    {"UNIFORM_FACE_NARROW", Vec2(0)},
    {"UNIFORM_CHIN_LENG", 0.0F},
    {"UNIFORM_NOSE_NARROW", 0.0F},
    {"UNIFORM_NOSE_LENG", 0.0F},
    {"UNIFORM_CANTHUS_OPEN", Vec2(0)},
    {"UNIFORM_CANTHUS_ANGLE", Vec2(0)},
    {"UNIFORM_EYE_DIS", 0.0F},
    {"UNIFORM_MOUTH", 0.0F},
    {"UNIFORM_LINE_HAIR", 0.0F},
    {"UNIFORM_NOSE_HUMP", 0.0F},
    {"UNIFORM_PHILTRUM_LENG", 0.0F},
    {"UNIFORM_FACES_BOX", std::vector<Vec4>()},
};

}  // namespace

std::span<const pfacelifting::Uniform> pfacelifting::uniforms() {
  return kUniforms;
}

int pfacelifting::Initialize(PostEffectEntity& host, Vec2 size) {
  auto [vertices, indices] = NodeUtility::Tesslate(kColumns, kRows, /*flat=*/false, /*flip=*/true);
  BigEye = host.CreateRenderObject(kReshapeMaterial, {RenderMode::RM_TRIANGLES, std::move(vertices),
                                                      std::move(indices), MemoryUse::MU_STATIC});
  BigEye->PushMetadata(
      StringBufferMetadata{fmt::format("#MACRO ROWS_WITHOUT_FACES 1\n#INCLUDE \"{}\"\n", kReshapeMaterial)});
  BigEye->PushMetadata(PathMetadata{kReshapeMaterial});
  std::ignore = BigEye->CreateResource();
  for (const Uniform& uniform : kUniforms) {
    const Slot slot = uniformSlot(host, uniform.name);
    if (uniform.start) BigEye->SetParameter(slot, *uniform.start);
  }
  BigEye->SetParameter(uniformSlot(host, "UNIFORM_GRID"), Vec2(kColumns, kRows));
  UNIFORM_RATIOASPECT = uniformSlot(host, "UNIFORM_RATIOASPECT");
  UNIFORM_FACESNUM = uniformSlot(host, "UNIFORM_FACESNUM");
  UNIFORM_FACES_BOX = uniformSlot(host, "UNIFORM_FACES_BOX");
  Resizeview(size);
  return Queue;
}

void pfacelifting::Resizeview(Vec2 size) {
  BigEye->SetParameter(UNIFORM_RATIOASPECT, size.y / size.x);
}

void pfacelifting::Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
                           RenderTargetEntity& Output) {
  const ScopedWrap clamped(*Scene.GetAttachment(), WrapS, WrapT);
  startPass(*BigEye, Output);
  BigEye->SetParameter(ShaderEntity::TEXTURE_DIFFUSE, Scene.GetAttachment());
  int row = 0;
  for (const Rows faces : rowsOfFaces()) {
    drawRows(pipeline, BigEye->passes().front(), {row, faces.first});
    drawRows(pipeline, BigEye->passes().back(), faces);
    row = faces.end;
  }
  drawRows(pipeline, BigEye->passes().front(), {row, kRows});
}

// The material reads as many boxes as the face count says, a missing one as zeros. Only a vertex strictly
// inside a box moves pixels. It lies within half a row of the box, where the box's edges snap the rows, and
// its cells reach one row further.
std::vector<pfacelifting::Rows> pfacelifting::rowsOfFaces() const {
  const auto numbers = [&](Slot slot) {
    const Parameter* value = BigEye->GetParameter(slot);
    return value ? numbersOf(*value) : std::span<const float>();
  };
  const std::span<const float> count = numbers(UNIFORM_FACESNUM);
  const std::span<const float> boxes = numbers(UNIFORM_FACES_BOX);
  std::vector<Rows> rows;
  for (int face = 0; !count.empty() && face < kMostFaces && static_cast<float>(face) < count[0]; ++face) {
    // A box is (min x, max x, min y, max y).
    const auto edge = [&](std::size_t side) {
      const std::size_t at = static_cast<std::size_t>(face) * 4 + side;
      return at < boxes.size() ? boxes[at] : 0.0F;
    };
    const float bottom = edge(2), top = edge(3);
    if (!std::isfinite(bottom) || !std::isfinite(top)) return {{0, kRows}};
    const auto rowAt = [](float y) { return std::clamp((y + 1.0F) * kRows / 2.0F, 0.0F, float{kRows}); };
    rows.push_back({std::max(static_cast<int>(std::floor(rowAt(bottom))) - 1, 0),
                    std::min(static_cast<int>(std::ceil(rowAt(top))) + 1, kRows)});
  }
  std::ranges::sort(rows, {}, &Rows::first);
  std::vector<Rows> apart;
  for (const Rows each : rows) {
    if (each.end <= each.first) continue;
    if (!apart.empty() && each.first <= apart.back().end) {
      apart.back().end = std::max(apart.back().end, each.end);
    } else {
      apart.push_back(each);
    }
  }
  return apart;
}

void pfacelifting::drawRows(Pipeline& pipeline, const MaterialEntity& pass, Rows rows) {
  if (rows.end <= rows.first) return;
  const IndexRange part{rows.first * kIndicesPerRow,
                        static_cast<std::size_t>(rows.end - rows.first) * kIndicesPerRow};
  pipeline.draw({BigEye.get(), &pass, &pass.material->under(LightType::LT_AMBIENT), Mat4(1.0F), false, part});
}

}  // namespace kelsa
