#pragma once

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "fitting/error.h"
#include "fitting/tensor/shape.h"

namespace kelsa::fitting {

/// Dense doubles in row-major order: the last index runs fastest. Indices and dimensions count from 1 and are
/// checked. A tensor is a value, so a copy shares nothing with its source.
class Tensor {
 public:
  /// A vector without elements.
  Tensor() = default;
  explicit Tensor(const Shape& shape, double fill = 0.0) : shape_(shape), values_(shape.count(), fill) {}

  Tensor(const Tensor&) = default;
  Tensor& operator=(const Tensor&) = default;
  /// A move leaves an empty vector, never a shape without its numbers.
  Tensor(Tensor&& other) noexcept;
  Tensor& operator=(Tensor&& other) noexcept;
  ~Tensor() = default;

  static Tensor fromValues(const Shape& shape, std::vector<double> values);
  static Tensor vector(std::vector<double> values);
  static Tensor matrix(std::initializer_list<std::initializer_list<double>> rows);
  static Tensor identity(int size);
  /// The square matrix with all the elements of `entries` on its diagonal.
  static Tensor diagonal(const Tensor& entries);

  [[nodiscard]] const Shape& shape() const { return shape_; }
  [[nodiscard]] int rank() const { return shape_.rank(); }
  [[nodiscard]] int count() const { return shape_.count(); }
  [[nodiscard]] int rows() const { return shape_.size(1); }
  [[nodiscard]] int columns() const { return shape_.size(2); }

  /// One index per dimension.
  template <class... Index>
  double& operator()(Index... indices) {
    return values_[shape_.offset({indices...})];
  }
  template <class... Index>
  double operator()(Index... indices) const {
    return values_[shape_.offset({indices...})];
  }

  /// All the elements, from 0 and unchecked.
  [[nodiscard]] std::span<double> values() { return values_; }
  [[nodiscard]] std::span<const double> values() const { return values_; }

  /// Gives the tensor another shape in the storage it has, which grows only when it must. The numbers that
  /// fit are kept in order; new ones are 0.
  void setShape(const Shape& shape);

  [[nodiscard]] Tensor reshaped(const Shape& shape) const;
  [[nodiscard]] Tensor flattened() const { return vector(values_); }
  /// `length` entries of one dimension, beginning at `first`.
  [[nodiscard]] Tensor slice(int dimension, int first, int length) const;
  /// One entry of the first dimension: a row of a matrix, a matrix of a stack.
  [[nodiscard]] Tensor select(int index) const;
  /// Dimension i of the result is dimension `order[i]` of this tensor.
  [[nodiscard]] Tensor permuted(std::initializer_list<int> order) const;
  [[nodiscard]] Tensor transposed() const { return permuted({2, 1}); }

  /// Copies a matrix into this one, with its top left element at the given place.
  void setBlock(int first_row, int first_column, const Tensor& block);

  /// A function of every element.
  template <class Function>
  [[nodiscard]] Tensor map(Function function) const {
    Tensor result = *this;
    for (double& value : result.values_) value = function(value);
    return result;
  }

  /// `source.map(function)` in the storage of this tensor.
  template <class Function>
  void assignMap(const Tensor& source, Function function) {
    setShape(source.shape());
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = function(source.values_[i]);
  }

  /// A function of every pair of elements. The counts must agree; the result has this tensor's shape.
  template <class Function>
  [[nodiscard]] Tensor map(const Tensor& other, Function function) const {
    if (other.count() != count()) throwMisfit("element-wise operation", shape_, other.shape_);
    return map([&, next = other.values_.data()](double value) mutable { return function(value, *next++); });
  }

  [[nodiscard]] bool isFinite() const;

  /// Nested lists, such as "[[1, 2], [3, 4]]".
  [[nodiscard]] std::string text() const;

  /// Same shape and every element equal.
  bool operator==(const Tensor&) const = default;

 private:
  Shape shape_{0};
  std::vector<double> values_;
};

/// Element by element, as `Tensor::map`. The matrix product is `matmul`.
Tensor operator+(const Tensor& a, const Tensor& b);
Tensor operator-(const Tensor& a, const Tensor& b);
Tensor operator*(const Tensor& a, const Tensor& b);
Tensor operator/(const Tensor& a, const Tensor& b);
Tensor operator*(double factor, const Tensor& tensor);
Tensor operator/(const Tensor& tensor, double divisor);

/// Joins tensors, at least one, that differ at most in the given dimension.
Tensor concatenate(const std::vector<Tensor>& parts, int dimension = 1);

std::ostream& operator<<(std::ostream& stream, const Tensor& tensor);

}  // namespace kelsa::fitting
