#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace kelsa::engine {

/// Owns a callback that a registry holds weakly: calls end when this is reset, overwritten or destroyed.
/// It may outlive the registry, and a callback may drop its own registration while it runs.
class [[nodiscard]] Registration {
 public:
  Registration() = default;
  explicit Registration(std::shared_ptr<void> callback) : callback_(std::move(callback)) {}
  Registration(Registration&&) = default;
  Registration& operator=(Registration&&) = default;

  void reset() { callback_.reset(); }
  explicit operator bool() const { return callback_ != nullptr; }

 private:
  std::shared_ptr<void> callback_;
};

/// Items in the order they were added, each there for as long as its Registration lives.
template <class Item>
class WeakList {
 public:
  Registration add(Item item) {
    std::erase_if(items_, [](const auto& held) { return held.expired(); });
    auto owned = std::make_shared<Item>(std::move(item));
    items_.push_back(owned);
    return Registration(std::move(owned));
  }

  /// An item added during the walk waits for the next one; an item dropped during it is skipped.
  template <class Visit>
  void forEach(const Visit& visit) const {
    for (const auto& held : std::vector(items_)) {
      if (const auto item = held.lock()) visit(*item);
    }
  }

 private:
  std::vector<std::weak_ptr<Item>> items_;
};

}  // namespace kelsa::engine
