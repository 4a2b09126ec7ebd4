#include "desktop/vision/capture.h"

#include <charconv>
#include <mutex>
#include <thread>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/core/resource_error.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa::desktop {
namespace {

using engine::TextureStream;

// Null at the end, and for a frame that no texture could hold.
host::Frame readFrame(cv::VideoCapture& video) {
  cv::Mat bgr;
  if (!video.read(bgr) || bgr.type() != CV_8UC3 || std::max(bgr.cols, bgr.rows) > engine::kMaxTextureSide)
    return nullptr;
  auto frame = std::make_shared<TextureStream>(IVec2(bgr.cols, bgr.rows), engine::PixelFormat::R8G8B8A8);
  cv::cvtColor(bgr, cv::Mat(bgr.size(), CV_8UC4, frame->bytes.data()), cv::COLOR_BGR2RGBA);
  return frame;
}

// Reading a device waits for its next frame, so a thread does that.
class DeviceCapture : public host::CameraCapture {
 public:
  explicit DeviceCapture(std::optional<int> device) : device_(device) {}

  bool Open(IVec2 resolution, int device) override {
    reader_ = {};
    if (!video_.open(device_.value_or(device), cv::CAP_V4L2)) return false;
    video_.set(cv::CAP_PROP_FRAME_WIDTH, resolution.x);
    video_.set(cv::CAP_PROP_FRAME_HEIGHT, resolution.y);
    latest_ = current_ = readFrame(video_);
    if (current_) reader_ = std::jthread([this](const std::stop_token& stop) { read(stop); });
    return current_ != nullptr;
  }

  bool nextFrame() override {
    const std::scoped_lock lock(mutex_);
    if (!latest_) return false;
    current_ = std::move(latest_);
    return true;
  }

  [[nodiscard]] host::Frame frame() const override { return current_; }

 private:
  void read(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      host::Frame frame = readFrame(video_);
      if (!frame) return;  // Unplugged: the last picture stays.
      const std::scoped_lock lock(mutex_);
      latest_ = std::move(frame);
    }
  }

  std::optional<int> device_;
  cv::VideoCapture video_;
  host::Frame current_;
  std::mutex mutex_;
  host::Frame latest_;
  std::jthread reader_;  // Last, so that it ends first.
};

class FileCapture : public host::CameraCapture {
 public:
  FileCapture(const engine::Core& core, std::string path) : core_(core), path_(std::move(path)) {}

  bool Open(IVec2 /*resolution*/, int /*device*/) override {
    // OpenCV would take other names for network addresses or pipelines.
    if (core_.files.isFileExist(path_)) {
      current_ = readStill();
      if (!current_) current_ = rewind();
    }
    if (!current_) core_.log.ERROR(path_ + ": not a readable picture or video");
    const double fps = video_.get(cv::CAP_PROP_FPS);
    period_ = 1 / (fps >= 1 && fps <= 1000 ? fps : 30);
    due_.reset();
    return current_ != nullptr;
  }

  bool nextFrame() override {
    constexpr double kRounding = 1e-6;
    const double now = core_.clock.now();
    if (!current_ || (due_ && now + kRounding < *due_)) return false;
    if (due_ && video_.isOpened()) {
      host::Frame next = readFrame(video_);
      if (!next) next = rewind();
      if (next) current_ = std::move(next);
    }
    // A caller that falls behind slows the video down, and is not owed a burst of frames afterwards.
    due_ = std::max(due_.value_or(now) + period_, now);
    return true;
  }

  [[nodiscard]] host::Frame frame() const override { return current_; }

 private:
  [[nodiscard]] host::Frame readStill() const {
    try {
      return std::make_shared<TextureStream>(engine::readImage(core_.files, path_));
    } catch (const engine::ResourceError&) {
      return nullptr;
    }
  }

  // Opened again, since not every format can seek.
  host::Frame rewind() {
    const auto file = std::filesystem::absolute(*core_.files.PathAssembly(path_));
    return video_.open(file.string(), cv::CAP_FFMPEG) ? readFrame(video_) : nullptr;
  }

  const engine::Core& core_;
  std::string path_;
  cv::VideoCapture video_;
  host::Frame current_;
  double period_ = 0;
  std::optional<double> due_;
};

std::optional<int> deviceNumber(std::string_view source) {
  constexpr std::string_view kDevices = "/dev/video";
  if (source.starts_with(kDevices)) source.remove_prefix(kDevices.size());
  int number = 0;
  const auto [end, error] = std::from_chars(source.begin(), source.end(), number);
  return error == std::errc() && end == source.end() ? std::optional(number) : std::nullopt;
}

}  // namespace

std::unique_ptr<host::CameraCapture> makeCapture(const engine::Core& core, const std::string& source) {
  // Failures are reported through our own log.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  const std::optional<int> device = deviceNumber(source);
  if (device || source.empty()) return std::make_unique<DeviceCapture>(device);
  return std::make_unique<FileCapture>(core, source);
}

}  // namespace kelsa::desktop
