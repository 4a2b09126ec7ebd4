#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "framework/context.h"
#include "host/tasks.h"

namespace kelsa {

inline constexpr int CODE_NORMAL_DATA = 0;
inline constexpr int CODE_FPS = 3;

/// The framework's bridge to the host application; make one wherever it is needed. No call waits for the
/// host, and without a host nothing is sent. A null JSON value is absent: its key is left out.
class AppInvoker {
 public:
  explicit AppInvoker(Context& context) : log_(context.log), app_(context.bridge()) {}

  void initFinished(std::string_view text) const;
  void surfaceUpdated() const;
  void sendData(int code, std::string_view text) const;
  void sendTable(const nlohmann::json& table) const;
  void reportFps(double fps) const;

  // Tasks. The id comes from the entry object's registerRenderCallback, and `dest` lies under "root:".

  /// The colour runs from 0 to 255; alignment is 1 for left, 2 for centre and 3 for right.
  void doTaskRenderTextInApp(int opid, std::string_view str, double width, const std::optional<Vec4>& color,
                             double fontSize, std::string_view fontName, int alignment, bool single_line,
                             std::string_view dest) const;
  void doTaskDownloadImg(int opid, std::string_view url, double size, double radius,
                         std::string_view dest) const;
  void doTaskSendProto(int opid, const nlohmann::json& requri, const nlohmann::json& reqmeta,
                       const nlohmann::json& reqdata, const nlohmann::json& resuri,
                       const nlohmann::json& resmeta, bool cache = false) const;
  void doTaskRemoveCachedTask(int opid, const std::optional<std::vector<int>>& cached_opid) const;
  void doTaskRegisterPush(int opid, const nlohmann::json& uri, const nlohmann::json& meta) const;
  void doTaskUnRegisterPush(int opid, const nlohmann::json& uri) const;
  void doTaskSaveData(int opid, const nlohmann::json& key, const nlohmann::json& value) const;
  void doTaskRegisterRoomPush(int opid, const nlohmann::json& uri, const nlohmann::json& meta) const;
  void doTaskUnRegisterRoomPush(int opid, const nlohmann::json& uri) const;

  // Bit operations, as the host computes them.

  [[nodiscard]] std::int32_t cand(std::int32_t a, std::int32_t b) const {
    return app_.math ? app_.math->cand(a, b) : 0;
  }
  [[nodiscard]] std::int32_t cor(std::int32_t a, std::int32_t b) const {
    return app_.math ? app_.math->cor(a, b) : 0;
  }
  [[nodiscard]] std::int32_t cxor(std::int32_t a, std::int32_t b) const {
    return app_.math ? app_.math->cxor(a, b) : 0;
  }
  [[nodiscard]] std::int32_t cnot(std::int32_t a) const { return app_.math ? app_.math->cnot(a) : 0; }
  [[nodiscard]] std::int32_t clshift(std::int32_t a, int n) const {
    return app_.math ? app_.math->clshift(a, n) : 0;
  }
  [[nodiscard]] std::int32_t crshift(std::int32_t a, int n) const {
    return app_.math ? app_.math->crshift(a, n) : 0;
  }
  [[nodiscard]] std::string ctohex(std::int32_t a) const { return app_.math ? app_.math->ctohex(a) : "0x"; }

 private:
  void sendTask(int opid, host::TaskType type, const nlohmann::json& fields) const;

  Log& log_;
  host::GameApp app_;
};

}  // namespace kelsa
