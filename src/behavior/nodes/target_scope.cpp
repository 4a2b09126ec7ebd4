/*
 * Runs one subtree for several persons in turn, switching the node memory and the scope keys
 * before each run. A fresh pass pays for the head fitting, updates the estimator and then visits
 * the persons by their position in targets_, counted from 1. If the budget runs out during a
 * person's run, the position and the best status so far are kept, and a later tick resumes there.
 * init and reset go through the same persons, so that each memory is prepared and cleared
 * separately.
 */
#include "behavior/nodes/target_scope.h"

#include <algorithm>
#include <utility>

#include "behavior/nodes/keys.h"
#include "camera/detect/basedetect.h"

namespace kelsa {
namespace {

BehaviorTargetBase* driverOf(const arbor::Tick& tick) {
  return dynamic_cast<BehaviorTargetBase*>(tick.target);
}

PersonTargetBase* targetOf(const arbor::Tick& tick, int index) {
  BehaviorTargetBase* driver = driverOf(tick);
  return driver ? driver->GetTarget(index) : nullptr;
}

/// A person's entry in a list by person; null when the list is shorter or missing.
template <class Entry>
const Entry* entryFor(int index, const std::vector<Entry>* list) {
  // Persons count from 1 and list entries from 0: person 2 reads entry 1, and in a list of two,
  // person 3 gets null. The index must be at least 1, which the constructor's loop ensures.
  // cmp_less_equal compares int with size_t without a sign conversion.
  return list && std::cmp_less_equal(index, list->size()) ? &(*list)[index - 1] : nullptr;
}

}  // namespace

TargetScope::TargetScope(const arbor::NodeArgs& args, basedetect& videodecet, PostureEstimator& transposture)
    : Decorator(args), videodecet_(videodecet), transposture_(transposture) {
  for (int index = 1; index <= kMaxPersons; ++index) {
    // Only persons that are switched on get an entry, so position and index can differ: with 1 and
    // 3 on, position 2 is person 3.
    if (properties.isOn("pepole_" + std::to_string(index))) targets_.emplace_back().index = index;
  }
}

void TargetScope::init(arbor::Tick& tick) {
  BehaviorTargetBase* driver = driverOf(tick);
  for (Person& person : targets_) {
    PersonTargetBase* target = driver ? &driver->CreateTarget(person.index) : nullptr;
    const arbor::ScopedKey scope(tick.blackboard, keys::targetscope, target);
    // Must come before Decorator::init, or the subtree would set up the memory of the person
    // before.
    tick.nodestage = &person.nodestage;
    Decorator::init(tick);
  }
}

void TargetScope::reset(arbor::Tick& tick) {
  for (Person& person : targets_) {
    const arbor::ScopedKey scope(tick.blackboard, keys::targetscope, targetOf(tick, person.index));
    tick.nodestage = &person.nodestage;
    Decorator::reset(tick);
  }
}

arbor::Status TargetScope::decorate(arbor::Tick& tick) {
  const std::optional<arbor::Cut> cut = tick.takeCut(*this);
  const dorviknode::CameraNode* camera = tick.blackboard.get(keys::maincamera);
  const Faces* faces = videodecet_.GetFaces();
  if (!faces || !camera) {
    // With no pass under way there is nothing to resume, so the lack of faces or camera is an
    // error.
    if (!cut) return arbor::ERROR;
    // A pass that has got this far waits for a frame with faces.
    tick.keepCut(*this, *cut);
    tick.cutHere();
    return arbor::RUNNING;
  }
  // The heads were fitted, and paid for, in the tick that started the persons.
  if (cut && cut->position > 0) return runPersons(tick, *faces, cut->position, cut->before);
  // The cost is claimed before the work: at 1000 visits a face, two faces take 2000. If the budget
  // refuses, neither the fitting nor any person runs in this tick.
  if (!tick.spend(transposture_.visitsPerFace() * static_cast<std::int64_t>(faces->size()))) {
    return arbor::RUNNING;
  }
  // Has to precede the persons, since runPerson takes their postures from it.
  transposture_.Update(*faces, *camera);
  // ERROR is the starting status, so it is also the answer when no person is switched on.
  return runPersons(tick, *faces, 1, arbor::ERROR);
}

arbor::Status TargetScope::runPersons(arbor::Tick& tick, const Faces& faces, std::size_t first,
                                      arbor::Status before) {
  arbor::Status status = before;
  for (std::size_t position = first; position <= targets_.size(); ++position) {
    const arbor::Status answer = runPerson(tick, targets_[position - 1], faces);
    // A cut person's answer is not final and is left out of the status. If position 1 gave SUCCESS
    // and position 2 is cut, the pass keeps position 2 with SUCCESS and later runs position 2
    // again before combining.
    if (tick.isCut()) [[unlikely]] {
      tick.keepCut(*this, {.position = static_cast<std::uint32_t>(position), .before = status});
      break;
    }
    status = std::min(status, answer);
  }
  return status;
}

arbor::Status TargetScope::runPerson(arbor::Tick& tick, Person& person, const Faces& faces) {
  PersonTargetBase* target = targetOf(tick, person.index);
  if (!target) return arbor::ERROR;
  const faceinfo* face = entryFor(person.index, &faces);
  // In a resumed pass the faces can be newer than the postures, so the posture list may be too
  // short for a face that exists; the person then gets the default posture.
  const HeadPosture* posture = face ? entryFor(person.index, &transposture_.GetPostures()) : nullptr;
  target->SetPosture(posture ? posture->position : defaultposition,
                     posture ? posture->rotation : defaultrotation);
  target->UpdateIndex(person.index, static_cast<int>(faces.size()));

  tick.nodestage = &person.nodestage;
  // The face may be null here. The child still runs, and actions scoped to the face answer ERROR.
  const arbor::ScopedKey face_scope(tick.blackboard, keys::facescope, face);
  const arbor::ScopedKey action_scope(tick.blackboard, keys::actionscope,
                                      entryFor(person.index, videodecet_.GetActions()));
  const arbor::ScopedKey target_scope(tick.blackboard, keys::targetscope, target);
  return child->_execute(tick);
}

}  // namespace kelsa
