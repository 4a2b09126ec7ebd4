#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/log.h"

namespace kelsa::engine {

/// Carries workers' results to the script thread, in the order posted. Only `post` is for other threads.
class Mailbox {
 public:
  using Letter = std::function<void()>;

  explicit Mailbox(Log& log) : log_(log) {}

  void post(Letter letter);

  /// Runs the letters that have arrived so far. One that throws is logged.
  void deliver();

  /// Pauses the caller, running letters as they arrive, until `done` holds. Returns false, rather than wait
  /// for ever, once every worker is idle and no letter is left.
  bool deliverUntil(const std::function<bool()>& done);

  /// Waits for all work in flight and delivers its results, which makes a run repeatable.
  void settle();

  /// Drops the waiting letters and what they carry.
  void discard();

 private:
  friend class Worker;

  /// Workers count their calls in when they are sent, and out when they have run or were dropped.
  void countCalls(int change);
  bool deliverOne();

  Log& log_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Letter> letters_;
  int calls_in_flight_ = 0;
};

}  // namespace kelsa::engine
