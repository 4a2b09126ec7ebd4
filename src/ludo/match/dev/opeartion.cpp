/*
 * Turns a recorded log into a queue of host messages and the match mode it was played in. init
 * reads the whole file at once; innerGetOpeartion then hands out the messages in the order of
 * their lines, one a call, and returns nothing once they are used up.
 */
#include "ludo/match/dev/opeartion.h"

#include <fstream>

#include "ludo/match/mode_string.h"

namespace kelsa::ludo {

void opeartion::init(const std::filesystem::path& file) {
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    // The marker may stand anywhere in the line and what precedes it is cut off: "12 json:[1]"
    // gives "[1]". Of several mode lines, the last one counts.
    if (auto message = getUrlFileName(line, "json:"); message && !message->empty()) {
      innerOpeartion(std::move(*message));
    } else if (const auto mode = getUrlFileName(line, "satrt game and SetGameType set to ")) {
      gameType = readCode(*mode);
    }
  }
  // Reading to the end sets eof even for an empty file, so only a file that did not open or broke
  // off is reported.
  if (!lines.eof()) log_.ERROR("cannot read the replay file " + file.string());
}

std::optional<std::string> opeartion::getUrlFileName(std::string_view strurl, std::string_view strchar) {
  const std::size_t found = strurl.find(strchar);
  if (found == strurl.npos) return std::nullopt;
  return std::string(strurl.substr(found + strchar.size()));
}

void opeartion::innerOpeartion(std::string jsonStr) {
  if (jsonStr.empty()) return;
  if (!opeartion_queue_) {
    log_.debug_log("will make queue to store opeartion");
    opeartion_queue_.emplace(log_);
  }
  opeartion_queue_->enQueue(std::move(jsonStr));
}

std::optional<std::string> opeartion::innerGetOpeartion() {
  console_ << "111111\n";
  std::optional<std::string> text;
  if (opeartion_queue_ && !opeartion_queue_->isEmpty()) text = opeartion_queue_->deQueue();
  if (text) console_ << "opeartion is " << *text << '\n';
  console_ << "22222\n";
  return text;
}

}  // namespace kelsa::ludo
