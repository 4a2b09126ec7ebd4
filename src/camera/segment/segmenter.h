#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "camera/defined.h"
#include "engine/gfx/parameters.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa {

/// A key of the segmentation registry. The segmentation and the detection types share its range.
struct SegCode {
  SegCode(int code) : value(code) {}
  SegCode(defined::faceSegType type) : value(static_cast<int>(type)) {}
  SegCode(defined::detectType type) : value(static_cast<int>(type)) {}

  int value;
};

struct SegMask {
  /// Null when there is no result. It stays the same object until the next initialisation, so bind it once.
  engine::TexturePtr texture;
  /// Hair only, in relative coordinates, `min` being the bottom-left corner; absent after a run that failed.
  std::optional<std::vector<Rect>> boxes;
};

/// Asked with its owner whether a run is wanted.
using SegJudge = std::function<bool(void* owner)>;

/// What the segmentation registry drives. A getter of another kind than the object's gives nothing.
class Segmenter {
 public:
  virtual ~Segmenter() = default;

  /// Switches it on or off. An object that is off computes nothing and gives nothing.
  virtual void SetCnnSegMark(bool mark) = 0;
  [[nodiscard]] virtual bool GetSegmentMark() const = 0;

  virtual void Initialize(int w, int h) = 0;
  [[nodiscard]] virtual bool IsInitialize() const = 0;
  virtual void OnResizeView(int w, int h) = 0;

  /// Only takes the frame, which may be null: the work is done when a result is fetched.
  virtual void Update(engine::TextureStreamPtr ts, double def) = 0;
  /// Does the work at once if a judge wants it.
  virtual void RunSeg() = 0;
  /// The judge is asked for as long as both it and its owner live.
  virtual void RegisterCnnSegJudgeFunc(std::weak_ptr<void> obj, std::weak_ptr<SegJudge> func) = 0;

  virtual SegMask GetSegTexture() { return {}; }
  virtual SegMask GetSegTextureAndBox() { return {}; }
  /// Serves until the next fetch. Relative points, but for the hands, which come as the service gave them.
  virtual const std::vector<Vec2>* GetSegKeypointArray() { return nullptr; }
};

}  // namespace kelsa
