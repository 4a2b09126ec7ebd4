#include "desktop/vision/capture.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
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

// By its first bytes, since a video may be far too large to read whole.
bool isPngOrJpeg(const std::filesystem::path& file) {
  std::string start(4, '\0');
  std::ifstream(file, std::ios::binary).read(start.data(), std::ssize(start));
  return start == "\x89PNG" || start.starts_with("\xFF\xD8\xFF");
}

class FileCapture : public host::CameraCapture {
 public:
  FileCapture(const engine::Core& core, std::string path) : core_(core), path_(std::move(path)) {}

  bool Open(IVec2 /*resolution*/, int /*device*/) override {
    current_ = firstFrame();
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
  // Null with an error line.
  host::Frame firstFrame() {
    // OpenCV would take other names for network addresses or pipelines.
    if (core_.files.isFileExist(path_)) {
      file_ = std::filesystem::absolute(*core_.files.PathAssembly(path_));
      if (isPngOrJpeg(file_)) return readStill();
      if (host::Frame first = rewind()) return first;
    }
    core_.log.ERROR(path_ + ": not a readable picture or video");
    return nullptr;
  }

  [[nodiscard]] host::Frame readStill() const {
    try {
      return std::make_shared<TextureStream>(engine::readImage(core_.files, path_));
    } catch (const engine::ResourceError& error) {
      core_.log.ERROR(error.what());
      return nullptr;
    }
  }

  // Opened again, since not every format can seek.
  host::Frame rewind() {
    if (!video_.open(file_.string(), cv::CAP_FFMPEG)) return nullptr;
    // FFmpeg would play a text file as the picture of a terminal.
    const bool is_text = video_.get(cv::CAP_PROP_FOURCC) == cv::VideoWriter::fourcc('a', 'n', 's', 'i');
    return is_text ? nullptr : readFrame(video_);
  }

  const engine::Core& core_;
  std::string path_;
  std::filesystem::path file_;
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

void silenceVideoLibraries() {
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  setenv("OPENCV_FFMPEG_LOGLEVEL", "-8", /*replace=*/0);  // FFmpeg's "quiet"; OpenCV has no call for it.
}

std::unique_ptr<host::CameraCapture> makeCapture(const engine::Core& core, const std::string& source) {
  const std::optional<int> device = deviceNumber(source);
  if (device || source.empty()) return std::make_unique<DeviceCapture>(device);
  return std::make_unique<FileCapture>(core, source);
}

}  // namespace kelsa::desktop
