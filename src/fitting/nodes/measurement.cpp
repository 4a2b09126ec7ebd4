/*
 * Measures distances and depth changes of points, picks entries from matrices and takes
 * element-wise exponentials, each with its Jacobian. Jacobian rows follow the order of the
 * result's numbers, and columns address the flattened operand. Length and PoseExp build their
 * derivatives from their own value, while SubTensor uses one list of places for both value and
 * Jacobian, which keeps the two in step.
 */
#include "fitting/nodes/measurement.h"

#include <cmath>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

void Length::Caculate(const Values& values, Tensor& result) {
  const Tensor& points = values.at(0);
  points.shape().require({kAny, 3}, "Length");
  std::vector<double> len;
  len.reserve(indexlist_.size());
  for (const auto& [a, b] : indexlist_) len.push_back(norm(points.select(a) - points.select(b)));
  result = Tensor::vector(std::move(len));
}

const Jacobian& Length::differentiate(int index) {
  const Tensor& points = operand(index);
  const Tensor& len = R();
  SparseRows rows(points.count(), 6 * len.count());
  for (int pair = 1; const auto& [a, b] : indexlist_) {
    const double length = len(pair++);
    // A zero length skips the division and adds no entries, but the row is still ended, so later
    // pairs keep their row numbers.
    for (int axis = 1; axis <= 3 && length != 0.0; ++axis) {
      // The derivative of a distance is the unit vector from b to a. For (3, 4, 0) and the origin
      // the length is 5, so a gets 0.6, 0.8, 0 and b the negatives.
      const double direction = (points(a, axis) - points(b, axis)) / length;
      rows.add(points.shape().offset({a, axis}), direction);
      rows.add(points.shape().offset({b, axis}), -direction);
    }
    rows.endRow();
  }
  return keep(std::move(rows));
}

zVariations::zVariations(const Node& previous, Node current) : Operator({std::move(current)}) {
  if (!previous) throw Error("zVariations: the previous positions are null");
  lastpos_ = previous->R();
  lastpos_.shape().require({kAny, 3}, "zVariations");
}

void zVariations::Caculate(const Values& values, Tensor& result) {
  const Tensor& current = values.at(0);
  current.shape().require({lastpos_.rows(), 3}, "zVariations");
  // Keeps one column from column 3 on, the depth.
  result = (lastpos_ - current).slice(2, 3, 1).flattened();
}

const Jacobian& zVariations::differentiate(int /*index*/) {
  SparseRows rows(lastpos_.count(), lastpos_.rows());
  for (int point = 0; point < lastpos_.rows(); ++point) {
    // Depth is the third number of each point, so point 1, counted from 0, has column 5. The sign
    // is negative because the current position is subtracted.
    rows.add(3 * point + 2, -1.0);
    rows.endRow();
  }
  return keep(std::move(rows));
}

// Lists whole rows element by element: row 2 of a matrix with 3 columns gives 3, 4, 5. The
// returned list is the member itself, and the next call overwrites it.
const std::vector<int>& SubTensor::sources(const Shape& matrix) {
  matrix.require({kAny, kAny}, "SubTensor");
  places_.clear();
  if (const auto* elements = std::get_if<IndexPairs>(&indexlist_)) {
    for (const auto& [row, column] : *elements) places_.push_back(matrix.offset({row, column}));
    return places_;
  }
  for (const int row : std::get<std::vector<int>>(indexlist_)) {
    for (int column = 1; column <= matrix.size(2); ++column) places_.push_back(matrix.offset({row, column}));
  }
  return places_;
}

void SubTensor::Caculate(const Values& values, Tensor& result) {
  const Tensor& matrix = values.at(0);
  const std::vector<int>& places = sources(matrix.shape());
  const auto* rows = std::get_if<std::vector<int>>(&indexlist_);
  result.setShape(rows ? Shape{static_cast<int>(rows->size()), matrix.columns()}
                       : Shape{1, static_cast<int>(places.size())});
  // The places are in row-major order of the result, so one linear pass fills either shape.
  for (std::size_t i = 0; i < places.size(); ++i) result.values()[i] = matrix.values()[places[i]];
}

const Jacobian& SubTensor::differentiate(int index) {
  const Shape& matrix = operand(index).shape();
  SparseRows& rows = kept().becomeRows(matrix.count());
  // Each picked number depends on one element, so its row holds a single 1. A repeated entry
  // repeats its row.
  for (const int place : sources(matrix)) {
    rows.add(place, 1.0);
    rows.endRow();
  }
  return kept();
}

void PoseExp::Caculate(const Values& values, Tensor& result) {
  const Tensor& a = values.at(0);
  const Tensor& b = values.at(1);
  a.shape().require({1, kAny}, "PoseExp");
  b.shape().require({1, a.columns()}, "PoseExp");
  result = a.map(b, [](double left, double right) { return std::exp(left * right); });
}

const Jacobian& PoseExp::differentiate(int index) {
  // The derivative of exp(a·b) by a is b·exp(a·b), and the other way round for b, hence the value
  // times the other operand. With a = 0 and b = 2, the derivative by a is 2.
  return keep(Jacobian::diagonal(R() * operand(index == 1 ? 2 : 1)));
}

}  // namespace kelsa::fitting
