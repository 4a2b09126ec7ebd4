#pragma once

#include <sstream>

#include "camera/detect/basedetect.h"
#include "framework/context.h"

namespace kelsa::test {

/// A detector that reports what the test puts into its fields, and draws nothing.
class GivenFaces : public basedetect {
 public:
  explicit GivenFaces(Context& context) : basedetect(context) {}

  bool Update(double /*def*/ = 0) override { return runNewframeCallbacks(), true; }
  Faces* GetFaces() override { return faces ? &*faces : nullptr; }
  const PersonActions* GetActions() const override { return nullptr; }
  FrameTextures GetVideoTexture() const override { return {video}; }
  std::optional<IVec2> GetVideoSize() const override { return std::nullopt; }
  void SetShow(bool /*isShow*/) override {}

  std::optional<Faces> faces;
  engine::TexturePtr video;

 private:
  void start(const std::string&, const std::string&, const std::string&) override {}
};

/// The drawn face of the replayed sequence, put anywhere on a screen.
class SyntheticFace {
 public:
  /// `center` lies between the eyes and `unit` is the distance between them, in pixels; `roll` is in degrees.
  SyntheticFace(const engine::FileSystem& files, Vec2 center, float unit, float roll = 0)
      : center_(center), across_(unit * Vec2(std::cos(glm::radians(roll)), -std::sin(glm::radians(roll)))) {
    std::istringstream line(files.ReadFile("comm:documents/noise/point.txt").value());
    line.ignore(1);
    for (Vec2& point : drawn_) line >> point.x >> point.y;
  }

  /// Where a key point is, in pixels.
  [[nodiscard]] Vec2 operator[](int id) const {
    const Vec2 own = (drawn_[id] - (drawn_[74] + drawn_[77]) / 2.0F) / glm::distance(drawn_[74], drawn_[77]);
    return center_ + toScreen({own.x, -own.y});
  }

  /// A step in the face's own frame, which has y up and the eyes one unit apart, in pixels; and back.
  [[nodiscard]] Vec2 toScreen(Vec2 step) const { return axes() * step; }
  [[nodiscard]] Vec2 fromScreen(Vec2 pixels) const { return glm::inverse(axes()) * pixels; }

  [[nodiscard]] faceinfo record(IVec2 screen, double yaw = 0) const {
    faceinfo face(screen);
    for (int id = 0; id < std::ssize(drawn_); ++id) face.PushKeypoint((*this)[id].x, (*this)[id].y);
    face.PushRotation(0, 0, yaw);
    return face;
  }

 private:
  [[nodiscard]] glm::mat2 axes() const { return {across_, Vec2(across_.y, -across_.x)}; }

  Vec2 center_;
  Vec2 across_;
  std::array<Vec2, 106> drawn_{};
};

}  // namespace kelsa::test
