#pragma once

#include <deque>

#include "behavior/nodes/posture_estimator.h"
#include "behavior/runtime/node.h"

namespace kelsa {

class basedetect;

/// Runs its subtree once for each person that "pepole_1" to "pepole_3" switch on, with or without a face,
/// and answers the best of the statuses. Each person has a node memory of their own; the last one stays in
/// force after the scope. Without a face list or "maincamera" it runs nothing and answers ERROR. Fitting the
/// heads costs the estimator's visits of the tick's budget. After a cut it goes on in a later tick that has
/// faces with the person whose run was cut, by that tick's faces and without fitting again.
class TargetScope : public arbor::Decorator {
 public:
  /// Of a person without a face.
  static constexpr Vec3 defaultposition = HeadPosture{}.position;
  static constexpr Quat defaultrotation = HeadPosture{}.rotation;

  TargetScope(const arbor::NodeArgs& args, basedetect& videodecet, PostureEstimator& transposture);

  void init(arbor::Tick& tick) override;
  void reset(arbor::Tick& tick) override;
  [[nodiscard]] std::size_t passes() const override { return targets_.size(); }

 private:
  struct Person {
    int index;
    arbor::Blackboard nodestage;
  };

  arbor::Status decorate(arbor::Tick& tick) override;
  arbor::Status runPersons(arbor::Tick& tick, const Faces& faces, std::size_t first, arbor::Status before);
  arbor::Status runPerson(arbor::Tick& tick, Person& person, const Faces& faces);

  basedetect& videodecet_;
  PostureEstimator& transposture_;
  std::deque<Person> targets_;
};

}  // namespace kelsa
