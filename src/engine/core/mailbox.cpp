/*
 * Queues callbacks from worker threads and runs them on the thread that asks for delivery. One
 * mutex guards the queue and the count of calls in flight, and it is released while a letter runs,
 * so a letter may post another.
 */
#include "engine/core/mailbox.h"

#include "engine/core/guarded.h"

namespace kelsa::engine {

void Mailbox::post(Letter letter) {
  const std::scoped_lock lock(mutex_);
  letters_.push_back(std::move(letter));
  changed_.notify_one();
}

void Mailbox::deliver() {
  std::unique_lock lock(mutex_);
  // Counted first, so that a busy worker cannot hold up the frame.
  std::size_t waiting = letters_.size();
  // With three letters waiting, one that the second posts is left for the next delivery.
  lock.unlock();
  while (waiting > 0 && deliverOne()) --waiting;
}

bool Mailbox::deliverUntil(const std::function<bool()>& done) {
  while (!done()) {
    std::unique_lock lock(mutex_);
    // Waking with no letter means that no call is in flight, so deliverOne finds nothing and
    // `done` gets a last look.
    changed_.wait(lock, [this] { return !letters_.empty() || calls_in_flight_ == 0; });
    lock.unlock();
    if (!deliverOne()) return done();
  }
  return true;
}

void Mailbox::settle() {
  deliverUntil([] { return false; });
}

void Mailbox::discard() {
  std::deque<Letter> dropped;  // Outlives the lock: releasing a letter may run any destructor.
  const std::scoped_lock lock(mutex_);
  dropped.swap(letters_);
}

void Mailbox::countCalls(int change) {
  const std::scoped_lock lock(mutex_);
  calls_in_flight_ += change;
  if (calls_in_flight_ == 0) changed_.notify_one();
}

bool Mailbox::deliverOne() {
  std::unique_lock lock(mutex_);
  if (letters_.empty()) return false;
  const Letter letter = std::move(letters_.front());
  letters_.pop_front();
  lock.unlock();
  runGuarded(log_, "worker callback", letter);
  return true;
}

}  // namespace kelsa::engine
