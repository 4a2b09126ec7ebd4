/*
 * Places the two buttons beside a cell and tells which one a press means. The drawing and the hit
 * test both start from boxCentre, so they agree as long as centre_ follows the stage's scale. pos_
 * doubles as the sign that the box is shown.
 */
#include "ludo/view/confirm_box.h"

#include <algorithm>

#include "framework/sprites/base_image_node.h"
#include "ludo/view/seat_layout.h"

namespace kelsa::ludo {
namespace {

// In design pixels.
constexpr float kuangWid = 120;
constexpr float kuangHei = 54;
constexpr float btnCancelWid = 54;
constexpr float btnSureWid = btnCancelWid;
constexpr float qipanWid = 726;

constexpr Vec2 kHalfBox{kuangWid / 2, kuangHei / 2};
constexpr float kHalfButton = btnSureWid / 2;
constexpr float kHalfBoard = qipanWid / 2;

Vec2 boxCentre(Vec2 cell_centre, bool flip, float scale) {
  // Keeps the box within the board's sides: at scale 1 a cell at x = 350 gets a box centred on
  // 303, whose right edge is at 363. The height is not limited.
  const float reach = (kHalfBoard - kHalfBox.x) * scale;
  const float gap = (kCellSize / 2 + kHalfBox.y) * scale;
  return {std::clamp(cell_centre.x, -reach, reach), cell_centre.y + (flip ? gap : -gap)};
}

}  // namespace

ConfirmBox::ConfirmBox(Stage stage)
    : stage_(stage),
      cancel_(stage.sprite(LudoDefined::kuang_btns.btn_cancel, L_ALERT)),
      sure_(stage.sprite(LudoDefined::kuang_btns.btn_sure, L_ALERT)) {}

ConfirmBox::~ConfirmBox() = default;

Vec2 ConfirmBox::buttonPoint(AlertButton button, Vec2 cell_centre, bool flip, float scale) {
  // At scale 1 the middles lie 33 to either side, so each button ends flush with the box.
  const float spread = (kHalfBox.x - kHalfButton) * scale;
  return boxCentre(cell_centre, flip, scale) + Vec2(button == AlertButton::Sure ? spread : -spread, 0);
}

void ConfirmBox::show(Pos pos, Vec2 cell_centre, bool flip) {
  pos_ = pos;
  centre_ = boxCentre(cell_centre, flip, stage_.scale());
  for (const auto& [button, answer] :
       {std::pair{cancel_.get(), AlertButton::Cancel}, {sure_.get(), AlertButton::Sure}}) {
    button->SetLocalPosition(Vec3(buttonPoint(answer, cell_centre, flip, stage_.scale()), 0));
    button->SetLocalRotation(flip ? kHalfTurn : 0);
    button->SetShow(true);
  }
}

void ConfirmBox::hide() {
  pos_.reset();
  cancel_->SetShow(false);
  sure_->SetShow(false);
}

void ConfirmBox::rescale(float ratio) {
  // test compares the stored centre with a half size taken from the present scale, so the centre
  // has to grow by the same ratio.
  centre_ *= ratio;
  ludo::rescale(*cancel_, ratio);
  ludo::rescale(*sure_, ratio);
}

AlertClick ConfirmBox::test(Vec2 point) const {
  if (!pos_) return {};
  const Vec2 half = kHalfBox * stage_.scale();
  // Each half of the box answers as a whole, also beside its button; only the exact middle line
  // belongs to neither.
  if (!Rect{centre_ - half, centre_ + half}.contains(point) || point.x == centre_.x) {
    return {*pos_, AlertButton::Elsewhere};
  }
  return {*pos_, point.x < centre_.x ? AlertButton::Cancel : AlertButton::Sure};
}

}  // namespace kelsa::ludo
