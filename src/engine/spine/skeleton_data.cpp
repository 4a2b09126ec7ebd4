/*
 * Turns skeleton JSON into SkeletonData, with names replaced by indices. Reader declares bone,
 * slot and attachment names in a Names table each and looks later mentions up there, so an unknown
 * name fails while the file loads and posing needs no lookup by name. Tracks end up as one
 * Timeline for each channel and target, with their keys checked on the way in.
 */
#include "engine/spine/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_field.h"

namespace kelsa::engine::spine {
namespace {

using Channel = Timeline::Channel;

// Ties a channel's name in the file to the shape of its keys. `values` counts the JSON items
// between time and easing, so a colour text counts as one.
struct ChannelInfo {
  const char* name;
  Channel channel;
  bool on_bones;
  std::size_t values;
};

constexpr ChannelInfo kChannels[] = {
    {"translate", Channel::Translate, true, 2},
    {"rotate", Channel::Rotate, true, 1},
    {"scale", Channel::Scale, true, 2},
    {"color", Channel::Color, false, 1},
    {"attachment", Channel::Attachment, false, 1},
};

/// Gives the names of one kind their indices, in order of appearance.
class Names {
 public:
  explicit Names(const char* kind) : kind_(kind) {}

  // The size is taken before the insertion, so indices run from 0 without gaps. A repeated name
  // keeps its first index and returns false.
  bool add(const std::string& name) { return indices_.emplace(name, indices_.size()).second; }
  [[nodiscard]] std::size_t size() const { return indices_.size(); }
  [[nodiscard]] std::size_t at(const std::string& name) const { return indices_.at(name); }

  std::string declare(const JsonField& field) {
    if (!add(field.text())) field.fail(fmt::format("repeats the {} \"{}\"", kind_, field.text()));
    return field.text();
  }

  [[nodiscard]] std::size_t find(const JsonField& field) const {
    const auto found = indices_.find(field.text());
    if (found == indices_.end()) field.fail(fmt::format("names the unknown {} \"{}\"", kind_, field.text()));
    return found->second;
  }

