/*
 * Playback time decides which frame is due, and moveTo then requests that frame and the one after
 * it. The loader answers through the registered callback, which stores the textures by frame and
 * channel in play_.frames. While a request is open, play_.loading holds back further moves, and
 * the previous frame is shown if it is still held. SequentialLoad must succeed before any of this
 * starts.
 */
#include "camera/sequence/async_texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "camera/entry_of.h"
#include "framework/nodes/defiend.h"

namespace kelsa {

AsyncTexture::AsyncTexture(Context& context, textureloader& loader) : context_(context), loader_(loader) {
  listen();
}

void AsyncTexture::listen() {
  // The callback captures this, so the object must stay at its address for as long as it is
  // registered.
  arrival_ = entryOf(context_).RegisterCallback<int, int, engine::TexturePtr>(
      [this](int frame, int channel, engine::TexturePtr texture) {
        onArrival(frame, channel, std::move(texture));
      });
}

void AsyncTexture::forgetFrames() {
  // Frames that are still on their way go to the old registration, and so cannot pass for the next
  // sequence's.
  if (play_.current) listen();
  play_.last = play_.current = play_.next = std::nullopt;
  play_.frames.clear();
  play_.loading = false;
}

bool AsyncTexture::SequentialLoad(double fps, bool loop, int beginid, const std::string& path,
                                  const std::optional<std::string>& alpha_path, int loopCount) {
  Log& log = context_.log;
  forgetFrames();
  // Stays 0 until the patterns and the rate have been accepted, so a failed load leaves no frames
  // to play.
  play_.count = 0;
  play_.loop = loop;
  beginid_ = beginid;
  this->loopCount = loopCount;
  cur_loop_count_ = 0;

  color_ = FramePattern::parsePath(log, path);
  alpha_ = alpha_path ? FramePattern::parsePath(log, *alpha_path) : std::nullopt;
  if (!color_ || (alpha_path && !alpha_)) return false;
  fps = std::min(fps, loader_.max_fps);
  // Also catches NaN, which std::min passes through when it is the first argument.
  if (!(fps > 0)) {
    log.ERROR(fmt::format("{}: cannot play at {} frames a second", path, fps));
    return false;
  }
  fps_ = fps;
  play_.count = color_->countFrames(context_.core.files, beginid);
  if (play_.count == 0) log.ERROR("no texture in folder: " + color_->folder);
  return isPlaying();
}

AsyncTexture::Frame AsyncTexture::Update(double deltaT) {
  if (!isPlaying()) return {.number = play_.loop ? beginid_ - 1 : -1};
  play_.time = timeAfter(deltaT);
  if (const double loops = std::floor(wholeFrames(play_.time, fps_) / play_.count); loops >= 1) {
    // Has to come before the time is reduced, or the finished loops would not be counted.
    cur_loop_count_ = loopsAt(play_.time);
    play_.time = std::max(0.0, play_.time - loops * GetTotalTime());
    // The textures are taken before forgetFrames clears them. It in turn must run before play_ is
    // reset, because it looks at play_.current to decide whether a new registration is needed.
    if (!play_.loop) {
      Frame final_frame{texturesOf(play_.current), play_.current.value_or(-1), false};
      forgetFrames();
      play_ = {};
      return final_frame;
    }
  }

  const double index = std::min(std::max(0.0, wholeFrames(play_.time, fps_)), play_.count - 1.0);
  const int frame = beginid_ + static_cast<int>(index);
  // While something is loading, the time runs on but play_.current stays, so frames can be skipped
  // after a slow load.
  if (frame != play_.current && !play_.loading) moveTo(frame);
  const bool show_last = play_.loading && play_.last && play_.frames.contains(*play_.last);
  // The number is that of the frame that is due; the textures may belong to an earlier one.
  return {texturesOf(show_last ? play_.last : play_.current), frame, true};
}

void AsyncTexture::ReStart() {
  play_.time = 0;
  cur_loop_count_ = 0;
  Preloading();
}

// Foretells the count that Update would reach with the same deltaT, and changes nothing.
int AsyncTexture::GetNextLoopCount(double deltaT) const {
  return isPlaying() ? loopsAt(timeAfter(deltaT)) : cur_loop_count_;
}

void AsyncTexture::TryKeepTexture() {
  if (!isPlaying()) throw std::logic_error("call this function after loaded!");
  if (play_.count > defiend::sequence_animation_keep_max_count) {
    context_.log.WARNING(fmt::format("path {} have to many texture to keep", color_->folder));
  } else {
    // From now on onArrival drops nothing, so later loops find their frames in memory; the limit
    // above bounds how many that can be.
    play_.keeptexture = true;
  }
}

IVec2 AsyncTexture::GetSize() const {
  // Loads the file at each call instead of looking in play_.frames, so the result is better kept
  // than asked for repeatedly.
  const auto texture =
      color_ ? loadFrame(context_.core, {color_->path(play_.current.value_or(beginid_))}) : nullptr;
  return texture ? texture->GetSize() : IVec2(128);
}

double AsyncTexture::timeAfter(double deltaT) const {
  const double period = 1 / fps_;
  // Without autoskip a long pause advances by one frame at most: at 10 frames a second, a deltaT
  // of 0.35 counts as 0.1.
  return play_.time + (play_.autoskip || deltaT < period ? deltaT : period);
}

int AsyncTexture::loopsAt(double time) const {
  const double loops = std::max(0.0, wholeFrames(time, fps_) / play_.count);
  // The sum is limited while still a double, since converting a larger value to int is undefined.
  // The cast drops the unfinished loop: a count of 3 plus 2.5 loops gives 5.
  return static_cast<int>(std::min<double>(cur_loop_count_ + loops, std::numeric_limits<int>::max()));
}

FrameTextures AsyncTexture::texturesOf(std::optional<int> frame) const {
  const auto found = frame ? play_.frames.find(*frame) : play_.frames.end();
  if (found == play_.frames.end()) return {};
  const Channels& channels = found->second;
  const auto texture = [&](int channel) {
    return channels.contains(channel) ? channels.at(channel) : nullptr;
  };
  return {texture(kColorChannel), texture(kAlphaChannel)};
}

void AsyncTexture::moveTo(int frame) {
  play_.last = std::exchange(play_.current, frame);
  // A frame equal to play_.next was already requested by the previous move.
  if (frame != play_.next) request(frame);
  // Wraps to the start: with beginid_ 5 and 3 frames, 7 is followed by 5. A single frame is its
  // own successor and is not requested twice.
  play_.next = beginid_ + (frame - beginid_ + 1) % play_.count;
  if (play_.next != frame) request(*play_.next);
}

void AsyncTexture::request(int frame) {
  // Returning before play_.loading is set matters: no arrival would follow to clear it.
  if (play_.frames.contains(frame)) return;
  const auto load = [&](int channel, const FramePattern& pattern) {
    loader_.CreateTexture(arrival_.reply, frame, channel, pattern.path(frame), play_.premul,
                          play_.keepsource);
  };
  load(kColorChannel, *color_);
  if (alpha_) load(kAlphaChannel, *alpha_);
  play_.loading = true;
}

void AsyncTexture::onArrival(int frame, int channel, engine::TexturePtr texture) {
  Channels& channels = play_.frames[frame];
  channels[channel] = std::move(texture);
  // A frame is complete with its colour, and its alpha if there is one. A null texture counts as
  // arrived too, so it does not hold up playback.
  if (channels.size() == (alpha_ ? 2U : 1U)) play_.loading = false;
  if (play_.keeptexture) return;
  // May drop even the frame that has just arrived, if playback has moved past it; channels must
  // not be used after this.
  std::erase_if(play_.frames, [&](const auto& held) {
    return held.first != play_.last && held.first != play_.current && held.first != play_.next;
  });
}

}  // namespace kelsa
