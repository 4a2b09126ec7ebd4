/*
 * Appends what a call brings to a public list for its kind, in order of arrival, so that a test
 * can read it afterwards; the order between the lists is not kept.
 */
#pragma once

#include <string>
#include <vector>

#include "host/game_app.h"

namespace kelsa::test {

/// A host application that keeps what it is sent and answers nothing.
class RecordingHost : public host::GameApp::Logic {
 public:
  struct Message {
    int code;
    std::string text;

    // Lets a test compare all of `messages` with an expected list at once.
    bool operator==(const Message&) const = default;
  };

  struct Task {
    int opid;
    std::string text;
  };

  void InitFinished(std::string_view text) override { init_texts.emplace_back(text); }
  void SurfaceUpdated() override { ++surface_updates; }
  void SendDataWithCode(int code, std::string_view text) override {
    messages.push_back({code, std::string(text)});
  }
  void DoTaskInApp(int opid, std::string_view text) override { tasks.push_back({opid, std::string(text)}); }

  std::vector<std::string> init_texts;
  int surface_updates = 0;
  std::vector<Message> messages;
  std::vector<Task> tasks;
};

}  // namespace kelsa::test
