#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace kelsa {

/// First in, first out. The log outlives the queue.
template <class T>
class Queue {
 public:
  explicit Queue(Log& log) : log_(&log) {}

  void enQueue(T element) { queue_.push_back(std::move(element)); }

  /// Removes and returns the oldest element. Asking an empty queue is a slip that earns a debug line.
  std::optional<T> deQueue() {
    if (isEmpty()) {
      log_->debug_log("Error: The Queue is empty.");
      return std::nullopt;
    }
    std::optional<T> oldest(std::move(queue_.front()));
    queue_.pop_front();
    return oldest;
  }

  void clear() { queue_.clear(); }
  [[nodiscard]] bool isEmpty() const { return queue_.empty(); }
  [[nodiscard]] std::size_t size() const { return queue_.size(); }

 private:
  Log* log_;
  std::deque<T> queue_;
};

}  // namespace kelsa
