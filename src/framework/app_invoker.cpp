#include "framework/app_invoker.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/utility.h"

namespace kelsa {
namespace {

using nlohmann::json;
using enum host::TaskType;

// Hosts read sizes and colours as integers, so a whole number must not go out as "85.0".
json number(double value) {
  const bool whole = std::trunc(value) == value && std::abs(value) < 1e15;
  return whole ? json(static_cast<std::int64_t>(value)) : json(value);
}

}  // namespace

void AppInvoker::initFinished(std::string_view text) const {
  log_.debug_log("send init finished msg");
  if (app_.logic) app_.logic->InitFinished(text);
}

void AppInvoker::surfaceUpdated() const {
  log_.debug_log("send surface updated msg");
  if (app_.logic) app_.logic->SurfaceUpdated();
}

void AppInvoker::sendData(int code, std::string_view text) const {
  log_.debug_log("send data code:%d text:%s", code, text);
  if (app_.logic) app_.logic->SendDataWithCode(code, text);
}

void AppInvoker::sendTable(const json& table) const {
  if (const auto text = JsonCache::StoreJsonString(table)) sendData(CODE_NORMAL_DATA, *text);
}

void AppInvoker::reportFps(double fps) const {
  const std::string rate = numberText(fps);
  log_.debug_log("report fps:%s", rate);
  sendData(CODE_FPS, rate);
}

void AppInvoker::doTaskRenderTextInApp(int opid, std::string_view str, double width,
                                       const std::optional<Vec4>& color, double fontSize,
                                       std::string_view fontName, int alignment, bool single_line,
                                       std::string_view dest) const {
  json fields = {{"str", str},
                 {"width", number(width)},
                 {"height", 0},
                 {"fontName", fontName},
                 {"fontSize", number(fontSize)},
                 {"alignment", alignment},
                 {"single_line", single_line},
                 {"dest", dest}};
  if (color) {
    fields["color_r"] = number(color->x);
    fields["color_g"] = number(color->y);
    fields["color_b"] = number(color->z);
    fields["color_a"] = number(color->w);
  }
  sendTask(opid, TASK_OP_SHOW_TEXT, fields);
}

void AppInvoker::doTaskDownloadImg(int opid, std::string_view url, double size, double radius,
                                   std::string_view dest) const {
  sendTask(opid, TASK_OP_SHOW_IMAGE,
           {{"url", url}, {"size", number(size)}, {"radius", number(radius)}, {"dest", dest}});
}

void AppInvoker::doTaskSendProto(int opid, const json& requri, const json& reqmeta, const json& reqdata,
                                 const json& resuri, const json& resmeta, bool cache) const {
  sendTask(opid, TASK_OP_SEND_PROTO,
           {{"req_uri", requri},
            {"req_meta", reqmeta},
            {"req_data", reqdata},
            {"res_uri", resuri},
            {"res_meta", resmeta},
            {"cache", cache}});
}

void AppInvoker::doTaskRemoveCachedTask(int opid, const std::optional<std::vector<int>>& cached_opid) const {
  if (!cached_opid) return;
  sendTask(opid, TASK_CLEAR_CACHED_TASK, {{"opid", fmt::format("{}", fmt::join(*cached_opid, ","))}});
}

void AppInvoker::doTaskRegisterPush(int opid, const json& uri, const json& meta) const {
  sendTask(opid, TASK_OP_REGISTER_PUSH, {{"uri", uri}, {"data_meta", meta}});
}

void AppInvoker::doTaskUnRegisterPush(int opid, const json& uri) const {
  sendTask(opid, TASK_OP_UNREGISTER_PUSH, {{"uri", uri}});
}

void AppInvoker::doTaskSaveData(int opid, const json& key, const json& value) const {
  sendTask(opid, TASK_OP_SAVE_DATA, {{"key", key}, {"value", value}});
}

void AppInvoker::doTaskRegisterRoomPush(int opid, const json& uri, const json& meta) const {
  sendTask(opid, TASK_OP_REGISTER_ROOM_PUSH, {{"uri", uri}, {"data_meta", meta}});
}

void AppInvoker::doTaskUnRegisterRoomPush(int opid, const json& uri) const {
  sendTask(opid, TASK_OP_UNREGISTER_ROOM_PUSH, {{"uri", uri}});
}

void AppInvoker::sendTask(int opid, host::TaskType type, const json& fields) const {
  json task = {{"opType", type}};
  for (const auto& [key, value] : fields.items()) {
    if (!value.is_null()) task[key] = value;
  }
  const std::string text = JsonCache::StoreJsonString(task).value();
  log_.debug_log("send task text:%s", text);
  if (app_.logic) app_.logic->DoTaskInApp(opid, text);
}

}  // namespace kelsa
