/*
 * Calls pass through a mutex-guarded queue to one thread that runs them outside the lock, while
 * the core's mailbox counts those not yet ended.
 */
#include "engine/core/worker.h"

#include <future>

#include "engine/core/guarded.h"

namespace kelsa::engine {

Worker::Worker(Core& core) : core_(core), thread_([this] { run(); }) {}

Worker::~Worker() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
  // Calls left in the queue were counted when sent and will never run, so three of them take 3 off
  // the count.
  core_.mailbox.countCalls(-static_cast<int>(calls_.size()));
}

void Worker::send(std::function<void()> call) {
  core_.mailbox.countCalls(1);
  {
    const std::scoped_lock lock(mutex_);
    calls_.push_back(std::move(call));
  }
  changed_.notify_one();
}

void Worker::sendAndWait(const std::function<void()>& call) {
  std::exception_ptr failure;
  // The lambda shares the promise, because the waiter may return while set_value is still
  // finishing on the thread.
  const auto ended = std::make_shared<std::promise<void>>();
  const std::future<void> end = ended->get_future();
  send([&call, &failure, ended] {
    try {
      call();
    } catch (...) {
      failure = std::current_exception();
    }
    ended->set_value();
  });
  end.wait();
  if (failure) std::rethrow_exception(failure);
}

void Worker::run() {
  while (auto call = takeCall()) {
    runGuarded(core_.log, "worker call", call);
    call = nullptr;  // What it captured is released before anyone hears that it has ended.
    core_.mailbox.countCalls(-1);
  }
}

std::function<void()> Worker::takeCall() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
  if (stopping_) return nullptr;
  auto call = std::move(calls_.front());
  calls_.pop_front();
  return call;
}

}  // namespace kelsa::engine
