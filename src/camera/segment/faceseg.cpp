/*
 * Segmenters are held by code in one ordered map, and each operation is passed on to one or all of
 * them. Registration comes first; then, frame by frame, Initialize prepares what is switched on
 * and Update hands the frame to what is ready. Results are computed later, when a getter or
 * RunSegment asks for them.
 */
#include "camera/segment/faceseg.h"

#include <fmt/core.h>

#include "camera/segment/wrappers.h"
#include "framework/context.h"

namespace kelsa {

void faceseg::RegisterAllSeg(KeyPointSource& faces) {
  using enum defined::faceSegType;
  using enum defined::detectType;
  // The wrapper keeps its concrete type here because Segmenter has no SetType; once it is in the
  // map, its type can no longer be set.
  const auto add = [this](SegCode type, auto wrapper) {
    wrapper->SetType(type);
    RegisterSeg(type, std::move(wrapper));
  };
  add(CNNSEG_FULL, std::make_shared<facecnnseg>(context_));
  add(CNNSEG_FULL_HAIR, std::make_shared<haircnnseg>(context_, faces));
  for (const auto type : {IrisDetection, HandRecognition, HandClassify}) {
    add(type, std::make_shared<facecnndetect>(context_, faces));
  }
}

void faceseg::RegisterSeg(SegCode type, std::shared_ptr<Segmenter> obj) {
  if (obj) objects_[type.value] = std::move(obj);
}

void faceseg::Initialize(int w, int h) {
  for (const auto& [code, object] : objects_) {
    if (object->GetSegmentMark() && !object->IsInitialize()) object->Initialize(w, h);
  }
}

void faceseg::Update(const engine::TextureStreamPtr& ts, double def) {
  for (const auto& [code, object] : objects_) {
    if (object->GetSegmentMark() && object->IsInitialize()) object->Update(ts, def);
  }
}

void faceseg::RunSegment() {
  for (const auto& [code, object] : objects_) {
    if (object->GetSegmentMark() && object->IsInitialize()) object->RunSeg();
  }
}

void faceseg::OnResizeView(int w, int h) {
  // Objects that are switched off are told as well. Otherwise one that was initialised earlier
  // would still count as ready for the old size when it is switched on again.
  for (const auto& [code, object] : objects_) object->OnResizeView(w, h);
}

bool faceseg::GetSegmentMark() const {
  return std::ranges::any_of(objects_, [](const auto& entry) { return entry.second->GetSegmentMark(); });
}

void faceseg::SetSegMark(SegCode type, bool mark) {
  if (Segmenter* object = findOrComplain(type, "SetSegMark")) object->SetCnnSegMark(mark);
}

void faceseg::RegisterSegJudgeFunc(SegCode type, std::weak_ptr<void> obj, std::weak_ptr<SegJudge> func) {
  if (Segmenter* object = findOrComplain(type, "RegisterSegJudgeFunc")) {
    object->RegisterCnnSegJudgeFunc(std::move(obj), std::move(func));
  }
}

// An unknown code is answered without a log line, by a mask whose texture is null.
SegMask faceseg::GetSegTexture(SegCode type) {
  Segmenter* object = find(type);
  return object ? object->GetSegTexture() : SegMask{};
}

SegMask faceseg::GetSegTextureAndBox(SegCode type) {
  Segmenter* object = find(type);
  return object ? object->GetSegTextureAndBox() : SegMask{};
}

const std::vector<Vec2>* faceseg::GetSegKeypointArray(SegCode type) {
  Segmenter* object = find(type);
  return object ? object->GetSegKeypointArray() : nullptr;
}

// The map keeps ownership. The pointer holds until RegisterSeg replaces the object under that
// code, so it should not be stored.
Segmenter* faceseg::find(SegCode type) const {
  const auto found = objects_.find(type.value);
  return found == objects_.end() ? nullptr : found->second.get();
}

Segmenter* faceseg::findOrComplain(SegCode type, std::string_view operation) const {
  Segmenter* object = find(type);
  if (!object) context_.log.ERROR(fmt::format("[{}] Seg No Found for {}", operation, type.value));
  return object;
}

}  // namespace kelsa
