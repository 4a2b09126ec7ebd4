#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ludo/view/props.h"

namespace kelsa::ludo {

/// The markers on the board. None is ever destroyed: one that is no longer wanted waits in a pool for the
/// next marker of its kind.
class PropMarkers {
 public:
  using Subtype = std::optional<propsubtype>;

  explicit PropMarkers(Stage stage) : stage_(stage) {}

  /// A marker that was on the cell is hidden but stays registered. There is one unconfirmed fence at a time.
  void show(proptype type, Subtype subtype, Pos pos, Vec2 position);
  /// Removes the marker without a subtype.
  void hide(proptype type, Pos pos);
  /// Removes the markers of that type, whatever their subtype.
  void clear(proptype type, Pos pos);
  void clearAll();

  void blinkFence(Pos pos);
  [[nodiscard]] bool isFenceBlinking(Pos pos) const;
  void update(double seconds);
  /// Lays every marker out for `ratio` times the scale it has, also those in the pool.
  void rescale(float ratio);

  /// A registered marker, shown or hidden, under the point.
  [[nodiscard]] const Props* findAt(Vec2 point) const;
  /// The marker that is seen on the cell.
  [[nodiscard]] const Props* shownOn(Pos pos) const;

 private:
  using Kind = std::pair<proptype, Subtype>;
  using Key = std::pair<Kind, Pos>;
  using Registry = std::map<Key, std::unique_ptr<Props>>;

  std::unique_ptr<Props> obtain(const Kind& kind, Pos pos);
  Registry::iterator retire(Registry::iterator entry);
  void retire(const Key& key);
  [[nodiscard]] Props* confirmedFence(Pos pos) const;

  Stage stage_;
  Registry props_;
  std::map<Pos, Props*> props_pos_;  ///< The registered marker last shown on each cell.
  std::map<Kind, std::vector<std::unique_ptr<Props>>> props_cache_;
};

}  // namespace kelsa::ludo
