/*
 * Places rank and leave marks on the bases and builds the name labels. Rank marks are stored by
 * rank and leave marks by seat; the seat kept in a mark records that it is shown, and rankOf and
 * hasLeft read only that. The mark sprites are made once and reused, while a label is built anew
 * by each showName and freed by dropNames.
 */
#include "ludo/view/base_marks.h"

#include <utility>

#include <fmt/core.h>

#include "framework/sprites/base_app_text_node.h"
#include "framework/sprites/base_image_node.h"
#include "ludo/view/board.h"
#include "ludo/view/seat_layout.h"

namespace kelsa::ludo {

BaseMarks::BaseMarks(Stage stage, const Board& board) : stage_(stage), board_(board) {
  for (std::size_t i = 0; i < ranks_.size(); ++i)
    ranks_[i].sprite = stage.sprite(LudoDefined::rank[i], L_PATH);
  for (Mark& mark : leaves_) mark.sprite = stage.sprite(LudoDefined::leave, L_PATH);
}

BaseMarks::~BaseMarks() = default;

void BaseMarks::showRank(int player_id, int rank) {
  if (rank >= 1 && rank <= std::ssize(ranks_)) show(ranks_[rank - 1], player_id);
}

void BaseMarks::showLeave(int player_id) {
  show(leaves_[indexOf(player_id)], player_id);
}

void BaseMarks::hideMarks() {
  const auto hide = [](Mark& mark) {
    // Seat and sprite change together, since the queries look at the seat and not at the sprite.
    mark.seat.reset();
    mark.sprite->SetShow(false);
  };
  for (Mark& mark : ranks_) hide(mark);
  for (Mark& mark : leaves_) hide(mark);
}

std::optional<int> BaseMarks::rankOf(int player_id) const {
  for (int rank = 1; rank <= std::ssize(ranks_); ++rank) {
    // An empty seat equals no number, so hidden marks are passed over.
    if (ranks_[rank - 1].seat == player_id) return rank;
  }
  return std::nullopt;
}

bool BaseMarks::hasLeft(int player_id) const {
  return leaves_[indexOf(player_id)].seat.has_value();
}

void BaseMarks::showName(int player_id, std::string_view name, bool flip) {
  stage_.log().LOG(fmt::format("showPlayerName start name:{}", name));
  const Vec2 position = kSeatLayouts[indexOf(player_id)].name * stage_.scale();
  Name& label = names_[indexOf(player_id)];
  // Replaces any earlier label of this seat, plate and text together.
  label = {stage_.sprite(LudoDefined::name_plate, L_SHADOW, position),
           std::make_unique<BaseAppTextNode>(stage_.context())};
  // The callback holds a bare pointer to the plate, so the plate has to exist for as long as the
  // callback can run.
  label.text->CreateResource(
      std::string(name), 22, {85, 154, 61, 255}, std::string(LudoDefined::font.default_app_font), 220,
      BaseAppTextNode::ALIGNMENT_CENTER, true, [&log = stage_.log(), plate = label.plate.get()] {
        log.LOG("showPlayerName success");
        plate->SetShow(true);
      });
  label.text->SetLocalPosition(Vec3(position, 0));
  label.text->SetLayer(static_cast<int>(L_PLAYER));
  // Only the text is turned; the plate stays as it is.
  if (flip) label.text->SetLocalRotation(kHalfTurn);
  label.text->SetShow(true);
}

void BaseMarks::dropNames() {
  names_ = {};
}

void BaseMarks::rescale(float ratio) {
  // Hidden marks are rescaled too, because the same sprites are shown again later.
  for (Mark& mark : ranks_) ludo::rescale(*mark.sprite, ratio);
  for (Mark& mark : leaves_) ludo::rescale(*mark.sprite, ratio);
  for (Name& name : names_) {
    // A seat without a name has neither plate nor text.
    if (!name.plate) continue;
    ludo::rescale(*name.plate, ratio);
    // A picture that is still on its way takes the scale of its arrival.
    ludo::rescale(name.text->image, ratio);
  }
}

void BaseMarks::show(Mark& mark, int player_id) {
  mark.seat = player_id;
  // Looked up at each showing, so a rank mark that changes seats moves to the new base.
  mark.sprite->SetLocalPosition(Vec3(board_.baseCentre(player_id), 0));
  mark.sprite->SetShow(true);
}

}  // namespace kelsa::ludo
