#pragma once

#include <optional>

#include "behavior/nodes/targets.h"
#include "behavior/runtime/node.h"

namespace kelsa {

/// Has the current person load something during init, and puts it in reach of its subtree. One node serves
/// all persons, so it keeps nothing of theirs. Outside a person scope it loads nothing and answers ERROR.
class ResourceScope : public arbor::Decorator {
 public:
  using Decorator::Decorator;

  void init(arbor::Tick& tick) final;

 private:
  arbor::Status decorate(arbor::Tick& tick) final;

  /// Loads, and passes init on within the scope.
  virtual void load(PersonTargetBase& person, arbor::Tick& tick) = 0;
  /// Runs the child within the scope.
  virtual arbor::Status run(PersonTargetBase& person, arbor::Tick& tick) = 0;
};

class ModelScope : public ResourceScope {
 public:
  explicit ModelScope(const arbor::NodeArgs& args);

 private:
  void load(PersonTargetBase& person, arbor::Tick& tick) override;
  arbor::Status run(PersonTargetBase& person, arbor::Tick& tick) override;

  std::string modelfile_;
  std::optional<std::string> physxfile_;
  Vec3 position_;
  Vec3 rotation_;  ///< Pitch, yaw and roll in degrees.
  Vec3 scale_;
};

/// Every property but "position" and "preloopcount" names a particle file.
class ParticleScope : public ResourceScope {
 public:
  explicit ParticleScope(const arbor::NodeArgs& args);

 private:
  void load(PersonTargetBase& person, arbor::Tick& tick) override;
  arbor::Status run(PersonTargetBase& person, arbor::Tick& tick) override;

  Vec3 position_;
  int loopcnt_;
  std::vector<std::string> paths_;
};

class SoundScope : public ResourceScope {
 public:
  explicit SoundScope(const arbor::NodeArgs& args)
      : ResourceScope(args), soundfile_(properties.text("soundfile")) {}

 private:
  void load(PersonTargetBase& person, arbor::Tick& tick) override;
  arbor::Status run(PersonTargetBase& person, arbor::Tick& tick) override;

  std::string soundfile_;
};

}  // namespace kelsa
