/*
 * Plays image sequences by decoding files within the call that asks for a frame. GetTexture works
 * out the file names, finds the sequence's entry in `sequences_`, moves its time on and turns that
 * time into a frame number. Entries last between calls, so the same folder and pattern carry on
 * where they stopped.
 */
#include "camera/sequence/texture_reader.h"

#include <cmath>

#include <fmt/core.h>

#include "camera/sequence/texture_loader.h"

namespace kelsa {

std::optional<TextureReader::Frame> TextureReader::GetTexture(const std::string& rootPath,
                                                              const std::string& pathFormat, double deltaT,
                                                              double fps, bool isLoop, int beginid) {
  auto pattern = FramePattern::parse(core_.log, rootPath + "/", pathFormat);
  if (!pattern) return std::nullopt;
  // The negated test also refuses NaN, which a plain `fps <= 0` would let through.
  if (!(fps > 0) || std::isinf(fps)) {
    core_.log.ERROR(fmt::format("{}/{}: cannot play at {} frames a second", rootPath, pathFormat, fps));
    return std::nullopt;
  }
  // This comes before the lookup, because the wildcard in the key depends on the width.
  pattern->width = widthInUse(*pattern, beginid);
  const auto [entry, is_new] = sequences_.try_emplace(pattern->folder + pattern->wildcard());
  Sequence& sequence = entry->second;
  // Files are counted once, on first use; ones added later do not lengthen the sequence.
  if (is_new) sequence.count = pattern->countFrames(core_.files, beginid);
  // At the end advance has set the time to 0, so a loop goes on below with its first frame.
  if (!advance(sequence, deltaT, fps) && !isLoop) return std::nullopt;

  const int index = static_cast<int>(wholeFrames(sequence.time, fps));
  const int number = beginid + index;
  // A call whose frame is there already has the time to load the following one.
  const bool look_ahead = sequence.textures.contains(number) && index + 1 < sequence.count;
  // A failed load is stored as null and counts as present, so it is not tried again.
  if (const int wanted = look_ahead ? number + 1 : number; !sequence.textures.contains(wanted)) {
    sequence.textures[wanted] = loadFrame(core_, {pattern->path(wanted)});
  }
  return Frame{sequence.textures[number], number};
}

void TextureReader::ReStart() {
  acc_time_ = 0;
  cur_loop_count_ = 0;
  for (auto& [key, sequence] : sequences_) sequence.time = 0;
}

int TextureReader::widthInUse(FramePattern pattern, int beginid) const {
  constexpr int kMaxLeadingZeros = 36;
  const int given = pattern.width;
  const int digits = static_cast<int>(std::to_string(beginid).size());
  for (int zeros = 0; zeros <= kMaxLeadingZeros; ++zeros) {
    // For a `beginid` of 5 this tries "5", "05", "005" and so on; if no such file exists, the
    // pattern's own width stands.
    pattern.width = zeros == 0 ? 1 : digits + zeros;
    if (core_.files.isFileExist(pattern.path(beginid))) return pattern.width;
  }
  return given;
}

bool TextureReader::advance(Sequence& sequence, double deltaT, double fps) {
  // At 10 fps, 0.3 seconds from time 0.05 would cross three frames, so the time moves by one
  // period, 0.1, instead.
  const bool skips = wholeFrames(sequence.time + deltaT, fps) - wholeFrames(sequence.time, fps) > 1;
  // A negative `deltaT` can take the time back to 0 but not below.
  sequence.time = std::max(0.0, sequence.time + (skips ? 1 / fps : deltaT));
  if (wholeFrames(sequence.time, fps) < sequence.count) return true;
  sequence.time = 0;
  ++cur_loop_count_;
  return false;
}

}  // namespace kelsa
