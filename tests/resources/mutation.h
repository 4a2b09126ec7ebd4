#pragma once

#include <cstdint>
#include <string>

namespace kelsa::test {

/// The file, damaged in one to three places; the same for the same seed. Any file may be cut, flipped,
/// spliced or given an extreme number. JSON, also inside a binary glTF file or a JSON text, mostly stays well
/// formed and has its values changed instead, since those get past the parser.
[[nodiscard]] std::string mutate(std::string file, std::uint32_t seed);

}  // namespace kelsa::test
