/*
 * Reads a task from JSON, renders a label or an avatar, stores it as a PNG and reports the outcome
 * to the entry object. startTask() merely queues the work; perform() does it when the mailbox
 * runs. The readers check each field and throw on a bad one, and startTask() turns that exception
 * into a log line and a failed answer.
 */
#include "desktop/tasks/host_tasks.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "desktop/tasks/avatar.h"
#include "desktop/tasks/label.h"
#include "engine/core/json_text.h"
#include "engine/core/replace_file.h"
#include "framework/entry.h"
#include "host/tasks.h"

namespace kelsa::desktop {
namespace {

namespace fs = std::filesystem;
using engine::kMaxTextureSide;
using nlohmann::json;

// Text is laid out on the script thread, and names come from other players.
constexpr std::size_t kMaxTextBytes = 16384;
constexpr int kMaxFontSize = 1024;

[[noreturn]] void refuse(std::string_view key, std::string_view expected) {
  throw std::runtime_error(fmt::format("\"{}\" must be {}", key, expected));
}

// A key without a default is required. The default itself is returned unchecked.
double number(const json& task, const char* key, double min, double max, std::optional<double> absent = {}) {
  const auto found = task.find(key);
  if (found == task.end() && absent) return *absent;
  if (found == task.end() || !found->is_number() || *found < min || *found > max) {
    refuse(key, fmt::format("a number from {} to {}", min, max));
  }
  return *found;
}

int wholeNumber(const json& task, const char* key, int min, int max, std::optional<int> absent = {}) {
  // The range is checked before rounding, and since its ends are whole the result stays inside:
  // with 1 to 3, 2.5 becomes 3 and 3.2 is refused.
  return static_cast<int>(std::lround(number(task, key, min, max, absent)));
}

std::string text(const json& task, const char* key) {
  const auto found = task.find(key);
  if (found == task.end()) return {};
  if (!found->is_string() || found->get_ref<const std::string&>().size() > kMaxTextBytes) {
    refuse(key, fmt::format("a text of at most {} bytes", kMaxTextBytes));
  }
  return *found;
}

Label readLabel(const json& task) {
  // Channels arrive as 0 to 255 and leave as 0 to 1, so 51 becomes 0.2.
  const auto channel = [&](const char* key, int absent) { return number(task, key, 0, 255, absent) / 255; };
  const auto single_line = task.find("single_line");
  return {.text = text(task, "str"),
          .font = text(task, "fontName"),
          .size = number(task, "fontSize", 1, kMaxFontSize),
          .width = wholeNumber(task, "width", 1, kMaxTextureSide),
          .alignment = static_cast<Alignment>(wholeNumber(task, "alignment", 1, 3, 1)),
          .single_line = single_line != task.end() && *single_line == true,
          .color = {channel("color_r", 0), channel("color_g", 0), channel("color_b", 0),
                    channel("color_a", 255)}};
}

Avatar readAvatar(const json& task) {
  return {.url = text(task, "url"),
          .size = wholeNumber(task, "size", 0, kMaxTextureSide, 0),
          .radius = number(task, "radius", 0, kMaxTextureSide, 0)};
}

fs::path destination(const engine::FileSystem& files, const json& task) {
  // Normalizing first makes the test below see where the path leads: "a/../b.png" becomes "b.png"
  // and passes, "a/../../b.png" becomes "../b.png" and is refused.
  const fs::path dest = fs::path(text(task, "dest")).lexically_normal();
  // An empty path or one ending in a slash has no file name, and that is tested before the first
  // part is looked at.
  const bool inside = dest.is_relative() && dest.has_filename() && dest != "." && *dest.begin() != ".." &&
                      dest.native().find('\0') == std::string::npos;
  if (!inside) refuse("dest", "a file inside the shared folder");
  return files.PathAssembly("root:" + dest.string()).value();
}

// A file that exists is trusted for ever, so it appears whole or not at all.
void store(const engine::TextureStream& image, const fs::path& file) {
  fs::create_directories(file.parent_path());
  const std::string png = engine::encodePng(image);
  if (png.empty()) throw std::runtime_error("the picture has no pixels");
  if (const std::error_code error = engine::replaceFile(file, png)) {
    throw fs::filesystem_error("cannot store the picture", file, error);
  }
}

void perform(const engine::FileSystem& files, const json& task) {
  using enum host::TaskType;
  const auto type = static_cast<host::TaskType>(wholeNumber(task, "opType", 0, 65535));
  if (type != TASK_OP_SHOW_TEXT && type != TASK_OP_SHOW_IMAGE) refuse("opType", "1 or 100 on this host");
  // The destination is checked before the picture is drawn, so a bad one costs no rendering.
  const fs::path file = destination(files, task);
  store(type == TASK_OP_SHOW_TEXT ? renderLabel(readLabel(task)) : renderAvatar(files, readAvatar(task)),
        file);
}

}  // namespace

void startTask(Context& context, int opid, std::string_view text) {
  // The text is copied because the view may be gone when the mailbox runs; the context is held by
  // reference and must still exist then.
  context.core.mailbox.post([&context, opid, task = std::string(text)] {
    std::optional<std::string> failure;
    try {
      perform(context.core.files, engine::decodeJson(task));
    } catch (const std::exception& error) {
      context.log.WARNING(fmt::format("host task {} failed: {}", opid, failure.emplace(error.what())));
    }
    // The entry object is looked up after the work and may be null. The call stands outside the
    // try block, so an exception from the callback is not taken for a failed task.
    if (Entry* entry = context.g_callbackhandle) entry->onAppTaskFinish(opid, !failure, failure.value_or(""));
  });
}

}  // namespace kelsa::desktop
