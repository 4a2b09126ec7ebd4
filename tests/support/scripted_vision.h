/*
 * Plays the camera AI itself and hands out factories for the capture, the landmark detector, the
 * segmentation shells and the service. What a factory builds keeps a reference to this object and
 * reads its fields at the time of a call, so a test can change an answer between two calls. In the
 * other direction, the components write what they were given into the same fields. The object must
 * therefore outlive them and must not move once modules() has been called.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/gfx/texture_stream.h"
#include "host/vision.h"

namespace kelsa::test {

/// A host's camera and image analysis that answer what the test puts into the fields.
class ScriptedVision : public host::CameraAI {
 public:
  struct Face {
    Vec2 point{};  ///< All its key points lie here.
    Vec3 angles{};
    Vec4 rect{};
    std::vector<int> codes;
  };

  // The two shells differ just in the word that they put into `setup` when they are built, which
  // shows a test which of them was chosen.
  [[nodiscard]] host::VisionModules modules() {
    return {this,
            factory<Capture>(),
            factory<Landmarks>(),
            factory<Shell>("desktop"),
            factory<Shell>("device"),
            factory<Service>()};
  }

  std::vector<double> GetRawarray() override { return raw; }
  std::vector<double> GetKeyPoints() override { return body; }
  host::Frame Next420PFrame() override { return frame; }
  std::vector<double> GetMotionResult() override { return motion; }
  [[nodiscard]] bool hasActiveActions() const override { return takes_actions; }
  void ActiveActions(std::span<const int> types) override {
    activated.emplace_back(types.begin(), types.end());
  }

  // The camera AI.
  std::vector<double> raw, body, motion;
  // The answer of hasActiveActions(); ActiveActions() records its types whatever this says.
  bool takes_actions = true;
  std::vector<std::vector<int>> activated;

  // The capture, which opens when there is a frame, and the landmark detector.
  host::Frame frame;
  // Good for one nextFrame(), which resets it; a test sets it again for each further frame.
  bool frame_is_new = false;
  // Counts refused attempts too.
  int opens = 0;
  std::vector<Face> faces;
  host::Frame analysed;  ///< What any component was last run on.

  // The segmentation shells and the machine-learning service.
  int init_status = 0;
  // Given by a shell's Run and by the service's GetMask.
  host::Frame mask;
  std::optional<std::vector<Vec2>> result;
  std::vector<Vec2> given_key_points;
  std::vector<std::string> setup;  ///< The calls before the first run.
  int runs = 0;

 private:
  template <class T>
  std::function<std::unique_ptr<T>()> factory(auto... arguments) {
    // Copies the extra arguments but captures this object by pointer; each call builds a new
    // component.
    return [=, this] { return std::make_unique<T>(*this, arguments...); };
  }

  struct Capture : host::CameraCapture {
    explicit Capture(ScriptedVision& script) : script(script) {}
    // The comma operator counts the attempt before the result is decided by whether `frame` is
    // set.
    bool Open(IVec2, int) override { return ++script.opens, script.frame != nullptr; }
    bool nextFrame() override { return std::exchange(script.frame_is_new, false); }
    host::Frame frame() const override { return script.frame; }
    ScriptedVision& script;
  };

  struct Landmarks : host::DovaShell {
    explicit Landmarks(ScriptedVision& script) : script(script) {}
    void SetMaxDetectFaces(int count) override { limit = count; }
    void SetEnableDynamicExpression(bool enable) override { dynamic = enable; }
    void Update(const host::Frame& frame) override { script.analysed = frame; }
    // The limit starts at 0, so no face is reported before SetMaxDetectFaces. With three faces and
    // a limit of 2 the count is 2.
    int GetFaceCount() const override { return std::min<int>(limit, script.faces.size()); }
    std::array<Vec2, host::kFaceKeyPoints> GetLandmark(int i) const override {
      std::array<Vec2, host::kFaceKeyPoints> points{};
      // Face numbers start at 1, so face 1 is faces[0]. at() throws for 0 or a number past the
      // list, but a face beyond `limit` is still answered.
      points.fill(script.faces.at(i - 1).point);
      return points;
    }
    Vec3 GetAngular(int i) const override { return script.faces.at(i - 1).angles; }
    Vec4 GetRect(int i) const override { return script.faces.at(i - 1).rect; }
    std::vector<int> GetAction(int i) const override {
      // Codes stay hidden until dynamic expressions are enabled, even if the test has set some.
      return dynamic ? script.faces.at(i - 1).codes : std::vector<int>{};
    }
    ScriptedVision& script;
    int limit = 0;
    bool dynamic = false;
  };

  struct Shell : host::SegmentationShell {
    // Building is recorded as well, so a list may read "device", "type 2", "init 64x64 path".
    Shell(ScriptedVision& script, const char* kind) : script(script) { script.setup.emplace_back(kind); }
    void SetType(int code) override { script.setup.push_back(fmt::format("type {}", code)); }
    int Init(int w, int h, const std::string& path) override {
      script.setup.push_back(fmt::format("init {}x{} {}", w, h, path));
      // Recorded before the status is returned, so a failing Init shows up in `setup` too.
      return script.init_status;
    }
    host::Frame GetConstTexStream(int w, int h, int value) override {
      return std::make_shared<engine::TextureStream>(IVec2(w, h), engine::PixelFormat::L8, value);
    }
    void SetSpeedId(int id) override { script.setup.push_back(fmt::format("speed {}", id)); }
    void SetThreshold(double value) override { script.setup.push_back(fmt::format("threshold {}", value)); }
    host::Frame Run(const host::Frame& frame) override {
      ++script.runs;
      script.analysed = frame;
      return script.mask;
    }
    ScriptedVision& script;
  };

  struct Service : host::MachinelearningService {
    explicit Service(ScriptedVision& script) : script(script) {}
    void SetType(int code) override { script.setup.push_back(fmt::format("type {}", code)); }
    void SetModelAndParamsWin(int code, const std::string& folder) override {
      script.setup.push_back(fmt::format("model {} {}", code, folder));
    }
    int Init(int w, int h) override {
      script.setup.push_back(fmt::format("init {}x{}", w, h));
      return script.init_status;
    }
    std::optional<std::vector<Vec2>> Run(std::span<const Vec2> points, const host::Frame& frame) override {
      ++script.runs;
      script.analysed = frame;
      // Copied, because the span only borrows the caller's points.
      script.given_key_points.assign(points.begin(), points.end());
      // An unset `result` reaches the caller as nullopt, though the run is still counted and its
      // input kept.
      return script.result;
    }
    host::Frame GetMask(const host::Frame&) override { return script.mask; }
    ScriptedVision& script;
  };
};

}  // namespace kelsa::test
