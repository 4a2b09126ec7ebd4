#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "behavior/runtime/properties.h"

namespace kelsa::arbor {

/// Links are indices into TreeDescription::nodes. Keys that name no node have been left out.
struct NodeDescription {
  std::string label;  ///< How errors name the node.
  std::string name;
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> description;
  Properties properties;
  std::optional<std::size_t> child;
  std::vector<std::size_t> children;
  std::size_t passes = 1;  ///< See BaseNode::passes; known once the node is made.
};

struct TreeDescription {
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<Properties> properties;
  std::optional<std::size_t> root;
  std::vector<NodeDescription> nodes;
};

/// Throws the JSON library's parse error, or its out_of_range for a text nested more than 256 deep.
nlohmann::json decodeJson(std::string_view text);

/// Throws a LoadError for a value of the wrong kind.
TreeDescription readDescription(const nlohmann::json& input);

}  // namespace kelsa::arbor
