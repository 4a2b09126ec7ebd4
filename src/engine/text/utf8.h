#pragma once

#include <string>
#include <string_view>

namespace kelsa::engine {

/// The characters of one line of UTF-8: a control character becomes a space, and a byte that does not start a
/// valid sequence becomes U+FFFD.
[[nodiscard]] std::u32string decodeLine(std::string_view text);

}  // namespace kelsa::engine
