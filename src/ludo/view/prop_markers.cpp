/*
 * Keeps a marker for each pair of kind and cell in use, and reuses markers instead of building new
 * ones each time. props_ owns those in use, props_cache_ owns the retired ones, pooled by kind,
 * and props_pos_ only points at the marker last shown on a cell. A marker that show hides in
 * favour of a newer one on its cell stays in props_ until it is retired.
 */
#include "ludo/view/prop_markers.h"

namespace kelsa::ludo {

void PropMarkers::show(proptype type, Subtype subtype, Pos pos, Vec2 position) {
  const Kind kind(type, subtype);
  // At most one fence is in editing, so earlier ones go first. This must come before on_cell is
  // taken, because retire erases entries of props_pos_ and could leave that reference dangling.
  if (type == PROP_TYPE_SET_OBSTACLE && subtype == PROP_SUB_EDIT) {
    for (auto entry = props_.begin(); entry != props_.end();) {
      entry = entry->first.first == kind ? retire(entry) : std::next(entry);
    }
  }
  Props*& on_cell = props_pos_[pos];
  if (on_cell) on_cell->hide();
  auto& marker = props_[{kind, pos}];
  if (!marker) marker = obtain(kind, pos);
  on_cell = marker.get();
  marker->show(position);
}

void PropMarkers::hide(proptype type, Pos pos) {
  retire({{type, std::nullopt}, pos});
  props_pos_.erase(pos);
}

void PropMarkers::clear(proptype type, Pos pos) {
  for (const propsubtype subtype : {PROP_SUB_SYSTEM, PROP_SUB_EDIT, PROP_SUB_FINAL})
    retire({{type, subtype}, pos});
  hide(type, pos);
}

void PropMarkers::clearAll() {
  while (!props_.empty()) retire(props_.begin());
}

void PropMarkers::blinkFence(Pos pos) {
  if (Props* fence = confirmedFence(pos)) fence->startObsAni();
}

bool PropMarkers::isFenceBlinking(Pos pos) const {
  const Props* fence = confirmedFence(pos);
  // A missing fence counts as not blinking, which lets reportFenceStops end a stop whose fence is
  // gone.
  return fence && fence->isBlinking();
}

void PropMarkers::update(double seconds) {
  for (const auto& [key, marker] : props_) marker->Update(seconds);
}

void PropMarkers::rescale(float ratio) {
  for (const auto& [key, marker] : props_) marker->rescale(ratio);
  // Pooled markers are scaled too, since obtain changes only their cell on reuse.
  for (const auto& [kind, pool] : props_cache_) {
    for (const auto& marker : pool) marker->rescale(ratio);
  }
}

const Props* PropMarkers::findAt(Vec2 point) const {
  for (const auto& [key, marker] : props_) {
    if (marker->isSelected(point)) return marker.get();
  }
  return nullptr;
}

const Props* PropMarkers::shownOn(Pos pos) const {
  for (const auto& [key, marker] : props_) {
    if (marker->pos == pos && marker->isShown()) return marker.get();
  }
  return nullptr;
}

std::unique_ptr<Props> PropMarkers::obtain(const Kind& kind, Pos pos) {
  auto& pool = props_cache_[kind];
  if (pool.empty()) return std::make_unique<Props>(stage_, kind.first, kind.second, pos);
  std::unique_ptr<Props> marker = std::move(pool.back());
  pool.pop_back();
  marker->pos = pos;
  return marker;
}

PropMarkers::Registry::iterator PropMarkers::retire(Registry::iterator entry) {
  auto& [key, marker] = *entry;
  marker->hide();
  // The marker may be reused elsewhere, where the next prop of this cell must not hide it.
  std::erase_if(props_pos_, [retired = marker.get()](const auto& cell) { return cell.second == retired; });
  // `key` refers into the entry, so the pool has to be chosen before the erase.
  props_cache_[key.first].push_back(std::move(marker));
  return props_.erase(entry);
}

void PropMarkers::retire(const Key& key) {
  if (const auto entry = props_.find(key); entry != props_.end()) retire(entry);
}

Props* PropMarkers::confirmedFence(Pos pos) const {
  const auto entry = props_.find({{PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL}, pos});
  return entry == props_.end() ? nullptr : entry->second.get();
}

}  // namespace kelsa::ludo
