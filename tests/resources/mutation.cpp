/*
 * Damages a file in a way that depends only on its content and the seed. Three rounds in four try
 * to change the parsed JSON, taken out of its container for glTF, and fall back on the raw bytes
 * when that is declined. All choices draw from one generator, so adding, dropping or reordering a
 * draw shifts the later ones and with them the damage that a known seed stands for.
 */
#include "tests/resources/mutation.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelsa::test {
namespace {

using nlohmann::json;

constexpr const char* kExtremes[] = {
    "0",           "-1",         "1",   "2",    "0.5",  "255",  "65536", "1e-40", "2147483647",
    "-2147483648", "4294967296", "1e9", "-1e9", "1e19", "3e38", "-3e38", "1e300", "18446744073709551615"};
constexpr const char* kStrangers[] = {"null", "true", "false", "7", "[]", "{}", "[[]]", R"("")", R"("x")"};

// Deep enough to use up the stack of whatever walks it by recursion.
constexpr std::size_t kAbyssDepth = 100'000;
// Stands in the document as a short string until it has been dumped, because dump itself recurses
// into nested arrays. The quotes belong to the mark, so replacing it leaves bare brackets.
constexpr std::string_view kAbyssMark = R"("@abyss")";

void collectValues(json& value, std::vector<json*>& all) {
  all.push_back(&value);
  if (!value.is_structured()) return;
  for (json& inner : value) collectValues(inner, all);
}

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  std::size_t below(std::size_t end) { return random_() % end; }

  void damage(std::string& file) {
    // An earlier round may have cut the file to nothing, and below(0) would divide by zero.
    if (file.empty()) return;
    const bool done = below(4) > 0 && (file.starts_with("glTF") ? changeGltf(file) : changeJson(file));
    if (!done) changeBytes(file);
  }

 private:
  template <class List>
  auto& anyOf(List& list) {
    return list[below(std::size(list))];
  }

  void changeBytes(std::string& file) {
    const std::size_t at = below(file.size());
    const std::size_t length = 1 + below(40);
    switch (below(7)) {
      case 0:
        return file.resize(at);
      case 1:
        file.erase(at, length);
        return;
      case 2:
        file.insert(at, file.substr(below(file.size()), length));
        return;
      case 3:
        file[at] = static_cast<char>(file[at] ^ 1 << below(8));
        return;
      default:
        return changeDigits(file, at);
    }
  }

  /// A binary file keeps its length, and gets the bits of an extreme number.
  void changeDigits(std::string& file, std::size_t at) {
    const char* extreme = anyOf(kExtremes);
    if (file.starts_with("glTF")) {
      const float number = std::strtof(extreme, nullptr);
      // Rounds down to a multiple of four, where glTF keeps its floats: 23 gives 20.
      if (at + 4 <= file.size()) std::memcpy(&file[at / 4 * 4], &number, 4);
    } else if (const std::size_t first = file.find_first_of("0123456789", at); first != file.npos) {
      // Takes the whole run of digits and points, so 12.5 goes as one. When the run ends the file,
      // the count is huge and replace clips it.
      file.replace(first, file.find_first_not_of("0123456789.", first) - first, extreme);
    }
  }

  bool changeJson(std::string& text) {
    // An earlier round has put the deep nest in, and collectValues would recurse through it.
    if (text.find(std::string(100, '[')) != text.npos) return false;
    json document = json::parse(text, nullptr, false);
    if (!document.is_structured()) return false;
    std::vector<json*> all;
    collectValues(document, all);
    // The second pick is passed by value, so both may be the same value or one may lie inside the
    // other.
    changeValue(*anyOf(all), *anyOf(all));
    text = document.dump(-1, ' ', false, json::error_handler_t::replace);
    if (const std::size_t at = text.find(kAbyssMark); at != text.npos) {
      text.replace(at, kAbyssMark.size(), std::string(kAbyssDepth, '[') + std::string(kAbyssDepth, ']'));
    }
    return true;
  }

  void changeValue(json& value, json other) {
    if (below(40) == 0) {
      (value.is_object() ? value["extras"] : value) = json::parse(kAbyssMark);
    } else if (below(4) == 0) {
      value = below(2) == 0 ? json::parse(anyOf(kStrangers)) : std::move(other);
    } else if (value.is_string()) {
      if (below(2) == 0 && other.is_string()) return value.swap(other);  // Names that mean something else.
      damage(value.get_ref<std::string&>());
    } else if (value.is_primitive() || value.empty()) {
      // Empty containers end here too, so below never gets a size of zero in the last branch.
      value = json::parse(anyOf(kExtremes));
    } else {
      const auto member = std::next(value.begin(), static_cast<int>(below(value.size())));
      // Copies the member first, since push_back may move the array it lies in.
      value.is_array() && below(2) == 0 ? value.push_back(json(*member)) : void(value.erase(member));
    }
  }

  /// The file's length is at byte 8, and that of its JSON chunk, which starts at byte 20, at byte 12.
  bool changeGltf(std::string& file) {
    if (file.size() < 20) return false;
    std::uint32_t lengths[2];
    std::memcpy(lengths, &file[8], sizeof lengths);
    std::string chunk = file.substr(20, lengths[1]);
    if (!changeJson(chunk)) return false;
    chunk.resize((chunk.size() + 3) / 4 * 4, ' ');
    file.replace(20, lengths[1], chunk);
    // Measured after the chunk is replaced, so that the header agrees with the new content.
    lengths[0] = file.size();
    lengths[1] = chunk.size();
    std::memcpy(&file[8], lengths, sizeof lengths);
    return true;
  }

  std::mt19937 random_;
};

}  // namespace

std::string mutate(std::string file, std::uint32_t seed) {
  Mutator mutator(seed);
  // Rolls of 0 and 1 both give one place.
  const std::size_t places = std::max<std::size_t>(1, mutator.below(4));
  for (std::size_t i = 0; i < places; ++i) mutator.damage(file);
  return file;
}

}  // namespace kelsa::test
