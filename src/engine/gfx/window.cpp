/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL's events into WindowEvents and
 * blits a finished render target to the screen. Drawing and mouse input both go through letterbox,
 * one with the size in drawable pixels and the other in window units, so a click maps to the spot
 * of the picture seen under it. The constructor calls close itself before it throws over a
 * half-made window, because a destructor does not run for an object whose constructor failed.
 */
#include "engine/gfx/window.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/muted_stderr.h"
#include "engine/gfx/render_target.h"

namespace kelsa::engine {
namespace {

// Just under the 16.7 ms of a 60 Hz frame, so vsync at that rate leaves nothing to add; without
// vsync it allows about 66 frames a second.
constexpr unsigned kShortestFrameMs = 15;

// Only ever shrinks, by the tighter side, to nine tenths of the first display's usable area. A
// picture of 1920 by 1080 on 1280 by 1000 has room 0.6 and 0.83, so it opens at about 1152 by 648.
IVec2 fitDesktop(IVec2 size) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
  const Vec2 room = Vec2(desktop.w, desktop.h) * 0.9F / Vec2(size);
  return Vec2(size) * std::min({room.x, room.y, 1.0F});
}

bool startVideo() {
  const MutedStderr muted;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Without a display SDL falls back to drivers whose windows nobody can see.
bool driverIsVisible() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver != "offscreen" && driver != "dummy";
}

}  // namespace

Window::Window(const std::string& title, IVec2 picture_size) : picture_size_(picture_size) {
  // Lets the click that gives the window focus also arrive as a press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!startVideo()) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  if (!driverIsVisible()) {
    close();
    throw std::runtime_error("no display");
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  const IVec2 size = fitDesktop(picture_size);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Copied first, since the SDL calls in close may replace the error text.
    const std::string reason = SDL_GetError();
    close();
    throw std::runtime_error("cannot open a window: " + reason);
  }
  SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
  close();
}

// Copes with a window or context that was never made. The context goes before the window it
// belongs to.
void Window::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::makeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

std::optional<WindowEvent> Window::poll() {
  using enum WindowEvent::Kind;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT:
        return WindowEvent{Quit};
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Here and below, break leaves only the switch, so an unwanted event is dropped and the
        // loop takes the next one.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        return WindowEvent{event.button.state == SDL_PRESSED ? Press : Release,
                           toPicture(event.button.x, event.button.y)};
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
        return WindowEvent{Move, toPicture(event.motion.x, event.motion.y)};
      case SDL_KEYDOWN:
        // A key held down reports once, not at the repeat rate.
        if (event.key.repeat != 0) break;
        return WindowEvent{.kind = Key, .key = event.key.keysym.sym};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return WindowEvent{Minimised};
        if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          return WindowEvent{Restored};
        }
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

void Window::waitForEvent() {
  // With a null pointer SDL leaves the event in the queue, where poll then finds it.
  SDL_WaitEvent(nullptr);
}

void Window::present(RenderTargetEntity& picture) {
  IVec2 area{};
  SDL_GL_GetDrawableSize(window_, &area.x, &area.y);
  const Rect box = letterbox(area);
  picture.PushRenderTarget();
  // Only the drawing side moves to the window's own framebuffer; the blit below reads from what is
  // bound for reading after the push.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // glClear obeys the colour mask, so a mask left by earlier drawing would keep old colour in the
  // bars.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const IVec2 from = box.min;
  const IVec2 to = box.max;
  glBlitFramebuffer(0, 0, picture.size().x, picture.size().y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  SDL_GL_SwapWindow(window_);

  // Unsigned subtraction stays right when the tick counter wraps. After 4 ms the delay is 11 ms,
  // and the clock is read again afterwards so that the next frame is measured from the end of this
  // wait.
  const unsigned elapsed = SDL_GetTicks() - last_present_ms_;
  if (elapsed < kShortestFrameMs) SDL_Delay(kShortestFrameMs - elapsed);
  last_present_ms_ = SDL_GetTicks();
}

// The smaller ratio makes the whole picture fit, and the rest is split evenly. An 800 by 600
// picture in an area of 1000 by 600 keeps its size and starts at (100, 0). Raising the area to 1
// keeps the scale above zero, as toPicture divides by the size of the box.
Rect Window::letterbox(IVec2 area) const {
  const Vec2 room = Vec2(glm::max(area, 1)) / Vec2(picture_size_);
  const Vec2 size = Vec2(picture_size_) * std::min(room.x, room.y);
  const Vec2 corner = (Vec2(area) - size) * 0.5F;
  return {corner, corner + size};
}

// Mouse positions come in window units, which differ from drawable pixels on a high-density
// display, hence SDL_GetWindowSize here. A point on the bars lands outside the picture: with the
// left bar 100 wide at scale 1, x = 50 gives -50.
Vec2 Window::toPicture(int x, int y) const {
  IVec2 area{};
  SDL_GetWindowSize(window_, &area.x, &area.y);
  const Rect box = letterbox(area);
  return (Vec2(x, y) - box.min) / (box.max - box.min) * Vec2(picture_size_);
}

}  // namespace kelsa::engine
