#include "effects/face/pfacelifting.h"

#include <algorithm>
#include <cmath>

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

constexpr std::size_t kIndicesPerCell = 6;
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
  grid_ = std::move(indices);
  BigEye = host.CreateRenderObject(
      kReshapeMaterial, {RenderMode::RM_TRIANGLES, std::move(vertices), {}, MemoryUse::MU_DYNAMIC});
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
  // Where no face reaches, the grid shows the scene as it is, and the material overwrites what it draws.
  Output.copyFrom(Scene);
  if (!chooseCells()) return;
  const ScopedWrap clamped(*Scene.GetAttachment(), WrapS, WrapT);
  BigEye->SetParameter(ShaderEntity::TEXTURE_DIFFUSE, Scene.GetAttachment());
  BigEye->Draw(pipeline);
}

// The material reads as many boxes as the face count says, a missing one as zeros. Only a vertex inside a box
// moves pixels: across, once it has been merged, which moves it fewer than `merged` columns; up and down,
// within half a row, where the box's edges snap the rows. Its cells reach one row or column further.
std::vector<pfacelifting::Cells> pfacelifting::cellsOfFaces() const {
  const auto numbers = [&](Slot slot) {
    const Parameter* value = BigEye->GetParameter(slot);
    return value ? numbersOf(*value) : std::span<const float>();
  };
  const std::span<const float> count = numbers(UNIFORM_FACESNUM);
  const std::span<const float> boxes = numbers(UNIFORM_FACES_BOX);
  const std::span<const float> aspect = numbers(UNIFORM_RATIOASPECT);
  const Cells all{{0, 0}, {kColumns, kRows}};
  // The material merges floor(aspect * columns / rows) columns, at least 1.
  const float merging = aspect.empty() ? 1.0F : std::ceil(aspect[0] * kColumns / kRows);
  if (!std::isfinite(merging)) return {all};
  const int merged = static_cast<int>(std::clamp(merging, 1.0F, float{kColumns}));
  std::vector<Cells> cells;
  for (int face = 0; !count.empty() && face < kMostFaces && static_cast<float>(face) < count[0]; ++face) {
    // A box is (min x, max x, min y, max y).
    const auto edge = [&](std::size_t side) {
      const std::size_t at = static_cast<std::size_t>(face) * 4 + side;
      return at < boxes.size() ? boxes[at] : 0.0F;
    };
    const Vec4 box(edge(0), edge(1), edge(2), edge(3));
    if (glm::any(glm::isnan(box)) || glm::any(glm::isinf(box))) return {all};
    const Vec2 low(box.x, box.z), high(box.y, box.w);
    const Vec2 grid(kColumns, kRows);
    const auto cellAt = [&](Vec2 point) { return glm::clamp((point + 1.0F) * grid / 2.0F, Vec2(0), grid); };
    const IVec2 first = IVec2(glm::floor(cellAt(low))) - IVec2(1, 1);
    const IVec2 end = IVec2(glm::ceil(cellAt(high))) + IVec2(merged, 1);
    cells.push_back({glm::max(first, 0), glm::min(end, all.end)});
  }
  return cells;
}

bool pfacelifting::chooseCells() {
  Mesh* mesh = BigEye->mesh();
  if (!mesh) return false;
  std::vector<bool> chosen(grid_.size() / kIndicesPerCell);
  for (const Cells each : cellsOfFaces()) {
    for (int row = each.first.y; row < each.end.y; ++row) {
      for (int column = each.first.x; column < each.end.x; ++column) chosen[row * kColumns + column] = true;
    }
  }
  IndicesStream& indices = mesh->editIndices();
  indices.clear();
  for (std::size_t cell = 0; cell < chosen.size(); ++cell) {
    const auto from = grid_.begin() + static_cast<std::ptrdiff_t>(cell * kIndicesPerCell);
    if (chosen[cell]) indices.insert(indices.end(), from, from + kIndicesPerCell);
  }
  return !indices.empty();
}

}  // namespace kelsa