 private:
  const char* kind_;
  std::map<std::string, std::size_t> indices_;
};

/// From "#rrggbb" or "#rrggbbaa".
Vec4 readColor(const JsonField& field) {
  std::string digits = field.text();
  if (digits.size() == 7) digits += "ff";
  const char* end = digits.data() + digits.size();
  std::uint32_t bits = 0;
  // The length test comes first, so the indexing after it stays in range. from_chars stops at the
  // first character that is not hexadecimal, so reaching `end` proves all eight digits.
  if (digits.size() != 9 || digits[0] != '#' || std::from_chars(&digits[1], end, bits, 16).ptr != end) {
    field.fail(R"(is not a colour such as "#ff8800" or "#ff880080")");
  }
  return Vec4(bits >> 24, bits >> 16 & 255, bits >> 8 & 255, bits & 255) / 255.0F;
}

Affine readPlacement(const JsonField& field) {
  Placement placement;
  if (field.find("position")) placement.position = field["position"].numbers(2);
  if (field.find("rotation")) placement.degrees = field["rotation"].number();
  if (field.find("scale")) placement.scale = field["scale"].numbers(2);
  return placement.matrix();
}

Attachment readAttachment(const std::string& name, const JsonField& field, const Atlas& atlas) {
  const std::string region_name = field.find("region", &JsonField::text).value_or(name);
  const auto region = atlas.regions.find(region_name);
  if (region == atlas.regions.end())
    field.fail(fmt::format("needs the atlas region \"{}\", which {} lacks", region_name, atlas.file));
  const Affine place = readPlacement(field);
  const Vec2 half = region->second.size / 2.0F;
  // Centred on the origin before the placement: a region of 4 by 2 has the corners (-2, 1), (-2,
  // -1), (2, 1) and (2, -1). SpineComponent::writeMesh counts on this order for texture
  // coordinates and triangles.
  return {{place * Vec3(-half.x, half.y, 1), place * Vec3(-half, 1), place * Vec3(half, 1),
           place * Vec3(half.x, -half.y, 1)},
          region->second.uv};
}

class Reader {
 public:
  SkeletonData read(const JsonField& root, const Atlas& atlas) && {
    data_.image = atlas.image;
    // The order matters: slots name bones and attachments, and animations name all three, so each
    // table must be filled before it is searched.
    for (const JsonField& bone : root["bones"].items()) readBone(bone);
    readSkins(root["skins"], atlas);
    for (const JsonField& slot : root["slots"].items()) readSlot(slot);
    if (root.find("animations")) readAnimations(root["animations"]);
    return std::move(data_);
  }

 private:
  void readBone(const JsonField& field) {
    BoneData bone{.bind = readPlacement(field)};
    // Looked up before the bone's own name is declared, so a bone can neither be its own parent
    // nor name a later one. Skeleton::placeBones relies on that order.
    if (field.find("parent")) bone.parent = bones_.find(field["parent"]);
    bone.name = bones_.declare(field["name"]);
    data_.bones.push_back(std::move(bone));
  }

  void readSkins(const JsonField& skins, const Atlas& atlas) {
    // All names are collected first, because each Skin is sized by their number. Skins may share a
    // name, so the false that add returns for a repeat is no error here.
    for (const auto& skin : skins.members()) {
      for (const auto& attachment : skin.second.members()) attachments_.add(attachment.first);
    }
    const auto laidOver = [&](Skin skin, const JsonField& entries) {
      for (const auto& [name, field] : entries.members()) {
        skin[attachments_.at(name)] = readAttachment(name, field, atlas);
      }
      return skin;
    };
    // If the default skin has a hat and a sword and another skin only a hat, that one keeps the
    // default sword. laidOver takes its skin by value, so `plain` stays unchanged for the next
    // one. A name that neither skin has stays empty, and Skeleton::emit skips it.
    const Skin plain = laidOver(Skin(attachments_.size()), skins[SkeletonData::kDefaultSkin]);
    for (const auto& [name, entries] : skins.members()) data_.skins[name] = laidOver(plain, entries);
  }

  void readSlot(const JsonField& field) {
    SlotData slot{slots_.declare(field["name"]), bones_.find(field["bone"])};
    if (field.find("attachment")) slot.bind.attachment = attachmentIndex(field["attachment"]);
    if (field.find("color")) slot.bind.color = readColor(field["color"]);
    data_.slots.push_back(std::move(slot));
  }

  void readAnimations(const JsonField& animations) {
    for (const auto& [name, entries] : animations.members()) {
      Animation& animation = data_.animations[name];
      for (const JsonField& entry : entries.items()) {
        // A text stands for the tracks of the animation it names. This goes one level deep, as the
        // entries found there are read as tracks themselves.
        const auto tracks = entry.isText() ? animations[entry.text()].items() : std::vector{entry};
        for (const JsonField& track : tracks) readTrack(track, animation);
      }
    }
  }

  void readTrack(const JsonField& track, Animation& animation) const {
    for (const auto& [name, field] : track.members()) {
      if (name == "bones" || name == "slots") continue;
      const auto* info = std::ranges::find(kChannels, name, &ChannelInfo::name);
      if (info == std::end(kChannels)) field.fail("is not a channel");
      const std::vector<Key> keys = readKeys(field, *info);
      // The latest key of all tracks sets the duration. back() is valid because readKeys refuses
      // an empty list.
      animation.duration = std::max(animation.duration, keys.back().time);
      // Each target gets its own copy of the keys: a "rotate" list over two bones makes two
      // timelines.
      for (const JsonField& target : track[info->on_bones ? "bones" : "slots"].items()) {
        animation.timelines.push_back({info->channel, (info->on_bones ? bones_ : slots_).find(target), keys});
      }
    }
  }

  [[nodiscard]] std::vector<Key> readKeys(const JsonField& list, const ChannelInfo& info) const {
    std::vector<Key> keys;
    for (const JsonField& field : list.items()) {
      const Key key = readKey(field, info);
      // The first key may not lie before 0, but equal times are allowed: two keys at 1 s make a
      // jump there, as Timeline::sample takes the last of them.
      if (key.time < (keys.empty() ? 0 : keys.back().time)) field.fail("goes back in time");
      keys.push_back(key);
    }
    if (keys.empty()) list.fail("has no keys");
    return keys;
  }

  /// A key is [time, values..., easing], and the easing may be left out.
  [[nodiscard]] Key readKey(const JsonField& field, const ChannelInfo& info) const {
    const bool eased = info.channel != Channel::Attachment;
    const auto items = field.items(1 + info.values, 1 + info.values + (eased ? 1 : 0));
    // `arrival` shapes the way from the key before to this one. Attachments can only step, since
    // nothing lies between two indices.
    Key key{items[0].number(), {}, findEasing(eased ? "linear" : "step")};
    if (info.channel == Channel::Color) {
      key.value = readColor(items[1]);
    } else if (info.channel == Channel::Attachment) {
      key.value.x = static_cast<float>(attachmentIndex(items[1]));
    } else {
      for (std::size_t i = 0; i < info.values; ++i) key.value[static_cast<int>(i)] = items[1 + i].number();
    }
    if (items.size() > 1 + info.values) key.arrival = findEasing(items.back().text());
    if (!key.arrival) items.back().fail("is not an easing");
    return key;
  }

  [[nodiscard]] int attachmentIndex(const JsonField& field) const {
    // A JSON null is how a slot or key shows nothing; it must be caught before the lookup, which
    // reads a name.
    return field.isNull() ? SlotPose::kNothing : static_cast<int>(attachments_.find(field));
  }

  SkeletonData data_;
  Names bones_{"bone"};
  Names slots_{"slot"};
  Names attachments_{"attachment"};
};

}  // namespace

Affine Placement::matrix() const {
  const float angle = glm::radians(degrees);
  // The y axis is the x axis turned by a quarter: 90 degrees with scale (2, 3) gives, up to
  // rounding, the columns (0, 2) and (-3, 0).
  const Vec2 axis = degrees == 0 ? Vec2(1, 0) : Vec2(std::cos(angle), std::sin(angle));
  return {axis * scale.x, Vec2(-axis.y, axis.x) * scale.y, position};
}

SkeletonData SkeletonData::parse(std::string_view text, std::string_view file, const Atlas& atlas) {
  const nlohmann::json document = JsonField::parse(text, file);
  return Reader().read(JsonField(document, file), atlas);
}

}  // namespace kelsa::engine::spine
