#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

/// The constants that the detectors, the segmentation workers and the host's services share.
namespace kelsa::defined {

/// The action codes: one bit for each face action or hand gesture. Hosts and files may bring other values.
enum class triggerType : int {
  Null = 0,
  Blink = 1 << 1,
  OpenMouth = 1 << 2,
  ShakeHead = 1 << 3,
  NodeHead = 1 << 4,
  BrowJump = 1 << 5,
  OK = 1 << 9,
  Scissor = 1 << 10,
  ThumbUp = 1 << 11,
  Palm = 1 << 12,
  Pistol = 1 << 13,
  Love = 1 << 14,
  Holdup = 1 << 15,
  Congratulate = 1 << 17,
  FingerHeart = 1 << 18,
  IndexFinger = 1 << 20,
};

/// The bits of the hand gestures, OK to IndexFinger.
inline constexpr int handActionType = 1506816;

/// By the names above, with "NULL" for Null.
[[nodiscard]] std::optional<triggerType> findTriggerType(std::string_view name);

/// A code that came as a real number; Null when no code is that large.
[[nodiscard]] triggerType toTriggerType(double number);

/// The native service knows a type by its distance from DetectTypeBegin.
enum class detectType {
  DetectTypeBegin = 3,
  Catface = 4,
  Face = 5,
  PoseEstimation = 6,
  HandRecognition = 7,
  ForeheadDetection = 8,
  IrisDetection = 9,
  FaceExpression = 10,
  HairSegment = 11,
  HandClassify = 12,
  TongueDetection = 13,
};

/// The native service knows a type by its value plus cppTypeOffset.
enum class faceSegType { CNNSEG_FULL = 1, CNNSEG_FULL_HAIR = 2 };
inline constexpr int cppTypeOffset = 6;

[[nodiscard]] constexpr int nativeCode(detectType type) {
  return static_cast<int>(type) - static_cast<int>(detectType::DetectTypeBegin);
}
[[nodiscard]] constexpr int nativeCode(faceSegType type) {
  return static_cast<int>(type) + cppTypeOffset;
}

/// A frame's segmentation mask is 128 pixels wide and keeps the frame's shape, with an even height.
[[nodiscard]] IVec2 maskSize(IVec2 frame);

/// What a segmentation shell's Init answers.
enum class cnnsegFlag {
  SUCCESS = 0,
  FAILED = 1,
  IDLE = 2,
  INIT_SETTING_FAILED = 3,
  LOAD_MODEL_PARAM_FAILED = 4,
  LOAD_MODEL_BIN_FAILED = 5,
  INPUT_DATA_FAILED = 6,
  INPUT_MAT_FAILED = 7,
  OUTPUT_PROCESS_FAILED = 8,
};

/// What a machine-learning service's Init answers, whatever its type.
enum class iris_detect_flag {
  SUCCESS = 0,
  RUNTIME_ERROR = 1,
  PARAMS_ERROR = 2,
  LOAD_MODEL_FAILED = 3,
  INIT_FAILED = 4,
};

inline constexpr std::string_view cnnseg_path = "comm:documents/cnnseg/model/";
inline constexpr std::string_view qmr_model_path = "comm:documents/qmrmodel/";
inline constexpr std::string_view singleFrameFloat = "model_float";

namespace cnnseg_modle {
inline constexpr std::string_view singleFrameFloat = defined::singleFrameFloat;
inline constexpr std::string_view singleFrameFix = "model_fix";
inline constexpr std::string_view singleFrameFixCrypt = "model_fix_crypt";
}  // namespace cnnseg_modle

inline constexpr std::string_view cnnseg_modle_use = cnnseg_modle::singleFrameFloat;

}  // namespace kelsa::defined
