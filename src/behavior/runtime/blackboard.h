#pragma once

#include <any>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "behavior/runtime/id.h"

namespace kelsa::arbor {

/// The name of a blackboard entry and the type of its value, which may be any copyable type:
///
///     inline constexpr Key<double> kTimespan{"timespan"};
///
/// Numbers and pointers are stored without allocating. A pointer does not own its object.
template <class T>
struct Key {
  /// A value or none: a pointer that may be null, or else an optional.
  using Value = std::conditional_t<std::is_pointer_v<T>, T, std::optional<T>>;

  std::string_view name;
};

/// One scope of a blackboard: a handful of values under text keys.
class Memory {
 public:
  Memory() = default;
  explicit Memory(std::pmr::memory_resource* arena) : slots_(arena) {}

  /// None when the key is absent or holds another type.
  template <class T>
  [[nodiscard]] typename Key<T>::Value get(Key<T> key) const {
    const T* value = std::any_cast<T>(find(key.name));
    if (!value) return {};
    return *value;
  }

  /// Setting none removes the key.
  template <class T>
  void set(Key<T> key, typename Key<T>::Value value) {
    if (!value) {
      slot(key.name).reset();
    } else if constexpr (std::is_pointer_v<T>) {
      slot(key.name) = value;
    } else {
      slot(key.name) = *std::move(value);
    }
  }

 private:
  template <class T>
  friend class ScopedKey;

  [[nodiscard]] const std::any* find(std::string_view name) const;
  std::any& slot(std::string_view name);

  // A removed key keeps its empty slot, so that scopes come and go without allocating.
  std::pmr::vector<std::pair<std::string, std::any>> slots_;
};

/// A tree's own values, and the memories of its nodes.
struct TreeMemory : Memory {
  static constexpr Key<std::vector<Id>> kOpenNodes{"openNodes"};
  static constexpr Key<int> kTraversalDepth{"traversalDepth"};
  static constexpr Key<int> kTraversalCycle{"traversalCycle"};

  /// Starts with the three keys above, empty and 0. The runtime never changes them.
  TreeMemory();

  /// Lays the node memories out in the order of their first use, which is the order of every later walk.
  std::pmr::monotonic_buffer_resource arena;
  std::pmr::unordered_map<Id, Memory> nodeMemory{&arena};
};

/// Values in three scopes: global, of one tree, and of one node of a tree. Without a tree scope the global
/// memory is meant, whatever the node scope.
class Blackboard {
 public:
  template <class T>
  [[nodiscard]] typename Key<T>::Value get(Key<T> key, const Id* tree_scope = nullptr,
                                           const Id* node_scope = nullptr) {
    return _getMemory(tree_scope, node_scope).get(key);
  }

  template <class T>
  void set(Key<T> key, typename Key<T>::Value value, const Id* tree_scope = nullptr,
           const Id* node_scope = nullptr) {
    _getMemory(tree_scope, node_scope).set(key, std::move(value));
  }

  /// Each memory is made on first use and then stays where it is.
  Memory& _getMemory(const Id* tree_scope = nullptr, const Id* node_scope = nullptr);
  TreeMemory& _getTreeMemory(const Id& tree_scope);
  static Memory& _getNodeMemory(TreeMemory& tree_memory, const Id& node_scope);

 private:
  Memory _baseMemory;
  std::unordered_map<Id, TreeMemory> _treeMemory;
};

/// Sets a global key for as long as it lives. Then the key is as it was before, absent if it was absent,
/// whatever was stored under it meanwhile.
template <class T>
class [[nodiscard]] ScopedKey {
 public:
  ScopedKey(Blackboard& blackboard, Key<T> key, typename Key<T>::Value value)
      : memory_(blackboard._getMemory()), key_(key), earlier_(std::move(memory_.slot(key.name))) {
    memory_.set(key, std::move(value));
  }
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
  ~ScopedKey() { memory_.slot(key_.name) = std::move(earlier_); }

 private:
  Memory& memory_;
  Key<T> key_;
  std::any earlier_;
};

}  // namespace kelsa::arbor
