#include "effects/face/pfacelifting.h"

#include "effects/face/face_reshaper.h"
#include "effects/pass.h"
#include "framework/nodes/node_utility.h"

namespace kelsa {
namespace {

using namespace engine;
using Points = std::vector<Vec2>;

// The material knows these too, to keep a cell's distance from the edge of a face's box.
constexpr int kColumns = 128;
constexpr int kRows = 72;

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
  for (const Uniform& uniform : kUniforms) {
    const Slot slot = uniformSlot(host, uniform.name);
    if (uniform.start) BigEye->SetParameter(slot, *uniform.start);
  }
  UNIFORM_RATIOASPECT = uniformSlot(host, "UNIFORM_RATIOASPECT");
  Resizeview(size);
  return Queue;
}

void pfacelifting::Resizeview(Vec2 size) {
  BigEye->SetParameter(UNIFORM_RATIOASPECT, size.y / size.x);
}

void pfacelifting::Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
                           RenderTargetEntity& Output) {
  const ScopedWrap clamped(*Scene.GetAttachment(), WrapS, WrapT);
  drawPass(pipeline, *BigEye, Scene, Output);
}

}  // namespace kelsa
