#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "engine/core/core.h"

namespace kelsa::engine {

/// A thread that runs calls one at a time, in the order sent. A call that throws is logged.
/// Destroying it waits for the running call and drops the rest. The core outlives it.
class Worker {
 public:
  explicit Worker(Core& core);
  ~Worker();

  void send(std::function<void()> call);

  /// Sends a call and waits until it has run. Its exception goes to the caller instead of the log.
  void sendAndWait(const std::function<void()>& call);

 private:
  void run();
  std::function<void()> takeCall();

  Core& core_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> calls_;
  bool stopping_ = false;
  std::thread thread_;
};

/// An object that only its own worker touches. Arguments are copied to the worker.
///
///     WorkerService<Parser> parser(core, core.files);
///     const int points = parser.call(&Parser::GetKeyPointCount);
///     parser.send(&Parser::PaserFile, callback.reply, path);
///
/// A service that must hold back an answer while it takes further calls returns a std::future.
template <class Service>
class WorkerService {
 public:
  template <class... Arguments>
  explicit WorkerService(Core& core, Arguments&&... arguments)
      : service_(std::forward<Arguments>(arguments)...), worker_(core) {}

  /// Returns at once; results come back through a Reply.
  template <class Method, class... Arguments>
  void send(Method method, Arguments... arguments) {
    worker_.send([this, method, ... arguments = std::move(arguments)]() mutable {
      std::invoke(method, service_, std::move(arguments)...);
    });
  }

  /// Waits for the earlier calls and for this one, and returns its result or throws its exception.
  template <class Method, class... Arguments>
  auto call(Method method, Arguments... arguments) {
    const auto run = [&] { return std::invoke(method, service_, std::move(arguments)...); };
    if constexpr (std::is_void_v<decltype(run())>) {
      worker_.sendAndWait(run);
    } else {
      std::optional<decltype(run())> result;
      worker_.sendAndWait([&] { result.emplace(run()); });
      return std::move(*result);
    }
  }

 private:
  Service service_;
  Worker worker_;  // Last, so that the thread ends before the service does.
};

}  // namespace kelsa::engine
