// A server's match: props and fences.

#include <algorithm>

#include "ludo/match/server_match.h"

namespace kelsa::ludo {
namespace {

// The two halves have the shapes of the match's props_Infos and gamerProp, so refreshProps can
// compare them side by side and then move them in.
struct SortedProps {
  PropsInfos system;
  std::map<int, PropsInfos> fences;  ///< By seat.
};

SortedProps sortProps(const std::vector<PropInfo>& listed) {
  SortedProps props;
  // Owner 0 is the system. A seat gets an entry in `fences` only when it owns a listed prop, so no
  // listed entry is empty.
  for (const auto& [pos, type, owner] : listed)
    (owner == 0 ? props.system : props.fences[owner]).addProp(pos, type);
  return props;
}

// Looks one way only: what `held` has beyond the listed props does not matter here, so a caller
// that wants equality compares the sizes too.
bool holdsAll(const PropsInfos& held, const PropsInfos& listed) {
  return std::ranges::all_of(listed.props_Infos,
                             [&](const Prop& prop) { return held.getProp(prop.pos) == prop.props_id; });
}

/// A system prop that only the match holds makes no difference; a seat's empty list of fences does.
bool propsDiffer(const MatchController& match, const SortedProps& listed) {
  const auto same = [](const auto& held, const auto& fences) {
    return held.first == fences.first && held.second.props_Infos.size() == fences.second.props_Infos.size() &&
           holdsAll(held.second, fences.second);
  };
  return !holdsAll(match.props_Infos, listed.system) ||
         !std::ranges::equal(match.gamerProp, listed.fences, same);
}

}  // namespace

void ServerMatch::handleOpeartionUseProp(const incoming::UseTool& use) {
  if (use.cell) addPlayerProp(use.playerId, PROP_TYPE_SET_OBSTACLE, *use.cell);
}

void ServerMatch::addPlayerProp(int playerId, proptype propId, Pos pos) {
  PropsInfos& fences = gamerProp[playerId];
  if (!fences.getProp(pos)) fences.addProp(pos, propId);
  showFence(pos);
}

void ServerMatch::sendPlayerGetPropMessage(const incoming::PickTool& pick) const {
  msgsender_.sendPlayerGetPropMessage(current_gamer_id.value_or(0), pick.type,
                                      drawer_.getScreenPos(pick.cell), pick.ext);
}

void ServerMatch::refreshProps(const ServerSnapshot& snapshot) {
  // A snapshot without the list leaves the props alone. An empty list still counts, and clears any
  // fences that are held.
  if (!snapshot.magicInfos) return;
  SortedProps listed = sortProps(*snapshot.magicInfos);
  if (!propsDiffer(*this, listed)) return;

  drawer_.clearAllProps();
  // Has to run before the move below, which empties the list it reads. That assignment also
  // replaces whatever addProp recorded in props_Infos.
  for (const auto& [type, pos] : listed.system.props_Infos) addProp(type, pos);
  props_Infos = std::move(listed.system);
  log.debug_log("refreshUI system props:%d", props_Infos.props_Infos.size());
  gamerProp = std::move(listed.fences);
  for (const auto& [seat, fences] : gamerProp) {
    for (const Prop& fence : fences.props_Infos) showFence(fence.pos);
  }
}

}  // namespace kelsa::ludo
