#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

// A library of its own, so that the game's protocol, the behaviour trees and the fitting toolkit can read
// JSON without an engine.
namespace kelsa::engine {

/// Deeper values are refused. Copying, writing and comparing a value recurse, so depth costs stack.
inline constexpr int kJsonNesting = 256;

/// The id of the nlohmann::json::out_of_range that decodeJson throws for a text nested too deeply. The
/// reader's own out_of_range errors (406, a number too large for a double) have other ids.
inline constexpr int kTooDeep = 408;

/// Whether the arrays and objects of a JSON text nest at most `depth` deep, the outermost counting 1. One
/// pass over the characters, without memory: decoding a text costs memory for every level before any check on
/// the value could run. A text that is no JSON may pass; decoding then refuses it.
[[nodiscard]] bool nestsWithin(std::string_view text, int depth);

/// Every JSON read from outside goes through here. Throws the reader's nlohmann::json::parse_error for a text
/// that is no JSON, also for one that holds a NUL character (the reader would stop there), and
/// nlohmann::json::out_of_range (kTooDeep, "nested more than <depth> levels deep") for one that nests deeper
/// than `depth`. A message quotes at most a short piece of the text.
[[nodiscard]] nlohmann::json decodeJson(std::string_view text, int depth = kJsonNesting);

}  // namespace kelsa::engine
