#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::test {

/// Answers the statuses in "says" (S, F, R, E) in turn and then stays at the last. Writes its id to the trace
/// when it runs, with "+" in front on init and "-" on reset.
class Scripted : public arbor::Action {
 public:
  Scripted(const arbor::NodeArgs& args, std::string& trace)
      : Action(args), says_(properties.text("says")), trace_(trace) {}

  void init(arbor::Tick&) override { trace_ += '+' + id.toString(); }
  void reset(arbor::Tick&) override { trace_ += '-' + id.toString(); }
  arbor::Status tick(arbor::Tick&) override {
    trace_ += id.toString();
    const char letter = says_.front();
    if (says_.size() > 1) says_.remove_prefix(1);
    return static_cast<arbor::Status>(kLetters.find(letter));
  }

  static constexpr std::string_view kLetters = " SFRE";

 private:
  std::string_view says_;
  std::string& trace_;
};

/// A tree with all it needs, and a clock that moves only by hand.
struct TreeWorld {
  /// Loads a node "top" of the given class over Scripted nodes "a", "b", ..., one for each script.
  void load(const std::string& name, const nlohmann::json& properties,
            const std::vector<std::string>& scripts) {
    nlohmann::json nodes = {{"top", {{"id", "top"}, {"name", name}, {"properties", properties}}}};
    for (std::string key = "a"; const std::string& script : scripts) {
      nodes[key] = {{"id", key}, {"name", "Scripted"}, {"properties", {{"says", script}}}};
      if (name.ends_with("Priority") || name.ends_with("Sequence") || name == "Selector" ||
          name == "Composite") {
        nodes["top"]["children"].push_back(key);
      } else {
        nodes["top"]["child"] = key;
      }
      ++key[0];
    }
    tree.load({{"root", "top"}, {"nodes", nodes}}, names);
  }

  /// Runs the root once. Gives the nodes that ran and the status: "ab:R".
  std::string run(arbor::Blackboard* nodestage = nullptr) {
    trace.clear();
    arbor::Tick tick{tree, tree.debug, nullptr, blackboard, nodestage ? nodestage : &tree.nodestage};
    const arbor::Status status = tree.root->_execute(tick);
    return trace + ':' + Scripted::kLetters[static_cast<int>(status)];
  }

  std::int64_t now = 1000;
  std::vector<std::string> log;
  std::ostringstream console;
  std::string trace;
  arbor::NodeTable names = {arbor::Class<Scripted>("Scripted", trace)};
  arbor::Runtime runtime{[this] { return now; }, [this](std::string_view line) { log.emplace_back(line); },
                         console};
  arbor::BehaviorTree tree{runtime};
  arbor::Blackboard blackboard;
};

}  // namespace kelsa::test
