#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

// A library of its own, so that the game's protocol, the behaviour trees and the fitting toolkit can read
// JSON without an engine.
namespace kelsa::engine {

/// Deeper values are refused. Copying, writing and comparing a value recurse, so depth costs stack.
inline constexpr int kJsonNesting = 256;

/// Whether the arrays and objects of a JSON text nest at most `depth` deep, the outermost counting 1. One
/// pass over the characters, without memory: decoding a text costs memory for every level before any check on
/// the value could run. A text that is no JSON may pass; decoding then refuses it.
[[nodiscard]] bool nestsWithin(std::string_view text, int depth);

/// Every JSON read from outside goes through here. Throws the reader's nlohmann::json::parse_error for a text
/// that is no JSON, and nlohmann::json::out_of_range (408, "nested more than <depth> levels deep") for one
/// that nests deeper than `depth`.
[[nodiscard]] nlohmann::json decodeJson(std::string_view text, int depth = kJsonNesting);

}  // namespace kelsa::engine
