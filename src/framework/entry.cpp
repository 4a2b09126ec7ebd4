#include "framework/entry.h"

#include <vector>

#include "engine/core/guarded.h"

namespace kelsa {

Entry::Entry(Context& context)
    : context_(context),
      receiver_(std::make_shared<engine::Agent::Receiver>(
          [this](int index, std::any values) { CallbackFunction(index, std::move(values)); })),
      agent_(context.core.mailbox, receiver_) {
  context.g_callbackhandle = this;
}

Entry::~Entry() {
  if (context_.g_callbackhandle != this) return;
  context_.g_callbackhandle = nullptr;
  // Undelivered results may hold resources, which must go before the engine's graphics do.
  receiver_.reset();
  context_.core.mailbox.discard();
}

void Entry::registerTimerCallback(double timespan, const std::string& id, std::function<void()> callback) {
  time_callback_.try_emplace(id, std::make_shared<Timer>(Timer{timespan, std::move(callback)}));
}

void Entry::unregisterTimer(const std::string& id) {
  time_callback_.erase(id);
}

void Entry::doRegisterToTimerSystem() {
  if (ticks_) return;
  context_.log.debug_log("[TimerSystem] register to timer system");
  ticks_ = context_.core.timers.RegisterTimer(1, [this] { OnTimeCallback(); });
}

void Entry::doUnregisterToTimerSystem() {
  if (!ticks_) return;
  context_.log.debug_log("[TimerSystem] unregister from timer system");
  ticks_.reset();
}

void Entry::OnTimeCallback() {
  context_.log.debug_log("OnTimeCallback called");
  // A timer that a callback adds waits for the next tick; one that it removes is skipped.
  std::vector<std::weak_ptr<Timer>> timers;
  for (const auto& [id, timer] : time_callback_) timers.push_back(timer);
  for (const auto& held : timers) {
    const auto timer = held.lock();
    if (!timer || --timer->countdown > 0) continue;
    timer->countdown = timer->period;
    if (timer->callback) runGuarded(context_.log, "timer callback", timer->callback);
  }
}

int Entry::registerRenderCallback(TaskCallback callback, bool dwf) {
  const int opid = ++app_task_callback_id_;
  context_.log.debug_log("[app-task] registerRenderCallback opId:%d dwf:%s", opid, dwf);
  app_task_callback_[opid] = {std::move(callback), dwf};
  return opid;
}

void Entry::unregisterRenderCallback(int opid) {
  app_task_callback_.erase(opid);
}

bool Entry::onAppTaskFinish(int opid, bool is_success, std::string_view text) {
  Log& log = context_.log;
  log.debug_log("[app-task] onAppTaskFinish opId:%d success:%s rst:%s", opid, is_success, text);
  const auto found = app_task_callback_.find(opid);
  if (found == app_task_callback_.end()) {
    log.debug_log("[app-task] onAppTaskFinish no callback registered for opId:%d", opid);
    return false;
  }
  const Task task = found->second;  // A copy: the callback may unregister itself.
  if (task.dwf) {
    log.debug_log("[app-task] onAppTaskFinish clear callback, opId:%d", opid);
    app_task_callback_.erase(found);
  }
  if (task.callback) runGuarded(log, "task callback", [&] { task.callback(is_success, text); });
  return true;
}

int Entry::addServiceCallback(std::weak_ptr<ServiceCallback> callback) {
  std::erase_if(servicecallbacks_, [](const auto& entry) { return entry.second.expired(); });
  servicecallbacks_[callbackindex_] = std::move(callback);
  return callbackindex_++;
}

std::any Entry::CallbackFunction(int index, std::any values) {
  const DebugHooks::Scope scope(context_.kelsadebug, "CallbackFunction");
  const auto found = servicecallbacks_.find(index);
  const auto callback = found == servicecallbacks_.end() ? nullptr : found->second.lock();
  return callback ? (*callback)(std::move(values)) : std::any();
}

void Entry::registerFrameCallbacks(UpdateMode mode) {
  engine::FrameCallbacks& frame = context_.core.frame;
  const auto update = [this] { Update(); };
  update_ = mode == UpdateMode::Synchronous ? frame.AddSynchronizeUpdateCallback(update)
                                            : frame.AddAsynchronousUpdateCallback(update);
  touch_ = frame.AddTouchCallback([this](const engine::TouchInfo& touch) { OnTouch(touch); });
}

void Entry::runUnlessRunning(const std::function<void()>& body) {
  if (running_) return;
  running_ = true;
  runGuarded(context_.log, "Update", body);
  running_ = false;
  context_.kelsadebug.PROFILER_UPDATE();
}

void Entry::stopApplication() {
  update_.reset();
  context_.core.Abort();
}

}  // namespace kelsa
