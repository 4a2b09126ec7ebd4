// The least that drawing a frame can cost on this machine. The other drawing benchmarks are read as ratios to
// it, so it calls GL directly, past the engine's own code.

#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/gfx/program.h"
#include "engine/gfx/surface.h"

namespace kelsa::engine {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

constexpr char kVertex[] = R"(#version 300 es
out vec2 uv;
void main() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr char kFragment[] = R"(#version 300 es
precision highp float;
uniform sampler2D image;
in vec2 uv;
out vec4 color;
void main() { color = texture(image, uv); })";

GlName screenSizedTexture(GlNames& names) {
  const std::vector<GLubyte> pixels(std::size_t{kWidth} * kHeight * 4, 128);
  GlName texture = names.create(GlKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void fullscreenDraw(benchmark::State& state) {
  const auto surface = makeOffscreenSurface();
  surface->makeCurrent();
  const auto names = std::make_shared<GlNames>();
  const GlName target = screenSizedTexture(*names);
  const GlName image = screenSizedTexture(*names);
  const GlName framebuffer = names->create(GlKind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(), 0);
  glViewport(0, 0, kWidth, kHeight);
  SlotTable slots;
  const Program program(*names, slots, kVertex, kFragment);
  program.use();

  for ([[maybe_unused]] auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
  }
}
BENCHMARK(fullscreenDraw)->Name("floor/fullscreen_draw")->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelsa::engine
