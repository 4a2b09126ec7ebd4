#include "fitting/tensor/tensor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <ostream>
#include <utility>

#include <fmt/core.h>

namespace kelsa::fitting {
namespace {

/// How far apart two elements lie whose index in this dimension differs by one.
int strideOf(const Shape& shape, int dimension) {
  return Shape(shape.sizes().subspan(dimension)).count();
}

/// The number of unbroken runs that one entry of this dimension is spread over.
int runsOf(const Shape& shape, int dimension) {
  return Shape(shape.sizes().first(dimension - 1)).count();
}

bool isInside(int first, int length, int size) {
  return first >= 1 && length >= 0 && first - 1 <= size - length;
}

}  // namespace

Tensor::Tensor(Tensor&& other) noexcept {
  *this = std::move(other);
}

Tensor& Tensor::operator=(Tensor&& other) noexcept {
  shape_ = std::exchange(other.shape_, Shape{0});
  values_ = std::exchange(other.values_, {});
  return *this;
}

Tensor Tensor::fromValues(const Shape& shape, std::vector<double> values) {
  if (std::ssize(values) != shape.count()) throwMisfit("tensor", shape, {static_cast<int>(values.size())});
  Tensor result;
  result.shape_ = shape;
  result.values_ = std::move(values);
  return result;
}

Tensor Tensor::vector(std::vector<double> values) {
  const Shape shape{static_cast<int>(values.size())};
  return fromValues(shape, std::move(values));
}

Tensor Tensor::matrix(std::initializer_list<std::initializer_list<double>> rows) {
  std::vector<Tensor> parts;
  for (const auto& row : rows) parts.push_back(fromValues({1, static_cast<int>(row.size())}, row));
  return concatenate(parts);
}

Tensor Tensor::identity(int size) {
  return diagonal(Tensor({size}, 1.0));
}

Tensor Tensor::diagonal(const Tensor& entries) {
  const int size = entries.count();
  Tensor result({size, size});
  for (int i = 0; i < size; ++i) result.values_[i * size + i] = entries.values_[i];
  return result;
}

void Tensor::setShape(const Shape& shape) {
  shape_ = shape;
  values_.resize(shape.count());
}

Tensor Tensor::reshaped(const Shape& shape) const {
  if (shape.count() != count()) throwMisfit("reshape", shape_, shape);
  return fromValues(shape, values_);
}

Tensor Tensor::slice(int dimension, int first, int length) const {
  const int size = shape_.size(dimension);
  if (!isInside(first, length, size)) {
    throw Error(fmt::format("{} entries from index {} of dimension {} are outside shape {}", length, first,
                            dimension, shape_.text()));
  }
  Tensor result(shape_.resized(dimension, length));
  const int stride = strideOf(shape_, dimension);
  auto target = result.values_.begin();
  for (int run = 0, runs = runsOf(shape_, dimension); run < runs; ++run) {
    target = std::copy_n(values_.begin() + (run * size + first - 1) * stride, length * stride, target);
  }
  return result;
}

Tensor Tensor::select(int index) const {
  Tensor result = slice(1, index, 1);
  result.shape_ = Shape(shape_.sizes().subspan(1));
  return result;
}

Tensor Tensor::permuted(std::initializer_list<int> order) const {
  std::vector<int> dimensions(rank());
  std::iota(dimensions.begin(), dimensions.end(), 1);
  if (!std::ranges::is_permutation(order, dimensions)) {
    throw Error(fmt::format("the order must name each dimension of shape {} once", shape_.text()));
  }
  std::vector<int> sizes;
  std::vector<int> strides;
  for (const int dimension : order) {
    sizes.push_back(shape_.size(dimension));
    strides.push_back(strideOf(shape_, dimension));
  }
  Tensor result{Shape(sizes)};
  for (int place = 0; place < count(); ++place) {
    int source = 0;
    for (int d = rank() - 1, rest = place; d >= 0; rest /= sizes[d--]) source += rest % sizes[d] * strides[d];
    result.values_[place] = values_[source];
  }
  return result;
}

void Tensor::setBlock(int first_row, int first_column, const Tensor& block) {
  if (rank() != 2 || block.rank() != 2 || !isInside(first_row, block.rows(), rows()) ||
      !isInside(first_column, block.columns(), columns())) {
    throwMisfit(fmt::format("block at ({}, {})", first_row, first_column), block.shape_, shape_);
  }
  const int width = block.columns();
  for (int row = 0; row < block.rows(); ++row) {
    std::copy_n(block.values_.begin() + row * width, width,
                values_.begin() + (first_row - 1 + row) * columns() + first_column - 1);
  }
}

bool Tensor::isFinite() const {
  return std::ranges::all_of(values_, [](double value) { return std::isfinite(value); });
}

std::string Tensor::text() const {
  if (rank() == 0) return fmt::format("{}", values_.front());
  std::string list;
  for (int i = 1; i <= rows(); ++i) list += (i > 1 ? ", " : "") + select(i).text();
  return fmt::format("[{}]", list);
}

Tensor operator+(const Tensor& a, const Tensor& b) {
  return a.map(b, std::plus());
}

Tensor operator-(const Tensor& a, const Tensor& b) {
  return a.map(b, std::minus());
}

Tensor operator*(const Tensor& a, const Tensor& b) {
  return a.map(b, std::multiplies());
}

Tensor operator/(const Tensor& a, const Tensor& b) {
  return a.map(b, std::divides());
}

Tensor operator*(double factor, const Tensor& tensor) {
  return tensor.map([=](double value) { return factor * value; });
}

Tensor operator/(const Tensor& tensor, double divisor) {
  return tensor.map([=](double value) { return value / divisor; });
}

Tensor concatenate(const std::vector<Tensor>& parts, int dimension) {
  if (parts.empty()) throw Error("concatenate: no tensors given");
  const Shape& first = parts.front().shape();
  int total = 0;
  for (const Tensor& part : parts) {
    if (part.rank() != first.rank() || part.shape().resized(dimension, 1) != first.resized(dimension, 1)) {
      throwMisfit("concatenate", first, part.shape());
    }
    total += part.shape().size(dimension);
  }
  const Shape shape = first.resized(dimension, total);
  std::vector<double> values;
  values.reserve(shape.count());
  for (int run = 0, runs = runsOf(shape, dimension); run < runs; ++run) {
    for (const Tensor& part : parts) {
      const int length = part.count() / runs;
      const auto piece = part.values().subspan(run * length, length);
      values.insert(values.end(), piece.begin(), piece.end());
    }
  }
  return Tensor::fromValues(shape, std::move(values));
}

std::ostream& operator<<(std::ostream& stream, const Tensor& tensor) {
  return stream << tensor.text();
}

}  // namespace kelsa::fitting
