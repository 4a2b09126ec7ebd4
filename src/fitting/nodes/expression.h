#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fitting/nodes/jacobian.h"
#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

class AutoTensor;

/// A handle on a node of an expression. A node keeps its operands alive, and may feed any number of others.
/// Nodes cache their values, so an expression belongs to one thread at a time.
using Node = std::shared_ptr<AutoTensor>;
using Nodes = std::vector<Node>;
using Values = std::vector<std::reference_wrapper<const Tensor>>;

/// A leaf: a variable that a solver moves, or a constant.
class AutoTensor {
 public:
  explicit AutoTensor(Tensor value = {}) : resultcache_(std::move(value)) {}
  virtual ~AutoTensor() = default;
  AutoTensor(const AutoTensor&) = delete;
  AutoTensor& operator=(const AutoTensor&) = delete;

  /// Replaces the value.
  void V(Tensor value = {});
  /// Copies into the storage the value has.
  void VFromTensor(const Tensor& value);

  /// The value itself. Writing into it goes unnoticed by the nodes above; use `V` or `VFromTensor`.
  virtual Tensor& R();

  /// The Jacobian of the value with respect to a leaf. A leaf's own is 1, whatever is asked. The nodes of the
  /// expression keep it, and it stays valid until the next `D2` or evaluation of one of them.
  virtual const Jacobian& D2(const Node& variable);

  /// For a leaf: whether it is the one and only node given.
  [[nodiscard]] virtual bool HaveParam(bool recursive, const Nodes& variables) const;

  /// Whether the value was set, or is out of date, since it was last read.
  [[nodiscard]] virtual bool IsChanged() const { return changed_; }

  std::string text() { return R().text(); }

 private:
  friend class Operator;

  /// `HaveParam(true, {variable})`, without a list.
  [[nodiscard]] virtual bool contains(const AutoTensor& variable) const { return &variable == this; }

  bool changed_ = true;
  Tensor resultcache_;
  /// Counts the values held so far. The first reader clears `changed_`; other parents notice the change by
  /// this.
  std::uint64_t revision_ = 0;
};

/// An inner node: computes its value from its operands when it is read, and keeps it until one of them
/// changes. Operands count from 1, in the order of construction.
class Operator : public AutoTensor {
 public:
  explicit Operator(Nodes operands) { setOperands(std::move(operands)); }

  /// Replaces the operands by as many others.
  virtual void V(Nodes operands);

  Tensor& R() override;

  /// The chain rule follows a single path: throws unless exactly one operand of each node on the way contains
  /// the variable. Write x·x as x ^ 2.
  const Jacobian& D2(const Node& variable) override;

  /// Whether all the nodes are direct operands or, if `recursive`, whether that holds anywhere below.
  [[nodiscard]] bool HaveParam(bool recursive, const Nodes& variables) const override;

  [[nodiscard]] bool IsChanged() const override;

  /// Writes the node's value for these values of its operands into `result`, which holds the value before,
  /// if any: writing in place, and changing the shape only when it changes, allocates nothing once warm.
  virtual void Caculate(const Values& values, Tensor& result) = 0;

  /// The Jacobian of the current value with respect to operand `index`, valid as that of `D2`.
  const Jacobian& Derivative(int index);

  /// Whether operand `index` now holds a value equal to one of these.
  bool HasParamForD(int index, const Values& values);

  /// The operands that are, or contain, the variables.
  [[nodiscard]] Nodes FindDParam(const Nodes& variables) const;

  static Values ValueOnlyList(const Nodes& nodes);

 protected:
  /// `Derivative` for a valid index, just after `Caculate` accepted the current values of the operands. A
  /// matrix is best kept in the node, for the next call to fill again.
  virtual const Jacobian& differentiate(int index) = 0;

  /// The current value of an operand.
  const Tensor& operand(int index);

  /// Storage for `differentiate` to fill in place, with `Jacobian::becomeRows` or `becomeMatrix`.
  Jacobian& kept() { return kept_; }
  /// Keeps a Jacobian made anew: simpler, at the cost of an allocation.
  const Jacobian& keep(Jacobian jacobian) { return kept_ = std::move(jacobian); }

  void setOperands(Nodes operands);

 private:
  void requireOperand(int index) const;
  [[nodiscard]] bool isAtOrBelow(const AutoTensor& node) const;
  [[nodiscard]] bool contains(const AutoTensor& variable) const override;
  const Values& operandValues();

  Nodes paramcache_;
  std::vector<std::uint64_t> revisions_read_;
  Values values_;  ///< Kept for its storage.
  Jacobian kept_ = 1.0;
  JacobianProduct chain_;
};

/// A leaf that holds this value.
Node leaf(Tensor value = {});

/// A node of the given kind: `node<Rodrigues>(rotation)`.
template <class Kind, class... Arguments>
std::shared_ptr<Kind> node(Arguments&&... arguments) {
  return std::make_shared<Kind>(std::forward<Arguments>(arguments)...);
}

}  // namespace kelsa::fitting
