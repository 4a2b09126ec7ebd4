/*
 * These are the steps that the workers share in preparing a native component: making the service,
 * finding its files and recording how its Init went.
 */
#include "camera/segment/seg_worker.h"

#include "framework/context.h"
#include "host/vision.h"

namespace kelsa {

void SegWorker::finishInit(int status, IVec2 size) {
  // Both enumerations must have success at 0, because the status is compared with plain 0 below,
  // whichever component it came from.
  static_assert(static_cast<int>(defined::cnnsegFlag::SUCCESS) == 0 &&
                static_cast<int>(defined::iris_detect_flag::SUCCESS) == 0);
  initialised_ = status == 0;
  size_ = initialised_ ? size : IVec2(0);
}

std::string SegWorker::fullPath(std::string_view path) const {
  return context_.core.files.PathAssembly(path).value_or("").string();
}

std::unique_ptr<host::MachinelearningService> SegWorker::makeService(std::optional<int> type,
                                                                     int model) const {
  // The factory is called unchecked, so callers must first make sure that the host has one.
  auto service = context_.host.vision.machinelearning_service();
  if (type) service->SetType(*type);
  if (context_.core.platform == Platform::Windows) {
    service->SetModelAndParamsWin(model, fullPath(defined::qmr_model_path));
  }
  return service;
}

}  // namespace kelsa
