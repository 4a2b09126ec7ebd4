#pragma once

#include <memory>
#include <optional>

#include "ludo/view/stage.h"

namespace kelsa {
namespace engine {
class BindRectComponent;
}
namespace dorviknode {
class TransNode;
}
}  // namespace kelsa

namespace kelsa::ludo {

/// The marker of one prop on a cell. It starts hidden and may be shown any number of times, anywhere.
class Props {
 public:
  Props(Stage stage, proptype type, std::optional<propsubtype> subtype, Pos pos);
  ~Props();

  void show(Vec2 position);
  /// Also ends the blink.
  void hide();
  [[nodiscard]] bool isShown() const { return shown_; }
  /// Whether the point lies on the picture, shown or not.
  [[nodiscard]] bool isSelected(Vec2 pt) const;

  /// Starts the blink of a fence that has been shown.
  void startObsAni();
  /// True from the end of the blink until the marker is hidden.
  bool Update(double def);
  [[nodiscard]] bool isBlinking() const { return blinking_; }
  void rescale(float ratio);

  const proptype type;
  const std::optional<propsubtype> subtype;
  Pos pos;  ///< The cell it reports when pressed.

 private:
  Stage stage_;
  std::unique_ptr<dorviknode::TransNode> root_;
  std::unique_ptr<BaseImageNode> backing_;  ///< Only under an unconfirmed fence.
  std::unique_ptr<BaseImageNode> image_;
  engine::BindRectComponent* touch_;      ///< Owned by the root.
  std::unique_ptr<BaseSpineNode> blink_;  ///< From the first show of a fence on.
  bool shown_ = false;
  bool blinking_ = false;
};

}  // namespace kelsa::ludo
