#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/gfx/surface.h"

struct SDL_Window;

namespace kelsa::engine {

class RenderTargetEntity;

struct WindowEvent {
  enum class Kind { Quit, Press, Move, Release, Key, Minimised, Restored };

  Kind kind = Kind::Quit;
  Vec2 point{};  ///< Of the left mouse button, in pixels of the picture from its top-left corner.
  int key = 0;   ///< The character of the key, such as ' ' or '1'; 27 is Escape.
};

/// A resizable desktop window that shows a picture of fixed size, scaled and letterboxed.
class Window final : public Surface {
 public:
  /// Opens as large as the picture, or smaller to fit the desktop. Throws std::runtime_error without a
  /// display.
  Window(const std::string& title, IVec2 picture_size);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void makeCurrent() override;

  /// The next waiting event.
  [[nodiscard]] std::optional<WindowEvent> poll();

  /// Sleeps until an event is waiting.
  void waitForEvent();

  /// Shows the picture at the display's pace; where the driver has no vsync, at most 60 times a second or so.
  void present(RenderTargetEntity& picture);

 private:
  [[nodiscard]] Rect letterbox(IVec2 area) const;
  [[nodiscard]] Vec2 toPicture(int x, int y) const;
  void close();

  IVec2 picture_size_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  unsigned last_present_ms_ = 0;
};

}  // namespace kelsa::engine
