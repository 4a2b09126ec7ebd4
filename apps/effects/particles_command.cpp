/*
 * Simulates one particle file without a window: it sets up a camera, loads the particles, steps
 * them after each engine frame and saves one final picture.
 */
#include "apps/effects/particles_command.h"

#include "apps/effects/offscreen_host.h"
#include "framework/nodes/camera_node.h"
#include "models/particles/async_particle_node.h"

namespace kelsa::desktop {

void runParticles(CommandLog& log, const ParticlesOptions& options) {
  OffscreenHost host(log, {});
  dorviknode::CameraNode camera(host.context);
  camera.CreateRealCameraProjection(0.01F, 10);
  camera.LookAt({0, 0, 1}, {0, 0, 0}, {0, 1, 0});
  camera.Activate();

  dorviknode::ParticleUpdateService service(host.context);
  service.Initialize();
  dorviknode::ParticleNode particles(host.context, service);
  log.require(particles.CreateResource(options.file), options.file + " does not load");
  // The default of 90 frames at 1/30 s each gives 3 seconds of simulated time before the picture
  // is drawn.
  host.runFrames(options.frames, [&](double span) {
    particles.AsyncUpdate(static_cast<float>(span));
    service.AsyncUpdate();
  });
  host.savePng(host.drawScreen(), options.output);
}

}  // namespace kelsa::desktop
