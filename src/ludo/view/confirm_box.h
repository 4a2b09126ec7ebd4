#pragma once

#include <memory>

#include "ludo/view/stage.h"

namespace kelsa::ludo {

/// Where a press lies with respect to the confirm box. Sure and Cancel are also the answers' codes.
enum class AlertButton { Hidden = -2, Elsewhere = -1, Cancel = 0, Sure = 1 };

struct AlertClick {
  Pos pos = kNowhere;  ///< The cell the box belongs to.
  AlertButton btn_index = AlertButton::Hidden;

  friend bool operator==(const AlertClick&, const AlertClick&) = default;
};

/// The cancel and confirm buttons next to a fence that is being placed. Cancel is always on the left.
class ConfirmBox {
 public:
  explicit ConfirmBox(Stage stage);
  ~ConfirmBox();

  /// Where `show` puts the middle of Sure or Cancel, at a global scale.
  [[nodiscard]] static Vec2 buttonPoint(AlertButton button, Vec2 cell_centre, bool flip, float scale);

  /// Below the cell, or with `flip` above it and upside down, for a player on the far side of the device.
  void show(Pos pos, Vec2 cell_centre, bool flip);
  void hide();
  [[nodiscard]] AlertClick test(Vec2 point) const;
  void rescale(float ratio);

 private:
  Stage stage_;
  std::unique_ptr<BaseImageNode> cancel_;
  std::unique_ptr<BaseImageNode> sure_;
  std::optional<Pos> pos_;  ///< While it is shown.
  Vec2 centre_{};
};

}  // namespace kelsa::ludo
