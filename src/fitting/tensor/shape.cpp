/*
 * Keeps the sizes of a tensor and turns indices into places in row-major storage. The constructor
 * refuses shapes whose element count could overflow, and the other methods rely on that.
 * Dimensions and indices count from 1 for callers and from 0 inside. Failures throw with the shape
 * spelled out.
 */
#include "fitting/tensor/shape.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "fitting/error.h"

namespace kelsa::fitting {
namespace {

// `kAny` prints as N only in a pattern; in a refused shape the same -1 is a wrong size and is
// shown as it is.
std::string joined(std::span<const int> numbers, std::string_view between, bool is_pattern = false) {
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += between;
    text += is_pattern && number == kAny ? "N" : std::to_string(number);
  }
  return text;
}

}  // namespace

Shape::Shape(std::span<const int> sizes) : rank_(static_cast<int>(sizes.size())) {
  const auto refuse = [&] { throw Error(fmt::format("no tensor has the shape [{}]", joined(sizes, " x "))); };
  // This has to come before the copy below, which would run past the end of the array.
  if (rank_ > kMaxRank) refuse();
  // Empty dimensions are passed over, so that the product of any of the sizes fits an int.
  int bound = 1;
  for (const int size : sizes) {
    // Dividing the limit avoids the overflow being tested for. [0 x 70000 x 70000] is refused
    // although it has no elements: after the first 70000 the limit is 30678.
    if (size < 0 || size > std::numeric_limits<int>::max() / bound) refuse();
    bound *= std::max(size, 1);
    count_ *= size;
  }
  // Slots past the rank stay 0, so the defaulted comparison, which looks at the whole array, works
  // for equal shapes.
  std::ranges::copy(sizes, sizes_.begin());
}

int Shape::size(int dimension) const {
  if (dimension < 1 || dimension > rank_) {
    throw Error(fmt::format("shape {} has no dimension {}", text(), dimension));
  }
  return sizes_[dimension - 1];
}

Shape Shape::resized(int dimension, int new_size) const {
  if (size(dimension) == new_size) return *this;
  auto sizes = sizes_;
  sizes[dimension - 1] = new_size;
  // Going through the constructor checks the new size and counts the elements afresh.
  return Shape(std::span(sizes).first(rank_));
}

int Shape::offset(std::initializer_list<int> indices) const {
  // `equal` also compares lengths, so too few or too many indices are refused as well.
  if (!std::ranges::equal(indices, sizes(),
                          [](int index, int size) { return index >= 1 && index <= size; })) {
    throw Error(fmt::format("index ({}) is outside shape {}", joined(indices, ", "), text()));
  }
  int place = 0;
  // In shape [2 x 3], index (2, 3) gives 0 · 2 + 1 = 1, then 1 · 3 + 2 = 5, the last of six
  // places.
  for (int dimension = 0; const int index : indices) place = place * sizes_[dimension++] + (index - 1);
  return place;
}

void Shape::require(std::initializer_list<int> pattern, std::string_view who) const {
  // A size is never negative once constructed, so `kAny` cannot be mistaken for one. A different
  // rank fails even if the whole pattern is `kAny`.
  if (std::ranges::equal(pattern, sizes(), [](int want, int size) { return want == kAny || want == size; })) {
    return;
  }
  throw Error(fmt::format("{}: expected shape [{}], got {}", who, joined(pattern, " x ", true), text()));
}

std::string Shape::text() const {
  return fmt::format("[{}]", joined(sizes(), " x "));
}

void throwMisfit(std::string_view who, const Shape& a, const Shape& b) {
  throw Error(fmt::format("{}: shapes {} and {} do not fit", who, a.text(), b.text()));
}

}  // namespace kelsa::fitting
