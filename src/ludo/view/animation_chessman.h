#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class ShadowPoint;

enum class chessmanstage { CM_IDLE = 1, CM_SELECT = 2, CM_MOVEING = 3, CM_HIT = 4, CM_CRY = 5 };
using enum chessmanstage;

/// A chessman on screen: its body, its selection ring and its landing shadows. Any call may come in any
/// stage, and the last one decides.
class AnimationChessman {
 public:
  struct SkinFiles {
    std::string atlas;
    std::string skel;
  };

  /// Hidden and idle. Without a colour it takes the one with its seat's number.
  AnimationChessman(Stage stage, int playerindex, int index, std::optional<playercolor> color,
                    std::string_view chessSkin);
  ~AnimationChessman();

  /// The skeletons under a folder prefix, provided those of all four colours are there. The prefix starts
  /// with a scheme: a skin is never looked for elsewhere on the disk.
  [[nodiscard]] std::optional<ByColor<SkinFiles>> useChessSkin(std::string_view chessSkin) const;

  /// True whenever it is idle after this step.
  bool Update(double timespan);

  void ReadySelect();
  /// Also ends a move, where the chessman stands.
  void SilentSelect();
  void SetPosition(Vec2 p);
  /// Hops to `p` in a straight line, at full size.
  void MovePosition(Vec2 p);
  /// The same without the hop.
  void MovePositionBack(Vec2 p);
  void Hit(bool Reversal);
  void cry();

  /// Whether the point lies in its touch rectangle, shown or not.
  [[nodiscard]] bool isSelected(Vec2 pt) const;
  /// In board space, per second.
  void setSpeed(float speed) { speed_ = speed; }
  /// The body only.
  void setShow(bool isShow);
  void setScale(float s);
  /// Lays it out for `ratio` times the scale it has, also in the middle of a move.
  void rescale(float ratio);

  [[nodiscard]] chessmanstage stage() const { return activity_; }
  [[nodiscard]] Vec2 position() const { return position_; }
  [[nodiscard]] float scale() const { return scale_; }
  [[nodiscard]] float speed() const { return speed_; }
  [[nodiscard]] bool isShown() const;
  /// Where its body is drawn among the chessmen: a bigger depth stands in front.
  [[nodiscard]] float depth() const;

  const int playerindex;
  const int chessid;

 private:
  void loadBody(playercolor color, std::string_view chessSkin);
  void restBody();
  void playBody(std::string_view animation, bool loop);
  void startMove(Vec2 target);
  void step(double timespan);
  void land();

  Stage stage_;
  std::unique_ptr<dorviknode::TransNode> root_;
  std::unique_ptr<BaseSpineNode> body_;
  std::unique_ptr<BaseSpineNode> ring_;
  engine::BindRectComponent* touch_;  ///< Owned by the root.
  std::vector<ShadowPoint> shadows_;
  std::size_t next_shadow_ = 0;

  chessmanstage activity_ = CM_IDLE;
  bool playsequence_ = true;  ///< Whether the body is animated during a move.
  float speed_ = 128;
  float scale_ = 1;
  Vec2 position_{};
  Vec2 target_{};
  Vec2 direction_{};  ///< Of unit length, or zero for a move that has nowhere to go.
};

}  // namespace kelsa::ludo
