#pragma once

#include <map>

#include "camera/segment/key_point_source.h"
#include "camera/segment/segmenter.h"

namespace kelsa {

class Context;

/// The segmentation registry. The detector hands it every frame; effects switch single codes on and fetch
/// their results. It starts empty. Segmenter explains the operations.
class faceseg {
 public:
  explicit faceseg(Context& context) : context_(context) {}

  /// Upper body, hair, iris, hand recognition and hand classification, all switched off. `faces` is the
  /// video detector, which must live for as long as results are fetched.
  void RegisterAllSeg(KeyPointSource& faces);
  /// Replaces what the code held. Null changes nothing.
  void RegisterSeg(SegCode type, std::shared_ptr<Segmenter> obj);
  /// Does nothing: registrations last for the run.
  void UnRegisterSeg(SegCode /*type*/, const std::shared_ptr<Segmenter>& /*obj*/) {}

  /// Comes before Update in every frame, so that whatever was switched on, failed or resized starts now.
  void Initialize(int w, int h);
  void Update(const engine::TextureStreamPtr& ts, double def);
  void RunSegment();
  void OnResizeView(int w, int h);

  /// Whether anything is switched on.
  [[nodiscard]] bool GetSegmentMark() const;
  /// These two log an error for a code that holds nothing.
  void SetSegMark(SegCode type, bool mark);
  void RegisterSegJudgeFunc(SegCode type, std::weak_ptr<void> obj, std::weak_ptr<SegJudge> func);

  [[nodiscard]] SegMask GetSegTexture(SegCode type);
  [[nodiscard]] SegMask GetSegTextureAndBox(SegCode type);
  [[nodiscard]] const std::vector<Vec2>* GetSegKeypointArray(SegCode type);

 private:
  [[nodiscard]] Segmenter* find(SegCode type) const;
  [[nodiscard]] Segmenter* findOrComplain(SegCode type, std::string_view operation) const;

  Context& context_;
  std::map<int, std::shared_ptr<Segmenter>> objects_;
};

}  // namespace kelsa
