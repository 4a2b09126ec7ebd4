#pragma once

#include <string>

#include "camera/segment/segmenter.h"
#include "host/vision_modules.h"

namespace kelsa {

class Context;

/// What the three workers share. Each runs one native component when its Update finds a new frame pending.
/// Where the host lacks that component, the worker never becomes initialised.
class SegWorker {
 public:
  void startNewUpdate() { newupd_ = true; }
  void SetCnnSegMark(bool mark) { mark_ = mark; }
  [[nodiscard]] bool marked() const { return mark_; }
  [[nodiscard]] bool initialised() const { return initialised_; }

 protected:
  explicit SegWorker(Context& context) : context_(context) {}

  [[nodiscard]] bool shouldRun() const { return newupd_ && mark_ && initialised_; }
  /// Takes the status of the component's Init.
  void finishInit(int status, IVec2 size);
  /// Where a resource lies on disk.
  [[nodiscard]] std::string fullPath(std::string_view path) const;
  /// A new machine-learning service that is ready for its Init.
  [[nodiscard]] std::unique_ptr<host::MachinelearningService> makeService(std::optional<int> type,
                                                                          int model) const;

  Context& context_;
  IVec2 size_{0};  ///< Of the frame; zero after a failed initialisation.
  bool initialised_ = false;
  bool newupd_ = false;

 private:
  bool mark_ = false;
};

}  // namespace kelsa
