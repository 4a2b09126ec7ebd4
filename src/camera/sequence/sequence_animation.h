#pragma once

#include "camera/sequence/async_texture.h"
#include "camera/sequence/empty_image.h"
#include "framework/nodes/quad_node.h"

namespace kelsa {

/// An image sequence on one quad: the colour goes to TEXTURE_DIFFUSE, the alpha images to TEXTURE_OPACITY.
/// Without a frame both hold the placeholder.
class SequenceAnimation {
 public:
  struct Progress {
    bool playing = false;  ///< Also while the first frame is still loading.
    int frame = -1;
  };

  /// The loader outlives the animation.
  SequenceAnimation(Context& context, textureloader& loader, emptyimage& placeholder,
                    const std::string& materialpath);

  /// The names are frame patterns in the folder `imagepath`; `keep` keeps the frames' pixels in memory.
  /// False, with an error line, when there is nothing to play.
  bool Play(const std::string& imagepath, const std::string& rgbTextureName,
            const std::optional<std::string>& alphaTextureName, double fps, bool isloop, int beginid,
            bool keep = false);
  Progress Update(double dtime);

  /// What the last Update put on the quad.
  [[nodiscard]] const FrameTextures& GetCurrentTexture() const { return shown_; }

  void SetSequence(int s) { quad.SetSequence(s); }
  void SetShow(bool isshow) { quad.SetShow(isshow); }
  /// Turns the quad further about z.
  void RotateAnimation(float radian);
  /// Only records the flag: a running play keeps its own.
  void SetLoop(bool loop) { isloop = loop; }

  /// Ramps from the values of Play to the target. They move `realfps` and `realalpha`, for the owner to use;
  /// playing and drawing take no notice.
  void FadeFps(double time, double targetfps) { fps_ramp_ = {time, targetfps}; }
  void FadeAlpha(double time, double targetalpha) { alpha_ramp_ = {time, targetalpha}; }
  void UpdateFps(double dtime);
  void UpdateAlpha(double dtime);

  dorviknode::QuadNode quad;
  bool isloop = false;
  double originalfps = 0;
  double realfps = 0;
  double originalalpha = 1;
  double realalpha = 1;

 private:
  struct Ramp {
    double advance(double dtime, double start);

    double time = 0;
    double target = 0;
    double elapsed = 0;
  };

  void show(const FrameTextures& textures);

  Context& context_;
  textureloader& loader_;
  engine::TexturePtr placeholder_;
  engine::Slot opacity_slot_;
  std::optional<AsyncTexture> imagereader_;
  FrameTextures shown_;
  std::optional<Ramp> fps_ramp_;
  std::optional<Ramp> alpha_ramp_;
};

}  // namespace kelsa
