#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "host/vision_modules.h"

namespace kelsa::engine {
struct TextureStream;
}

// All of these are called on the script thread. Positions are pixels from the frame's top-left corner.
namespace kelsa::host {

/// An image in memory. Null stands for none.
using Frame = std::shared_ptr<const engine::TextureStream>;

inline constexpr int kFaceKeyPoints = 106;
inline constexpr int kBodyKeyPoints = 14;

/// What a device's host has found in its camera frame. The getters are called once a frame, in this order.
class CameraAI {
 public:
  virtual ~CameraAI() = default;

  /// 215 numbers a face: the key points as x, y, then pitch, roll and yaw in degrees.
  virtual std::vector<double> GetRawarray() = 0;
  /// The first 28 numbers are the body points as x, y. Empty without a body.
  virtual std::vector<double> GetKeyPoints() = 0;
  /// The frame as I420.
  virtual Frame Next420PFrame() = 0;
  /// Person after person: a count, then that many times code, centre x, centre y, left, top, right, bottom.
  virtual std::vector<double> GetMotionResult() = 0;

  /// Older hosts cannot be told what to look for.
  [[nodiscard]] virtual bool hasActiveActions() const { return true; }
  /// Switches the detection of these trigger types on.
  virtual void ActiveActions(std::span<const int> trigger_types) = 0;
};

/// A desktop camera. It never makes its caller wait for a frame, except in Open.
class CameraCapture {
 public:
  virtual ~CameraCapture() = default;

  /// The resolution is a wish. True once the camera has given its first frame.
  virtual bool Open(IVec2 resolution, int device) = 0;
  /// Moves on to the latest frame; false when none has come since the last call.
  virtual bool nextFrame() = 0;
  /// In RGB or RGBA. Never null while the camera is open.
  [[nodiscard]] virtual Frame frame() const = 0;
};

/// The desktop's face-landmark detector. Faces count from 1.
class DovaShell {
 public:
  virtual ~DovaShell() = default;

  virtual void SetMaxDetectFaces(int count) = 0;
  /// Without it GetAction stays empty.
  virtual void SetEnableDynamicExpression(bool enable) = 0;

  /// No frame has no faces.
  virtual void Update(const Frame& frame) = 0;
  [[nodiscard]] virtual int GetFaceCount() const = 0;
  [[nodiscard]] virtual std::array<Vec2, kFaceKeyPoints> GetLandmark(int face) const = 0;
  /// Pitch, roll and yaw in degrees.
  [[nodiscard]] virtual Vec3 GetAngular(int face) const = 0;
  /// Left, top, right and bottom.
  [[nodiscard]] virtual Vec4 GetRect(int face) const = 0;
  /// Trigger types.
  [[nodiscard]] virtual std::vector<int> GetAction(int face) const = 0;
};

/// Separates a person's upper body from the background.
class SegmentationShell {
 public:
  virtual ~SegmentationShell() = default;

  /// Not every shell has types.
  virtual void SetType(int /*code*/) {}
  /// 0 for success.
  virtual int Init(int width, int height, const std::string& model_path) = 0;
  /// An image that holds `value` throughout.
  virtual Frame GetConstTexStream(int width, int height, int value) = 0;
  virtual void SetSpeedId(int id) = 0;
  virtual void SetThreshold(double threshold) = 0;
  /// The mask, or null.
  virtual Frame Run(const Frame& frame) = 0;
};

/// One kind of detection or segmentation that starts from the faces' key points.
class MachinelearningService {
 public:
  virtual ~MachinelearningService() = default;

  /// Not every service has types.
  virtual void SetType(int /*code*/) {}
  /// Called on the desktop only.
  virtual void SetModelAndParamsWin(int code, const std::string& model_folder) = 0;
  /// 0 for success.
  virtual int Init(int width, int height) = 0;

  /// By type:
  /// - points: the points;
  /// - hand classification: (hand count, unused), then per hand (id, code), (left, top), (width, height),
  /// centre;
  /// - hair: per box its top-left corner and its size, in pixels of the mask.
  virtual std::optional<std::vector<Vec2>> Run(std::span<const Vec2> key_points, const Frame& frame) = 0;
  /// The hair mask of the last Run, or null.
  virtual Frame GetMask(const Frame& frame) = 0;
};

}  // namespace kelsa::host
