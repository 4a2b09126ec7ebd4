#include "camera/detect/body_replay_detector.h"

#include "camera/detect/body_points.h"
#include "camera/detect/key_point_overlay.h"
#include "camera/detect/number_reader.h"
#include "camera/entry_of.h"

namespace kelsa {

void windowsvideodetect_body::start(const std::string& imagedoc, const std::string& imagefile,
                                    const std::string& pointfile) {
  services_.queue.Before(play(imagedoc, imagefile, /*keep_pixels=*/false));
  paserservice_.emplace(context_.core, paserservice_body{context_.core});
  createDebugPoints(pointrender_.emplace(context_),
                    paserservice_->call(&paserservice_body::GetKeyPointCount));
  services_.queue.Before(*pointrender_);
  lines_.clear();
  frameindex_ = 0;
  on_line_ = entryOf(context_).RegisterCallback<std::vector<double>>([this](std::vector<double> values) {
    lines_.push_back(std::move(values));
    return true;
  });
  path_ = annotationPath(imagedoc, pointfile);
  paserservice_->send(&paserservice_body::PaserFile, on_line_.reply, kAnnotationSize, path_);
}

bool windowsvideodetect_body::Update(double def) {
  if (!advance(def)) return false;
  if (const std::vector<double>* values = GetBodyPoints()) showPose(*values);
  runNewframeCallbacks();
  return true;
}

void windowsvideodetect_body::showPose(std::span<const double> values) {
  std::vector<Vec2> points(countBodyPoints(context_.log, fmt::format("{}:{}", path_, *frameindex_), values));
  NumberReader reader(values);
  for (Vec2& point : points) point = toRelative(reader.point(), kAnnotationSize).vec();
  if (!points.empty()) pointrender_->Update(points);
}

}  // namespace kelsa
