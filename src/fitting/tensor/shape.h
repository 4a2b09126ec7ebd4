#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kelsa::fitting {

/// The sizes of up to four dimensions. No dimension at all is the shape of a plain number.
class Shape {
 public:
  static constexpr int kMaxRank = 4;

  Shape() = default;
  Shape(std::initializer_list<int> sizes) : Shape(std::span(sizes.begin(), sizes.size())) {}
  explicit Shape(std::span<const int> sizes);

  [[nodiscard]] int rank() const { return rank_; }
  [[nodiscard]] int count() const { return count_; }
  [[nodiscard]] std::span<const int> sizes() const { return std::span(sizes_).first(rank_); }

  /// Dimensions count from 1.
  [[nodiscard]] int size(int dimension) const;

  /// This shape with another size in one dimension.
  [[nodiscard]] Shape resized(int dimension, int size) const;

  /// The place, from 0 and row-major, of the element with these indices, which count from 1.
  [[nodiscard]] int offset(std::initializer_list<int> indices) const;

  /// Throws unless the shape fits the pattern, in which `kAny` stands for any size.
  void require(std::initializer_list<int> pattern, std::string_view who) const;

  /// "[2 x 3]"
  [[nodiscard]] std::string text() const;

  bool operator==(const Shape&) const = default;

 private:
  std::array<int, kMaxRank> sizes_{};
  int rank_ = 0;
  int count_ = 1;
};

inline constexpr int kAny = -1;

[[noreturn]] void throwMisfit(std::string_view who, const Shape& a, const Shape& b);

}  // namespace kelsa::fitting
