#pragma once

#include <functional>
#include <memory>
#include <string>

#include "camera/detect/actioninfo.h"
#include "camera/detect/faceinfo.h"
#include "camera/segment/key_point_source.h"
#include "camera/sequence/frame_textures.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa {

class Context;

/// A video detector: it puts the camera's picture on the render queue and says what each frame shows.
///
/// Initialise the render queue, then the detector; then call Update once a frame. What the getters point to
/// serves until the next Update, so copy a record to keep it. An operation that means nothing to a detector
/// does nothing, or gives nothing.
class basedetect : public KeyPointSource {
 public:
  using NewframeCallback = std::shared_ptr<std::function<void()>>;

  basedetect(const basedetect&) = delete;
  basedetect& operator=(const basedetect&) = delete;

  /// For the detectors that replay: an image folder, a frame pattern and an annotation file in that folder.
  /// It forgets the callbacks added before.
  void Initialize(const std::string& imagedoc = {}, const std::string& imagefile = {},
                  const std::string& pointfile = {});

  /// `def` is the time since the last call in seconds. False when no new frame came.
  virtual bool Update(double def) = 0;

  /// Null, which is not the same as no faces, while the detector knows nothing of the frame.
  [[nodiscard]] virtual Faces* GetFaces() = 0;
  [[nodiscard]] virtual const PersonActions* GetActions() const = 0;
  /// The first action with that code, or null.
  [[nodiscard]] const actioninfo* isAction(defined::triggerType code) const;
  /// In pixels as x, y, x, y…
  [[nodiscard]] virtual const std::vector<double>* GetBodyPoints() const { return &bodypoints_; }
  [[nodiscard]] std::vector<Vec2> GetPixelFacekeypointArray() override;
  /// Overwrites the first relative key points of a face, counted from 1.
  void UpdateKeypoints(int idx, std::span<const RelativePoint> points);

  [[nodiscard]] virtual FrameTextures GetVideoTexture() const = 0;
  [[nodiscard]] virtual std::optional<IVec2> GetVideoSize() const = 0;
  [[nodiscard]] virtual engine::TextureStreamPtr GetVideoFrame() const { return nullptr; }
  /// Hands over the host's camera texture, which the host keeps.
  virtual void SetTexture(std::optional<IVec2> /*size*/, std::optional<unsigned> /*texid*/) {}

  /// Switches on the recognition of what an effect reacts to.
  virtual void ActiveActions(const std::vector<defined::triggerType>& actions);
  /// Switches hand classification off again, when an effect is released.
  virtual void resetDetectFlag() {}
  [[nodiscard]] virtual bool NeedHandDetect() const { return false; }
  virtual void SetCnnSegMark(bool /*mark*/) {}

  /// It runs at the end of each Update that brought a frame, for as long as the caller keeps it.
  virtual void AddNewframeCallback(const NewframeCallback& func);
  virtual void RemoveNewframeCallback(const NewframeCallback& func);

  /// Shows or hides the picture.
  virtual void SetShow(bool isShow) = 0;
  /// Shows or hides the green key points, from the next frame on.
  virtual void SetDebugPointShow(bool /*isShow*/) {}
  void ShowKeypoint(bool /*isshow*/) {}

 protected:
  explicit basedetect(Context& context) : context_(context) {}

  virtual void start(const std::string& imagedoc, const std::string& imagefile,
                     const std::string& pointfile) = 0;
  void runNewframeCallbacks();
  /// Warns when it cannot.
  [[nodiscard]] bool hostTakesActions() const;

  Context& context_;
  std::vector<double> bodypoints_;

 private:
  std::vector<NewframeCallback::weak_type> callbacks_;
};

}  // namespace kelsa
