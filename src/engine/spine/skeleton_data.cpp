#include "engine/spine/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/spine/field.h"

namespace kelsa::engine::spine {
namespace {

using Channel = Timeline::Channel;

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

  bool add(const std::string& name) { return indices_.emplace(name, indices_.size()).second; }
  [[nodiscard]] std::size_t size() const { return indices_.size(); }
  [[nodiscard]] std::size_t at(const std::string& name) const { return indices_.at(name); }

  std::string declare(const Field& field) {
    if (!add(field.text())) field.fail(fmt::format("repeats the {} \"{}\"", kind_, field.text()));
    return field.text();
  }

  [[nodiscard]] std::size_t find(const Field& field) const {
    const auto found = indices_.find(field.text());
    if (found == indices_.end()) field.fail(fmt::format("names the unknown {} \"{}\"", kind_, field.text()));
    return found->second;
  }

 private:
  const char* kind_;
  std::map<std::string, std::size_t> indices_;
};

Affine readPlacement(const Field& field) {
  Placement placement;
  if (field.has("position")) placement.position = field["position"].pair();
  if (field.has("rotation")) placement.degrees = field["rotation"].number();
  if (field.has("scale")) placement.scale = field["scale"].pair();
  return placement.matrix();
}

Attachment readAttachment(const std::string& name, const Field& field, const Atlas& atlas) {
  const std::string region_name = field.has("region") ? field["region"].text() : name;
  const auto region = atlas.regions.find(region_name);
  if (region == atlas.regions.end()) field.fail(fmt::format("needs the atlas region \"{}\"", region_name));
  const Affine place = readPlacement(field);
  const Vec2 half = region->second.size / 2.0F;
  return {{place * Vec3(-half.x, half.y, 1), place * Vec3(-half, 1), place * Vec3(half, 1),
           place * Vec3(half.x, -half.y, 1)},
          region->second.uv};
}

class Reader {
 public:
  SkeletonData read(const Field& root, const Atlas& atlas) && {
    data_.image = atlas.image;
    for (const Field& bone : root["bones"].items()) readBone(bone);
    readSkins(root["skins"], atlas);
    for (const Field& slot : root["slots"].items()) readSlot(slot);
    if (root.has("animations")) readAnimations(root["animations"]);
    return std::move(data_);
  }

 private:
  void readBone(const Field& field) {
    BoneData bone{.bind = readPlacement(field)};
    if (field.has("parent")) bone.parent = bones_.find(field["parent"]);
    bone.name = bones_.declare(field["name"]);
    data_.bones.push_back(std::move(bone));
  }

  void readSkins(const Field& skins, const Atlas& atlas) {
    for (const auto& skin : skins.members()) {
      for (const auto& attachment : skin.second.members()) attachments_.add(attachment.first);
    }
    const auto laidOver = [&](Skin skin, const Field& entries) {
      for (const auto& [name, field] : entries.members()) {
        skin[attachments_.at(name)] = readAttachment(name, field, atlas);
      }
      return skin;
    };
    const Skin plain = laidOver(Skin(attachments_.size()), skins[SkeletonData::kDefaultSkin]);
    for (const auto& [name, entries] : skins.members()) data_.skins[name] = laidOver(plain, entries);
  }

  void readSlot(const Field& field) {
    SlotData slot{slots_.declare(field["name"]), bones_.find(field["bone"])};
    if (field.has("attachment")) slot.bind.attachment = attachmentIndex(field["attachment"]);
    if (field.has("color")) slot.bind.color = field["color"].color();
    data_.slots.push_back(std::move(slot));
  }

  void readAnimations(const Field& animations) {
    for (const auto& [name, entries] : animations.members()) {
      Animation& animation = data_.animations[name];
      for (const Field& entry : entries.items()) {
        const auto tracks = entry.isText() ? animations[entry.text().c_str()].items() : std::vector{entry};
        for (const Field& track : tracks) readTrack(track, animation);
      }
    }
  }

  void readTrack(const Field& track, Animation& animation) const {
    for (const auto& [name, field] : track.members()) {
      if (name == "bones" || name == "slots") continue;
      const auto* info = std::ranges::find(kChannels, name, &ChannelInfo::name);
      if (info == std::end(kChannels)) field.fail("is not a channel");
      const std::vector<Key> keys = readKeys(field, *info);
      animation.duration = std::max(animation.duration, keys.back().time);
      for (const Field& target : track[info->on_bones ? "bones" : "slots"].items()) {
        animation.timelines.push_back({info->channel, (info->on_bones ? bones_ : slots_).find(target), keys});
      }
    }
  }

  [[nodiscard]] std::vector<Key> readKeys(const Field& list, const ChannelInfo& info) const {
    std::vector<Key> keys;
    for (const Field& field : list.items()) {
      const Key key = readKey(field, info);
      if (key.time < (keys.empty() ? 0 : keys.back().time)) field.fail("goes back in time");
      keys.push_back(key);
    }
    if (keys.empty()) list.fail("has no keys");
    return keys;
  }

  /// A key is [time, values..., easing], and the easing may be left out.
  [[nodiscard]] Key readKey(const Field& field, const ChannelInfo& info) const {
    const bool eased = info.channel != Channel::Attachment;
    const auto items = field.items(1 + info.values, 1 + info.values + (eased ? 1 : 0));
    Key key{items[0].number(), {}, findEasing(eased ? "linear" : "step")};
    if (info.channel == Channel::Color) {
      key.value = items[1].color();
    } else if (info.channel == Channel::Attachment) {
      key.value.x = static_cast<float>(attachmentIndex(items[1]));
    } else {
      for (std::size_t i = 0; i < info.values; ++i) key.value[static_cast<int>(i)] = items[1 + i].number();
    }
    if (items.size() > 1 + info.values) key.arrival = findEasing(items.back().text());
    if (!key.arrival) items.back().fail("is not an easing");
    return key;
  }

  [[nodiscard]] int attachmentIndex(const Field& field) const {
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
  const Vec2 axis = degrees == 0 ? Vec2(1, 0) : Vec2(std::cos(angle), std::sin(angle));
  return {axis * scale.x, Vec2(-axis.y, axis.x) * scale.y, position};
}

SkeletonData SkeletonData::parse(std::string_view text, std::string_view file, const Atlas& atlas) {
  const nlohmann::json document = Field::parse(text, file);
  return Reader().read(Field(document, file), atlas);
}

}  // namespace kelsa::engine::spine
