#pragma once

#include <map>

#include "camera/sequence/frame_pattern.h"
#include "camera/sequence/frame_textures.h"
#include "camera/sequence/texture_loader.h"
#include "framework/entry.h"

namespace kelsa {

/// Plays a numbered image sequence, and perhaps a second one of alpha images, as textures. The frames load on
/// the loader's worker, and only the previous, the current and the next one are kept.
class AsyncTexture {
 public:
  struct Frame {
    FrameTextures textures;  ///< While a load is outstanding, those of the previous frame, if any.
    int number = -1;
    bool playing = false;
  };

  /// Caps the rate of every later SequentialLoad of all players on that loader.
  static void SetMaxfps(textureloader& loader, double fps) { loader.max_fps = fps; }
  static bool Wait(textureloader& loader) { return loader.Wait(); }
  static bool Clear(textureloader& loader) { return loader.Clear(); }

  /// Needs the context's entry object. The loader outlives the player.
  AsyncTexture(Context& context, textureloader& loader);
  AsyncTexture(const AsyncTexture&) = delete;
  AsyncTexture& operator=(const AsyncTexture&) = delete;

  /// Each path ends in a FramePattern. False, with an error line, when there is nothing to play.
  /// `loopCount` is only kept.
  bool SequentialLoad(double fps, bool loop, int beginid, const std::string& path,
                      const std::optional<std::string>& alpha_path = std::nullopt, int loopCount = 0);

  /// Without AutoSkip it moves on by one frame at most. The update that ends a sequence without a loop gives
  /// the last textures and leaves the player empty.
  Frame Update(double deltaT);
  void Preloading() { Update(0); }
  void ReStart();

  void SetAccTime(double time) { play_.time = time; }
  [[nodiscard]] double GetTotalTime() const { return play_.count / fps_; }
  [[nodiscard]] bool IsNewStart() const { return play_.time == 0; }
  [[nodiscard]] bool isPlaying() const { return play_.count > 0; }
  [[nodiscard]] int GetLoopCount() const { return cur_loop_count_; }
  /// The loop count after an update by `deltaT`.
  [[nodiscard]] int GetNextLoopCount(double deltaT) const;
  void ResetLoopCount() { cur_loop_count_ = 0; }

  /// These four hold until a sequence without a loop ends.
  void AutoSkip() { play_.autoskip = true; }
  void SetKeepSource(bool keep) { play_.keepsource = keep; }
  void UsingPremultiplyAlphaMode() { play_.premul = true; }
  /// Keeps every frame of a short sequence. Throws std::logic_error when none is loaded.
  void TryKeepTexture();

  /// Decodes the current frame on the spot; 128 x 128 when that fails.
  [[nodiscard]] IVec2 GetSize() const;

  [[nodiscard]] std::size_t framesHeld() const { return play_.frames.size(); }

  int loopCount = 0;

 private:
  static constexpr int kColorChannel = 1;
  static constexpr int kAlphaChannel = 2;

  /// By channel. A file that did not load has an entry too, which is null.
  using Channels = std::map<int, engine::TexturePtr>;

  /// All that the end of a sequence forgets.
  struct Playback {
    double time = 0;
    int count = 0;
    bool loop = false;
    bool autoskip = false;
    bool premul = false;
    bool keepsource = false;
    bool keeptexture = false;
    bool loading = false;
    std::optional<int> last, current, next;
    std::map<int, Channels> frames;
  };

  void listen();
  void forgetFrames();
  [[nodiscard]] double timeAfter(double deltaT) const;
  [[nodiscard]] int loopsAt(double time) const;
  [[nodiscard]] FrameTextures texturesOf(std::optional<int> frame) const;
  void moveTo(int frame);
  void request(int frame);
  void onArrival(int frame, int channel, engine::TexturePtr texture);

  Context& context_;
  textureloader& loader_;
  double fps_ = 1;
  int beginid_ = 0;
  std::optional<FramePattern> color_;
  std::optional<FramePattern> alpha_;
  int cur_loop_count_ = 0;
  Playback play_;
  WorkerCallback<int, int, engine::TexturePtr> arrival_;
};

}  // namespace kelsa
