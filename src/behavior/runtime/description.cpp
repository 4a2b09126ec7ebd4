/*
 * Checks a tree's JSON and turns it into plain descriptions whose links are indices instead of
 * keys. Every key gets its index before any node is read, so the root and the children may name
 * nodes that come later. `Entries` does the checking under a label that errors carry, which leaves
 * the reading code with values that are either absent or of the right kind.
 */
#include "behavior/runtime/description.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "behavior/runtime/load_error.h"
#include "engine/core/json_text.h"

namespace kelsa::arbor {
namespace {

using nlohmann::json;
using NodeIndices = std::unordered_map<std::string_view, std::size_t>;

// Copying, comparing and printing JSON all recurse.
constexpr int kMaxPropertyNesting = 64;

// `levels` counts the containers allowed, `value` included, and an empty one counts too: with 1,
// {"a": 1} passes and {"a": {}} does not. The descent stops at the limit, so this recursion is
// bounded as well.
bool nestsDeeperThan(const json& value, int levels) {
  if (!value.is_structured()) return false;
  return levels == 0 || std::any_of(value.begin(), value.end(),
                                    [&](const json& inner) { return nestsDeeperThan(inner, levels - 1); });
}

/// Reads the entries of the tree's object or of one node's. A null counts as absent.
class Entries {
 public:
  Entries(const json& object, std::string owner) : object_(object), owner_(std::move(owner)) {}

  [[nodiscard]] std::optional<std::string> text(const char* key) const {
    const json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) reject(key, "a text");
    return value->get<std::string>();
  }

  [[nodiscard]] std::vector<std::string> texts(const char* key) const {
    const json* value = find(key);
    if (!value) return {};
    // An empty list passes and gives no texts, just as an absent key does.
    if (!value->is_array() || !std::all_of(value->begin(), value->end(), std::mem_fn(&json::is_string))) {
      reject(key, "a list of texts");
    }
    return value->get<std::vector<std::string>>();
  }

  [[nodiscard]] const json* object(const char* key) const {
    const json* value = find(key);
    if (value && !value->is_object()) reject(key, "an object");
    return value;
  }

  [[nodiscard]] std::optional<Properties> properties() const {
    const json* values = object("properties");
    if (!values) return std::nullopt;
    if (nestsDeeperThan(*values, kMaxPropertyNesting)) {
      reject("properties", "nested at most " + std::to_string(kMaxPropertyNesting) + " levels deep");
    }
    return Properties(*values, owner_);
  }

 private:
  // The JSON library's find gives the end for a value that is no object, so a node written as a
  // list is reported as having no "name".
  [[nodiscard]] const json* find(const char* key) const {
    const auto found = object_.find(key);
    return found == object_.end() || found->is_null() ? nullptr : &*found;
  }

  [[noreturn]] void reject(const char* key, const std::string& expected) const {
    throw LoadError(owner_ + ": \"" + key + "\" must be " + expected);
  }

  // Not owned: the JSON has to outlive this reader.
  const json& object_;
  std::string owner_;
};

// An absent key and a key that names no node both give none, so neither fails the load.
std::optional<std::size_t> indexOf(const std::optional<std::string>& key, const NodeIndices& indices) {
  const auto found = key ? indices.find(*key) : indices.end();
  if (found == indices.end()) return std::nullopt;
  return found->second;
}

NodeDescription readNode(const std::string& key, const json& object, const NodeIndices& indices) {
  std::string label = "node \"" + key + '"';
  // The label is still without the name here, as the name is what is being read. Later errors
  // carry both, as in: node "7" (Wait): "child" must be a text.
  const std::optional<std::string> name = Entries(object, label).text("name");
  if (!name) throw LoadError(label + " has no \"name\"");
  label += " (" + *name + ')';

  const Entries entries(object, label);
  std::optional<Properties> properties = entries.properties();
  NodeDescription node{
      .label = label,
      .name = *name,
      .id = entries.text("id"),
      .title = entries.text("title"),
      .description = entries.text("description"),
      .properties = properties ? *std::move(properties) : Properties(json::object(), label),
      .child = indexOf(entries.text("child"), indices),
  };
  for (const std::string& child : entries.texts("children")) {
    // The known keys keep their order, and a key listed twice stays twice.
    if (const auto index = indexOf(child, indices)) node.children.push_back(*index);
  }
  return node;
}

}  // namespace

json decodeJson(std::string_view text) {
  return engine::decodeJson(text);
}

TreeDescription readDescription(const json& input) {
  const Entries entries(input, "the tree");
  const json* nodes = entries.object("nodes");
  if (!nodes) throw LoadError("input file is not a valid tree");
  const auto& objects = nodes->get_ref<const json::object_t&>();

  // The views point into the keys of `input`, which outlives this map.
  NodeIndices indices;
  // The size is read before the key goes in, so three keys get 0, 1 and 2. The loop that fills
  // `tree.nodes` goes through the same object in the same order, which makes each index the node's
  // position there.
  for (const auto& [key, object] : objects) indices.emplace(key, indices.size());

  TreeDescription tree{
      .title = entries.text("title"),
      .description = entries.text("description"),
      .properties = entries.properties(),
      .root = indexOf(entries.text("root"), indices),
  };
  for (const auto& [key, object] : objects) tree.nodes.push_back(readNode(key, object, indices));
  return tree;
}

}  // namespace kelsa::arbor
