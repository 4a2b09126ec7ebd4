#pragma once

#include <deque>

#include "behavior/nodes/posture_estimator.h"
#include "behavior/runtime/node.h"

namespace kelsa {

class basedetect;

/// Runs its subtree once for each person that "pepole_1" to "pepole_3" switch on, with or without a face,
/// and answers the best of the statuses. Each person has a node memory of their own; the last one stays in
/// force after the scope. Without a face list or "maincamera" it runs nothing and answers ERROR. After a cut
/// it goes on in the next tick with the person whose run was cut.
class TargetScope : public arbor::Decorator {
 public:
  /// Of a person without a face.
  static constexpr Vec3 defaultposition = HeadPosture{}.position;
  static constexpr Quat defaultrotation = HeadPosture{}.rotation;
  /// What fitting a head to one face costs of a tick's budget: about 30 us on the desktop.
  static constexpr std::int64_t kVisitsPerFace = 1000;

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
  arbor::Status runPerson(arbor::Tick& tick, Person& person, const Faces& faces);

  basedetect& videodecet_;
  PostureEstimator& transposture_;
  std::deque<Person> targets_;
};

}  // namespace kelsa
