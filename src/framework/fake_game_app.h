#pragma once

#include "framework/context.h"
#include "host/game_app.h"

namespace kelsa {

/// Stands in for the host application on the Windows desktop: it writes a debug line for every call.
class FakeGameApp : public host::GameApp::Logic {
 public:
  explicit FakeGameApp(Context& context) : context_(context) {}

  void InitFinished(std::string_view text) override;
  /// Hands the entry object a fixed test message.
  void SurfaceUpdated() override;
  void SendDataWithCode(int code, std::string_view text) override;
  /// Fails the task before it returns.
  void DoTaskInApp(int opid, std::string_view text) override;

 private:
  Context& context_;
};

}  // namespace kelsa
