#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "apps/ludo/game_session.h"
#include "apps/ludo/script_command.h"

namespace kelsa::ludo {

/// A host without a window that obeys JSON lines and answers in JSON lines; README.md lists them.
/// A script gives the same output every time.
class ScriptHost {
 public:
  ScriptHost(Log& log, const SessionSettings& settings, std::ostream& output);

  /// Obeys every line that is not blank, then aborts the bundle.
  void run(std::istream& script);

  /// Obeys one line and answers "done", after an "error" if it failed.
  void obey(std::string_view line);

 private:
  void execute(const script::Data& data) { session_.send(data.text); }
  void execute(const script::Frames& frames);
  void execute(const script::Tap& tap) { session_.tap(tap.point); }
  void execute(const script::Resize& resize) { session_.resize(resize.size); }
  void execute(const script::Pause& pause) { session_.setPaused(pause.paused); }
  void execute(const script::Screenshot& screenshot);
  void execute(const script::Finish& finish);
  void execute(const script::Tasks& tasks);
  void showTask(int opid, std::string_view text);

  void print(const nlohmann::json& line);

  std::ostream& output_;
  bool tasks_by_script_ = false;
  std::map<int, std::string> handed_;  ///< The tasks that the script was given and has not answered, by id.
  GameSession session_;
};

}  // namespace kelsa::ludo
