/*
 * Opens an OpenGL ES 3 context through EGL without a window or any drawing surface, so pictures
 * have to go into frame buffer objects. Construction does not make the context current;
 * makeCurrent() has to run on the drawing thread before any GL call.
 */
#include "engine/gfx/surface.h"

#include <stdexcept>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/core.h>

namespace kelsa::engine {
namespace {

// The display belongs to the whole process and is not counted by EGL, so no surface terminates it.
class OffscreenSurface final : public Surface {
 public:
  OffscreenSurface()
      : display_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // The API has to be bound before eglCreateContext(), which creates a context for the bound
    // one.
    if (eglInitialize(display_, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
      context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    }
    // A failure in any step above arrives here, as context_ then still holds EGL_NO_CONTEXT.
    if (context_ == EGL_NO_CONTEXT) {
      throw std::runtime_error(
          fmt::format("no offscreen OpenGL ES 3 context (EGL error {:#x})", eglGetError()));
    }
  }

  ~OffscreenSurface() override {
    // EGL puts off destroying a context that is current, so this thread lets go of it first.
    if (eglGetCurrentContext() == context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }

  void makeCurrent() override {
    if (eglGetCurrentContext() != context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }

 private:
  EGLDisplay display_;
  EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

std::shared_ptr<Surface> makeOffscreenSurface() {
  return std::make_shared<OffscreenSurface>();
}

}  // namespace kelsa::engine
