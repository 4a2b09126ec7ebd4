#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/agent.h"
#include "engine/core/registration.h"
#include "engine/core/touch_info.h"
#include "framework/context.h"

namespace kelsa {

/// A function that workers can have run on the script thread, for as long as its owner keeps this.
template <class... Values>
struct WorkerCallback {
  engine::Reply<Values...> reply;  ///< The agent and the index: give workers a copy.
  engine::Registration registration;
};

/// The object through which the engine and the host drive a bundle. It is the context's `g_callbackhandle`
/// while it lives, and keeps the registries of timers, host tasks and worker callbacks.
class Entry {
 public:
  using TaskCallback = std::function<void(bool is_success, std::string_view text)>;

  explicit Entry(Context& context);
  virtual ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  /// Comes once, before every other call and before the window exists.
  virtual bool Initialize() = 0;
  virtual void OnResizeView(int x, int y, int width, int height) = 0;
  virtual void Update() = 0;
  virtual void OnTouch(const engine::TouchInfo& touch) = 0;
  virtual void Abort() = 0;

  virtual bool OnData(std::string_view /*text*/) { return false; }
  virtual bool OnPause() { return false; }
  virtual bool OnResume() { return false; }

  /// Fires at the next tick and then every `timespan` seconds, rounded up to whole ticks. An id that is in
  /// use keeps its first registration.
  void registerTimerCallback(double timespan, const std::string& id, std::function<void()> callback);
  void unregisterTimer(const std::string& id);
  /// Starts the ticks, one a second. There are none until somebody asks.
  void doRegisterToTimerSystem();
  void doUnregisterToTimerSystem();
  /// One tick.
  void OnTimeCallback();

  /// Returns the operation id to send with a host task. Register before sending: a host may answer inside
  /// the send. With `dwf` the first answer ends the registration.
  int registerRenderCallback(TaskCallback callback, bool dwf = true);
  void unregisterRenderCallback(int opid);
  /// The host's answer to a task. False for an id that is not registered.
  bool onAppTaskFinish(int opid, bool is_success, std::string_view text);

  /// Name the values that `func` takes: `RegisterCallback<int, Image>([this](int frame, Image image) {...})`.
  template <class... Values, class Function>
  [[nodiscard]] WorkerCallback<Values...> RegisterCallback(Function func) {
    auto erased = std::make_shared<ServiceCallback>([func = std::move(func)](std::any packed) mutable {
      auto values = std::any_cast<std::tuple<Values...>>(std::move(packed));
      if constexpr (std::is_void_v<std::invoke_result_t<Function&, Values...>>) {
        std::apply(func, std::move(values));
        return std::any();
      } else {
        return std::any(std::apply(func, std::move(values)));
      }
    });
    return {{agent_, addServiceCallback(erased)}, engine::Registration(erased)};
  }

  /// Runs a registered function with a tuple of its values and returns its result. An index that is unknown
  /// or has lapsed gives nothing.
  std::any CallbackFunction(int index, std::any values);

 protected:
  enum class UpdateMode { Synchronous, Asynchronous };

  /// Has the engine call Update and OnTouch.
  void registerFrameCallbacks(UpdateMode mode);

  /// Runs the body of a frame and counts it for the profiler, unless the previous frame is still running.
  /// An error in it is logged.
  void runUnlessRunning(const std::function<void()>& body);

  /// Ends the calls of Update and asks the application to stop.
  void stopApplication();

  Context& context_;

 private:
  using ServiceCallback = std::function<std::any(std::any)>;

  struct Timer {
    double period;
    std::function<void()> callback;
    double countdown = 0;
  };

  struct Task {
    TaskCallback callback;
    bool dwf;
  };

  int addServiceCallback(std::weak_ptr<ServiceCallback> callback);

  std::shared_ptr<engine::Agent::Receiver> receiver_;
  engine::Agent agent_;
  engine::Registration update_;
  engine::Registration touch_;
  bool running_ = false;
  engine::Registration ticks_;
  std::map<std::string, std::shared_ptr<Timer>> time_callback_;
  std::map<int, Task> app_task_callback_;
  int app_task_callback_id_ = 1;
  std::map<int, std::weak_ptr<ServiceCallback>> servicecallbacks_;
  int callbackindex_ = 1;
};

}  // namespace kelsa
