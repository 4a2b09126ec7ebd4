/*
 * Plays the host's part by logging each call and answering two of them through `g_callbackhandle`,
 * on the caller's own stack. With no entry object registered there, the log line is the whole
 * effect.
 */
#include "framework/fake_game_app.h"

#include "framework/entry.h"

namespace kelsa {
namespace {

// The level set-up of a tile-matching game for two.
constexpr std::string_view kTestMessage =
    R"({"operationinfo":{"level":1,"players":[{"id":1,"name":"Ada"},{"id":2,"name":"Ben"}],)"
    R"("tiles":[[1,2,3],[3,1,2]]},"operationtype":1})";

}  // namespace

void FakeGameApp::InitFinished(std::string_view text) {
  context_.log.debug_log("[GameApp] InitFinished, json:%s", text);
}

void FakeGameApp::SurfaceUpdated() {
  context_.log.debug_log("[GameApp] SurfaceUpdated");
  if (Entry* entry = context_.g_callbackhandle) entry->OnData(kTestMessage);
}

void FakeGameApp::SendDataWithCode(int code, std::string_view text) {
  context_.log.debug_log("[GameApp] SendDataWithCode code:%d dataStr:%s", code, text);
}

void FakeGameApp::DoTaskInApp(int opid, std::string_view text) {
  context_.log.debug_log("[GameApp] DoTaskInApp opid:%d json:%s", opid, text);
  // The result arrives while the caller is still inside DoTaskInApp, so whatever it needs to
  // recognise `opid` must be in place before the call.
  if (Entry* entry = context_.g_callbackhandle) entry->onAppTaskFinish(opid, false, "");
}

}  // namespace kelsa
