/*
 * Turns a message from the host into a list of typed operations. `readOperations` walks the array,
 * takes each element's code and lets a fresh `ElementReader` build the body. The reader picks one
 * of two tables by the mode of the match, and the table decides which fields are read and how
 * strictly they are checked. Codes outside the table become `Unhandled`, so they still take a
 * place in the list. Readers share nothing but the log.
 */
#include "ludo/protocol/operation.h"

#include "ludo/protocol/fields.h"
#include "ludo/protocol/snapshot_reader.h"

namespace kelsa::ludo {
namespace {

using namespace incoming;
using Body = Operation::Body;

/// Reads one element. Only the keys that the operation needs in this mode are looked at, so that rubbish in
/// the others does no harm.
class ElementReader {
 public:
  ElementReader(const Fields& element, vstype mode, Log& log)
      : info_(element.object("extInfo")), ext_(info_.findObject("ext")), mode_(mode), log_(log) {}

  // The two tables differ for the same code: a server's `OP_SHOW_DICE` with a bad value fails the
  // element, while a local one becomes `RefusedDice`.
  [[nodiscard]] Body read(op code) const {
    return mode_ == GAME_VS_ONLINE || mode_ == GAME_VS_AUDIENCE ? readFromServer(code) : readLocal(code);
  }

 private:
  [[nodiscard]] Body readLocal(op code) const {
    switch (code) {
      case OP_SHOW_DICE:
        return localDice();
      case OP_REFRESH_GAME:
        return readLocalSnapshot(info_, log_);
      case OP_USE_TOOL:
        // Any cell in the element is ignored here, so the match has to let the seat choose. The
        // explicit `Body` gives both branches of the conditional a common type.
        return type() == PROP_TYPE_SET_OBSTACLE ? Body(UseTool{seat()}) : Unhandled{};
      case OP_CANCEL_SET_TOOL:
        return CancelSetTool{};
      case OP_SAVE_GAME:
        return SaveGame{};
      case OP_SHOW_NAME:
        // A local name lies directly in extInfo; the server's is read from the ext inside it.
        return showName(info_);
      default:
        return Unhandled{};
    }
  }

  [[nodiscard]] Body readFromServer(op code) const {
    switch (code) {
      case OP_NOTIFY_ROLLDICE:
        return notifyRollDice();
      case OP_SHOW_DICE:
        return showDice();
      case OP_TAKEOFF_CHESS:
        return TakeOffChess{seat(), info_.chessId(), ext_.toExt()};
      case OP_MOVE_CHESS:
        return MoveChess{seat(), info_.chessId(), info_.number("step"), readExpectedCell(info_)};
      case OP_BACKTO_ORIGINAL:
        return BackToOriginal{seat(), info_.chessId(), attacker()};
      case OP_EXIT_GAME:
        return ExitGame{seat()};
      case OP_REFRESH_GAME:
        return readServerSnapshot(info_, log_);
      case OP_USE_TOOL:
        return useTool();
      case OP_SERVER_GEN_TOOL:
        return genTool();
      case OP_SERVER_REMOVE_TOOL:
        return RemoveTool{seat(), type(), checkCell(cell())};
      case OP_PICK_TOOL:
        return PickTool{seat(), type(), checkCell(cell()), ext_.toExt()};
      case OP_TIMEOUT:
        return Timeout{};
      case OP_CANCEL_SET_TOOL:
        return CancelSetTool{};
      case OP_SHOW_NAME:
        return showName(ext_);
      default:
        return Unhandled{};
    }
  }

  [[nodiscard]] int seat() const { return info_.seat("playerId"); }
  // Only a cast, without a check. A caller that needs a real prop type has to test the result, as
  // `genTool` does.
  [[nodiscard]] proptype type() const { return static_cast<proptype>(info_.number("type")); }
  [[nodiscard]] Pos cell() const { return {ext_.decimal("board"), ext_.decimal("x"), ext_.decimal("y")}; }
  // False for the audience even at seat 3, since nobody there plays on this device.
  [[nodiscard]] bool isForUser() const { return mode_ == GAME_VS_ONLINE && seat() == kLocalSeat; }

  [[nodiscard]] NotifyRollDice notifyRollDice() const {
    return {.playerId = seat(),
            .oriPlayerId = info_.findServerId("oriPlayerId").value_or(0),
            .diceNum = info_.findNumber("diceNum"),
            .sixnum = isForUser() ? ext_.findDecimal("sixnum") : std::nullopt,
            .ext = ext_.toExt()};
  }

  // Serves both tables. In a local match `isForUser` is false, so `timed_out` stays false. An
  // absent "initiative" does not equal 0, so only an explicit 0 marks a timeout.
  [[nodiscard]] ShowDice showDice() const {
    return {.playerId = seat(),
            .diceNum = checkRange("diceNum", info_.number("diceNum"), 1, kSix),
            .reset_dice = ext_.findText(ARGS_RESET_DICE) == "1",
            .timed_out = isForUser() && ext_.findDecimal("initiative") == 0,
            .ext = ext_.toExt()};
  }

  // Catching the error here keeps the element in the list: a local roll of 7 fails the range check
  // and arrives as `RefusedDice`, where it would otherwise be lost to the match.
  [[nodiscard]] Body localDice() const {
    try {
      return showDice();
    } catch (const BadField& bad) {
      log_.debug_log("%srefused a dice value: %s", JSON_TAG, bad.what());
      return RefusedDice{};
    }
  }

  // The id may be missing, but one that is there must be a seat: 5 fails the check.
  [[nodiscard]] std::optional<int> attacker() const {
    const std::optional<int> id = mode_ == GAME_VS_AUDIENCE ? ext_.findDecimal("attackid") : std::nullopt;
    if (id) checkRange("attackid", *id, 1, kSeatCount);
    return id;
  }

  [[nodiscard]] Body useTool() const {
    if (type() != PROP_TYPE_SET_OBSTACLE) return Unhandled{};
    // All three numbers at -1 mean that the seat has yet to choose. This must be tested before
    // `checkCell`, because it names no cell.
    if (cell() == kNowhere) return UseTool{seat()};
    return UseTool{seat(), checkCell(cell())};
  }

  [[nodiscard]] Body genTool() const {
    // An unknown type or a missing coordinate makes the operation `Unhandled`; a complete but
    // impossible cell is left for `checkCell` to judge.
    if (!isPropType(type()) || !ext_.has("board") || !ext_.has("x") || !ext_.has("y")) return Unhandled{};
    return GenTool{type(), checkCell(cell())};
  }

  [[nodiscard]] Body showName(const Fields& holder) const {
    const std::optional<std::string> name = holder.findText("name");
    return name ? Body(ShowName{seat(), *name}) : Unhandled{};
  }

  // Must stay declared before `ext_`, whose initialiser reads it: members are initialised in order
  // of declaration.
  Fields info_;
  Fields ext_;
  vstype mode_;
  Log& log_;
};

}  // namespace

std::optional<std::vector<Operation>> readOperations(std::string_view text, vstype mode, Log& log) {
  std::vector<Operation> operations;
  const bool is_array = Fields::forEachIn(text, log, [&](const Fields& element) {
    const auto code = static_cast<op>(element.number("operation"));
    // The body is read before anything is added, so an element whose reading throws leaves no
    // half-filled entry behind.
    operations.push_back({code, ElementReader(element, mode, log).read(code)});
  });
  // An empty array passes this test and gives an empty list, which callers can tell from an absent
  // one.
  if (!is_array) return std::nullopt;
  return operations;
}

}  // namespace kelsa::ludo
